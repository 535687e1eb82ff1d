/*
 * Declares the activation entrance of a scene object, with a switch, a start and an end for each
 * axis of the move.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Transform.h"
#include "engine/tween/Ease.h"

// A scene object's entrance, in game time so it freezes with the game.
class TweenManager3D : public engine::Component {
public:
    bool isScale = false;
    // Uniform scale to shrink or grow from; the end is fixed at 1.
    float startScale = 2.0f;
    bool isPosition = true;
    bool isX = false;
    float startX = 0.0f;
    float endX = 0.0f;
    bool isY = true;
    float startY = 0.0f;
    float endY = 0.0f;
    bool isZ = true;
    float startZ = 0.0f;
    float endZ = 0.0f;
    float duration = 1.0f;
    engine::Ease ease = engine::Ease::Linear;
    // Null until the first activation.
    engine::Transform* rect = nullptr;

    static void describe(engine::TypeBuilder<TweenManager3D>& t);

    void onActivate() override;
};
