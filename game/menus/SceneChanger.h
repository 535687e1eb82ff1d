#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

// A binding target that opens a scene, for buttons whose screen has no controller of its own to
// leave by.
class SceneChanger : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SceneChanger>& t);

    void LoadScene(std::int32_t buildIndex);
    void LoadSceneNamed(const std::string& name);
};
