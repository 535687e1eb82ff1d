#pragma once

#include "engine/core/Component.h"

namespace engine {
class WheelCollider;
}

// Spins a wheel model at a fixed rate while its vehicle runs on a path, or at its physics wheel's
// rate once StopWayPoint has handed it over.
class TireRotation : public engine::Component {
public:
    engine::Ref<engine::WheelCollider> Wheel;
    bool OnWayPoint = false;
    float SpeedOfTireRot = 150.0f;  // revolutions per minute

    static void describe(engine::TypeBuilder<TireRotation>& t);

    void StopWayPoint() { OnWayPoint = false; }

    void onFrame() override;

private:
    float rate() const;
};
