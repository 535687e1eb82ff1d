#pragma once

#include "engine/core/Component.h"

namespace engine {

// A binding target that shows and hides objects, so panels open and close from scene data alone:
// a button binds Activate or Deactivate with the panel as its argument, or SetActive for the
// object this component sits on.
class ActiveSetter : public Component {
public:
    static void describe(TypeBuilder<ActiveSetter>& t);

    void SetActive(bool active);
    void Activate(const Ref<SceneObject>& target);
    void Deactivate(const Ref<SceneObject>& target);
};

}  // namespace engine
