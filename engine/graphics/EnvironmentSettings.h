#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Environment.h"

namespace engine {

// The scene file's say on its Environment: on creation these values become the scene's.
// Later changes go to the Environment itself (scene().system<Environment>()).
class EnvironmentSettings : public Component, public EnvironmentLook {
public:
    static void describe(TypeBuilder<EnvironmentSettings>& t);

    void applyTo(Environment& environment) const;
    void onCreate() override;
};

}  // namespace engine
