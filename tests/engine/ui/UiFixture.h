#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Records the operations bindings call on it.
class Probe : public engine::Component {
public:
    std::vector<std::string> calls;

    void ping() { calls.push_back("ping"); }
    void level(float v) { calls.push_back("level " + std::to_string(v).substr(0, 4)); }
    void say(std::string text) { calls.push_back("say " + text); }

    static void describe(engine::TypeBuilder<Probe>& t) {
        t.name("Probe").op("ping", &Probe::ping).op("level", &Probe::level).op("say", &Probe::say);
    }
};

// An 800 x 600 screen with one canvas at scale 1 and a probe to bind to.
struct UiWorld : ::testing::Test {
    engine::Engine engine;
    engine::SceneObject& root = makeCanvas();
    Probe& probe = engine.scene().createObject("ProbeHolder").addComponent<Probe>();

    engine::SceneObject& makeCanvas() {
        engine.provide(std::make_shared<engine::ScreenModel>(glm::vec2(800.0f, 600.0f)));
        engine::SceneObject& canvas = engine.scene().createObject("Canvas");
        canvas.addComponent<engine::RectTransform>();
        canvas.addComponent<engine::Canvas>();
        return canvas;
    }

    engine::RectTransform& rectOf(engine::SceneObject& o) {
        return *o.getComponents<engine::RectTransform>().at(0);
    }

    // A child element anchored at the canvas's bottom-left, its corner at (x, y) in canvas units.
    engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, float x, float y,
                                 float w, float h) {
        engine::SceneObject& o = parent.createChild(name);
        auto& rect = o.addComponent<engine::RectTransform>();
        rect.setAnchors({0.0f, 0.0f});
        rect.setPivot({0.0f, 0.0f});
        rect.setSizeDelta({w, h});
        rect.setAnchoredPosition({x, y});
        return o;
    }
};

}  // namespace testing_support
