/*
 * Gives UI animation tests an engine, a tween library and a canvas, all built by the fixture's
 * member initialisers before the test body runs. A test makes an inactive element, adds and sets
 * up what it needs, activates it, then advances the engine with seconds() and reads the result
 * through rectOf().
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui_animation_test {

constexpr double kFrame = 1.0 / 60.0;
// Tiny but not zero, so scaled time still advances: 60 frames add 0.00001 s of game time.
constexpr float kPaused = 0.00001f;

// An 800 x 600 canvas and the tween library; elements are made inactive so a test can author
// their preset before the activation that plays it.
struct UiAnimationWorld : ::testing::Test {
    engine::Engine engine;
    engine::TweenSystem& tweens = engine::TweenSystem::install(engine);
    // Must stay below engine: members initialise in declaration order, and makeCanvas() uses it.
    engine::SceneObject& canvas = makeCanvas();

    engine::SceneObject& makeCanvas() {
        engine.provide(std::make_shared<engine::ScreenModel>(glm::vec2(800.0f, 600.0f)));
        engine::SceneObject& c = engine.scene().createObject("Canvas");
        c.addComponent<engine::RectTransform>();
        c.addComponent<engine::Canvas>();
        return c;
    }

    engine::SceneObject& element(const std::string& name, glm::vec2 anchored = {0.0f, 0.0f}) {
        engine::SceneObject& o = engine.scene().createObject(name, &canvas, false);
        o.addComponent<engine::RectTransform>().setAnchoredPosition(anchored);
        return o;
    }
    engine::SceneObject& thing(const std::string& name) {
        return engine.scene().createObject(name, nullptr, false);
    }

    static engine::RectTransform& rectOf(const engine::SceneObject& o) {
        return o.require<engine::RectTransform>();
    }

    void seconds(double s) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient of 29.9999 for half a second
        // still runs 30 frames.
        const int n = static_cast<int>(s / kFrame + 0.5);
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void pause() { engine.time().setTimeScale(kPaused); }
};

}  // namespace ui_animation_test
