#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light; a directional one shines along its object's forward axis. Intensity is kept as set,
// negative included; the renderer treats anything below 0 as 0.
class Light : public Component {
public:
    static void describe(TypeBuilder<Light>& t);

    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // degrees
    bool castShadows = false;

    float effectiveIntensity() const { return intensity > 0.0f ? intensity : 0.0f; }
};

}  // namespace engine
