#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Input;

// An on-screen stick: a circle of `radius` pixels around `center` on the screen (on a canvas, the
// circle inside its RectTransform's rectangle, followed each frame). A pointer that
// goes down inside the circle takes the stick until it is lifted; the deflection is its offset
// from the centre over the radius, held to the unit circle (screen up is +vertical). Released, the
// stick reads 0. setDeflection() sets it directly (the headless runner); that holds until changed
// or until a pointer takes the stick.
class Joystick : public Component {
public:
    static void describe(TypeBuilder<Joystick>& t);

    float horizontal() const { return deflection_.x; }
    float vertical() const { return deflection_.y; }
    glm::vec2 deflection() const { return deflection_; }
    // Each axis clamped to [-1, 1].
    void setDeflection(float x, float y);
    void release();
    bool held() const { return pointer_ >= 0; }

    glm::vec2 center() const { return center_; }
    void setCenter(glm::vec2 c) { center_ = c; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }

    // Called by Input at the start of each frame.
    void track(const Input& input);

    void onActivate() override;
    void onDeactivate() override;

private:
    void fitToLayout();
    void follow(glm::vec2 pointerPosition);

    glm::vec2 center_{150.0f, 500.0f};
    float radius_ = 100.0f;
    glm::vec2 deflection_{0.0f};
    int pointer_ = -1;
};

}  // namespace engine
