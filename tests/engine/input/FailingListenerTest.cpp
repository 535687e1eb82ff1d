/*
 * Checks that a listener which throws ends only its own call: the control's other listeners still
 * run, the error is logged with the control's path, and later input still arrives. The fixture
 * sets up a screen, a canvas and a pointer router. Button tests queue pointers and run frames, so
 * input takes the whole route to the control, while the toggle and slider are changed through
 * their setters. Working listeners write to a shared journal, which is then compared.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenModel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;
using Action = engine::Input::PointerAction;

// An 800 x 600 screen: pointers go through Input and the router to the canvas's controls.
struct Panel : ::testing::Test {
    // Members are initialised in the order declared here: input needs the engine, the router needs
    // both, and makeCanvas() uses the engine. Moving one above what it uses would touch an object
    // not yet constructed.
    engine::Engine engine;
    engine::Input& input = engine::Input::install(engine);
    engine::PointerRouter router{engine, input};
    engine::SceneObject& canvas = makeCanvas();
    Journal journal;

    // As a system of the engine the router takes part in engine.frame(), so queued pointers reach
    // the controls without a direct call.
    Panel() { engine.addSystem(router); }

    engine::SceneObject& makeCanvas() {
        engine.provide(std::make_shared<engine::ScreenModel>(glm::vec2(800.0f, 600.0f)));
        engine::SceneObject& c = engine.scene().createObject("HUD");
        c.addComponent<engine::RectTransform>();
        c.addComponent<engine::Canvas>();
        return c;
    }
    // A 200 x 200 control whose top-left corner is at screen (x, 400).
    engine::SceneObject& control(const std::string& name, float x) {
        engine::SceneObject& o = canvas.createChild(name);
        auto& rect = o.addComponent<engine::RectTransform>();
        // Zero anchors and pivot place the control from the canvas's lower left corner. Pointer y
        // grows downwards, so on a screen 600 high its 200 units cover y 400 to 600.
        rect.setAnchors({0.0f, 0.0f});
        rect.setPivot({0.0f, 0.0f});
        rect.setSizeDelta({200.0f, 200.0f});
        rect.setAnchoredPosition({x, 0.0f});
        o.addComponent<engine::Image>();
        return o;
    }
    engine::Button& button(const std::string& name, float x) {
        auto& b = control(name, x).addComponent<engine::Button>();
        // The name is captured by value because the listeners outlive this call and its parameter.
        b.addPressListener([this, name] { journal.push_back(name + " down"); });
        b.addReleaseListener([this, name] { journal.push_back(name + " up"); });
        b.addClickListener([this, name] { journal.push_back(name + " click"); });
        return b;
    }
    // Both pointers go down in one frame and up in the next, each on its own control.
    void tapBoth(float xFirst, float xSecond) {
        // Aims at the middle of the control: with x = 600 the pointer lands at (700, 500), inside
        // 600 to 800 by 400 to 600.
        input.queuePointer(1, Action::Down, {xFirst + 100.0f, 500.0f});
        input.queuePointer(2, Action::Down, {xSecond + 100.0f, 500.0f});
        frame();
        input.queuePointer(1, Action::Up, {xFirst + 100.0f, 500.0f});
        input.queuePointer(2, Action::Up, {xSecond + 100.0f, 500.0f});
        frame();
    }
    void frame() { engine.frame(1.0 / 60.0); }
};

enum class Kind { Press, Release, Click };

struct ListenerCase {
    const char* name;
    Kind kind;
    const char* logged;
};

void PrintTo(const ListenerCase& c, std::ostream* os) {
    *os << c.name;
}

// Panel is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class FailingButtonListener : public Panel, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(FailingButtonListener, EndsItselfAloneAndTheNextClickArrives) {
    // button() has already added the journal listeners, so they come before the failing one. Only
    // the listener added after it can show that the rest of the list still runs.
    engine::Button& gas = button("Gas", 0.0f);
    // The second button is pressed in the same frames, to show that a failure on one control does
    // not cost another its events.
    button("Horn", 600.0f);
    auto fail = [] { throw std::runtime_error("listener broke"); };
    auto after = [this] { journal.push_back("Gas later listener"); };
    switch (GetParam().kind) {
        case Kind::Press:
            // The comma runs the left call first, so the failing listener is added ahead of the
            // one that must survive it.
            gas.addPressListener(fail), gas.addPressListener(after);
            break;
        case Kind::Release:
            gas.addReleaseListener(fail), gas.addReleaseListener(after);
            break;
        case Kind::Click:
            gas.addClickListener(fail), gas.addClickListener(after);
            break;
    }
    const std::string gasLater = "Gas later listener";
    tapBoth(0.0f, 600.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), gasLater), 1)
        << "the listeners after the failing one ran";
    for (const char* seen : {"Gas down", "Gas up", "Gas click", "Horn down", "Horn up", "Horn click"})
        EXPECT_EQ(std::count(journal.begin(), journal.end(), seen), 1) << seen;
    // Counted before the second tap, so 1 means that one failure left one line.
    EXPECT_EQ(engine.log().count(GetParam().logged), 1u);

    // Emptied so that the counts below come from the second tap alone.
    journal.clear();
    tapBoth(0.0f, 600.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("Gas click")), 1)
        << "the next click is not lost";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("Horn click")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, FailingButtonListener,
    ::testing::Values(ListenerCase{"Press", Kind::Press,
                                   "/HUD/Gas Button onPress listener ended by an error: listener broke"},
                      ListenerCase{"Release", Kind::Release,
                                   "/HUD/Gas Button onRelease listener ended by an error: listener broke"},
                      ListenerCase{"Click", Kind::Click,
                                   "/HUD/Gas Button onClick listener ended by an error: listener broke"}),
    [](const ::testing::TestParamInfo<ListenerCase>& p) { return std::string(p.param.name); });

TEST_F(Panel, AFailingValueListenerLeavesTheOthersOfToggleAndSlider) {
    auto& toggle = control("Lights", 0.0f).addComponent<engine::Toggle>();
    auto& slider = control("Volume", 300.0f).addComponent<engine::Slider>();
    toggle.addValueChangedListener([](bool) { throw std::runtime_error("toggle listener broke"); });
    toggle.addValueChangedListener([this](bool on) { journal.push_back(on ? "lights on" : "lights off"); });
    slider.addValueChangedListener([](float) { throw std::runtime_error("slider listener broke"); });
    slider.addValueChangedListener([this](float) { journal.push_back("volume moved"); });
    // Flipping the current state makes this a real change whichever way a toggle starts out.
    toggle.setIsOn(!toggle.isOn());
    slider.setValue(0.5f);
    // The expected text is taken from the toggle after the flip, so the test does not depend on
    // its default.
    EXPECT_EQ(journal, (Journal{toggle.isOn() ? "lights on" : "lights off", "volume moved"}));
    EXPECT_EQ(engine.log().count(
                  "/HUD/Lights Toggle onValueChanged listener ended by an error: toggle listener broke"),
              1u);
    EXPECT_EQ(engine.log().count(
                  "/HUD/Volume Slider onValueChanged listener ended by an error: slider listener broke"),
              1u);
}

}  // namespace
