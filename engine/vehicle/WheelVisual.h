#pragma once

namespace engine {

class SceneObject;
class WheelCollider;

// What the player sees of a wheel: a child of the wheel's object, named "Visual", that the
// WheelCollider poses each frame. A look is drawn for a wheel of radius 1 rolling about its own X
// axis; the copy under a wheel is scaled by that wheel's radius.
class WheelVisual {
public:
    // A copy of `look`, or without one a plain tyre: a dark cylinder across the axle, light hub.
    static SceneObject& attach(WheelCollider& wheel, const SceneObject* look);
};

}  // namespace engine
