/*
 * Tests keyboard focus for buttons. UiFocus keeps which button has the focus and whether it is
 * shown, and FocusKeys turns key events from Input into calls on it. The first tests call UiFocus
 * directly; those on FocusKeysWorld queue key names and run frames, so input, key mapping and
 * focus work together. The fixture's buttons log their names on the probe when clicked, which
 * tells which one was pressed. The last tests cover ActiveSetter, whose operations are called by
 * name and switch scene objects on and off.
 */
#include "engine/input/FocusKeys.h"
#include "engine/input/Input.h"
#include "engine/ui/ActiveSetter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFocus.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::UiWorld;

// Three buttons: Play and Options side by side at the top, Quit below Play; each says its name.
struct FocusWorld : UiWorld {
    engine::UiFocus focus{engine};
    // Members are built in declaration order, so Play, Options, Quit is also their order in the
    // hierarchy. Tab order and which button counts as topmost depend on it.
    engine::Button& play = button("Play", 100, 400);
    engine::Button& options = button("Options", 400, 400);
    engine::Button& quit = button("Quit", 100, 100);

    engine::Button& button(const std::string& name, float x, float y) {
        engine::SceneObject& o = element(root, name, x, y, 200, 80);
        o.addComponent<engine::Image>();
        auto& b = o.addComponent<engine::Button>();
        // The name is the fixed argument, so a click on Play logs "say Play".
        b.onClick().push_back({engine::Ref<engine::Component>(probe), "say", std::string(name)});
        return b;
    }
    void frame() { engine.frame(1.0 / 60.0); }
};

TEST_F(FocusWorld, TheFirstKeyFocusesTheFirstButtonAndShowsIt) {
    frame();
    EXPECT_FALSE(focus.shown());
    // From Play, a move to the right leads to Options. With no focus shown yet, the key is spent
    // on showing it, so Play gets it and nothing is clicked.
    focus.move({1.0f, 0.0f});
    EXPECT_EQ(focus.focused(), &play);
    EXPECT_TRUE(focus.shown());
    EXPECT_TRUE(probe.calls.empty());
}

// Buttons are given by name because the table is built before any fixture, and so any button,
// exists.
struct Step {
    const char* from;
    glm::vec2 direction;
    const char* to;
};

class FocusMoves : public FocusWorld, public ::testing::WithParamInterface<Step> {};

// Canvas y grows upward but directions have y down: Quit at y 100 lies below Play at y 400 and is
// reached with {0, 1}. A target need not be straight ahead: from Options, Quit is 300 units down
// and 300 to the left, and still counts as down.
TEST_P(FocusMoves, GoToTheNearestButtonThatWay) {
    frame();
    const Step& s = GetParam();
    // Names other than Play and Options resolve to Quit, so a further button needs its own branch
    // here.
    auto byName = [&](const std::string& n) -> engine::Button* {
        return n == "Play" ? &play : n == "Options" ? &options : &quit;
    };
    // A focus set this way counts as shown, so the move that follows really moves.
    focus.setFocused(byName(s.from));
    focus.move(s.direction);
    EXPECT_EQ(focus.focused(), byName(s.to));
}

// Screen directions, y down. Nothing that way leaves the focus where it is.
INSTANTIATE_TEST_SUITE_P(Ui, FocusMoves,
                         ::testing::Values(Step{"Play", {1, 0}, "Options"}, Step{"Options", {-1, 0}, "Play"},
                                           Step{"Play", {0, 1}, "Quit"}, Step{"Quit", {0, -1}, "Play"},
                                           Step{"Play", {0, -1}, "Play"}, Step{"Options", {1, 0}, "Options"},
                                           Step{"Options", {0, 1}, "Quit"}));

TEST_F(FocusWorld, TabGoesInHierarchyOrderAndWraps) {
    frame();
    focus.next();
    EXPECT_EQ(focus.focused(), &play);
    focus.next();
    EXPECT_EQ(focus.focused(), &options);
    focus.next();
    EXPECT_EQ(focus.focused(), &quit);
    focus.next();
    EXPECT_EQ(focus.focused(), &play);
    // The argument true steps backward, and from the first button that wraps to the last.
    focus.next(true);
    EXPECT_EQ(focus.focused(), &quit);
}

// The first Enter only shows where the focus is; the next presses that button.
TEST_F(FocusWorld, SubmitClicksTheFocusedButtonOnlyOnceItIsShown) {
    frame();
    EXPECT_FALSE(focus.submit());
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_EQ(focus.focused(), &play);
    EXPECT_TRUE(focus.submit());
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"say Play"}));
    // After hiding, Enter is back to its first state: this submit clicks nothing, and the log
    // keeps its single entry.
    focus.hide();
    EXPECT_FALSE(focus.submit());
    EXPECT_EQ(probe.calls.size(), 1u);
}

// A dialog on top hides what lies under it from the focus, as it does from the pointer.
TEST_F(FocusWorld, ButtonsUnderAPanelOrLockedOrHiddenAreOutOfReach) {
    // The dialog covers y 0 to 300 and was added last, so it lies over Quit (y 100 to 180) and
    // leaves Play and Options at y 400 clear. With Options locked, Play alone remains.
    engine::SceneObject& dialog = element(root, "Dialog", 0, 0, 800, 300);
    dialog.addComponent<engine::Image>();
    options.setInteractable(false);
    frame();
    EXPECT_EQ(focus.reachable(), (std::vector<engine::Button*>{&play}));
    // Asking for a button that is out of reach leaves no focus at all.
    focus.setFocused(&quit);
    EXPECT_EQ(focus.focused(), nullptr);
    // Quit is uncovered again, Play goes inactive and Options is still locked, so the reachable
    // list turns from Play alone to Quit alone.
    dialog.setActive(false);
    play.object().setActive(false);
    frame();
    EXPECT_EQ(focus.reachable(), (std::vector<engine::Button*>{&quit}));
}

TEST_F(FocusWorld, PedalsAreNotFocusedAndTellDirectionKeysToDrive) {
    engine::SceneObject& pedal = element(root, "Pedal", 600, 100, 100, 100);
    pedal.addComponent<engine::Image>();
    // Unlike the fixture's buttons, this one has no click binding. It has to be reported as a hold
    // control and stay out of the reachable list.
    auto& held = pedal.addComponent<engine::Button>();
    frame();
    EXPECT_TRUE(focus.holdControlsReachable());
    for (engine::Button* b : focus.reachable()) EXPECT_NE(b, &held);
    pedal.setActive(false);
    // No frame runs in between: the answer follows the switch at once.
    EXPECT_FALSE(focus.holdControlsReachable());
}

TEST_F(FocusWorld, CancelClicksTheTopmostReachableBackButton) {
    EXPECT_FALSE(focus.cancel());
    // Quit wins because it comes later in the hierarchy and so lies on top; that Options is marked
    // after it makes no difference. Once Quit is inactive, the next cancel falls through to
    // Options.
    quit.setCancel(true);
    options.setCancel(true);
    frame();
    EXPECT_TRUE(focus.cancel());
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"say Quit"}));
    quit.object().setActive(false);
    EXPECT_TRUE(focus.cancel());
    EXPECT_EQ(probe.calls.back(), "say Options");
}

// The keys the window sends for the arrows, the pad's cross, Tab, Enter and Escape.
struct FocusKeysWorld : FocusWorld {
    // Has to be declared before keys, which is constructed from it.
    engine::Input& input = engine::Input::install(engine);
    engine::FocusKeys keys{input, focus};
    FocusKeysWorld() { engine.addSystem(keys); }
    // The destructor body runs before keys is destroyed, while the engine in the base class lives
    // on, so the engine is not left with a system that is gone.
    ~FocusKeysWorld() override { engine.removeSystem(keys); }
    // Press and release get a frame each, so a second tap of the same key arrives as a new press.
    void tap(const char* key) {
        input.queueKey(key, true);
        frame();
        input.queueKey(key, false);
        frame();
    }
};

TEST_F(FocusKeysWorld, ArrowsAndThePadsCrossMoveTabStepsEnterPressesEscapeGoesBack) {
    quit.setCancel(true);
    tap("d");  // shows the focus on the first button
    EXPECT_EQ(focus.focused(), &play);
    tap("d");
    EXPECT_EQ(focus.focused(), &options);
    tap("a");
    tap("k");  // the pad's cross down
    EXPECT_EQ(focus.focused(), &quit);
    tap("i");
    EXPECT_EQ(focus.focused(), &play);
    tap("tab");
    EXPECT_EQ(focus.focused(), &options);
    // Enter acts on the focused Options, while Escape ignores the focus and clicks Quit, the
    // button marked for cancel.
    tap("return");
    tap("escape");
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"say Options", "say Quit"}));
    // The point lies clear of all three buttons, so it is the pointer press itself that hides the
    // focus.
    input.queuePointer(0, engine::Input::PointerAction::Down, {5.0f, 5.0f});
    frame();
    EXPECT_FALSE(focus.shown());
}

TEST_F(FocusKeysWorld, DirectionKeysDriveWhileAPedalIsOnScreen) {
    engine::SceneObject& pedal = element(root, "Pedal", 600, 100, 100, 100);
    pedal.addComponent<engine::Image>();
    pedal.addComponent<engine::Button>();
    // Tab still shows and steps the focus with a pedal on screen. The d that would otherwise lead
    // from Play to Options must leave it alone.
    tap("tab");
    EXPECT_EQ(focus.focused(), &play);
    tap("d");
    tap("s");
    EXPECT_EQ(focus.focused(), &play);
    tap("tab");
    EXPECT_EQ(focus.focused(), &options);
}

TEST_F(UiWorld, ActiveSetterShowsAndHidesWhatItsBindingsName) {
    engine::SceneObject& panel = root.createChild("Panel");
    auto& setter = probe.object().addComponent<engine::ActiveSetter>();
    EXPECT_TRUE(setter.callOperation("Deactivate", engine::Ref<engine::SceneObject>(panel)));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(setter.callOperation("Activate", engine::Ref<engine::SceneObject>(panel)));
    EXPECT_TRUE(panel.activeSelf());
    // Given a bool instead of a reference, the operation acts on the object that holds the setter,
    // here the probe's own.
    setter.callOperation("SetActive", false);
    EXPECT_FALSE(probe.object().activeSelf());
}

// A binding that names nothing ends there, as any missing reference does.
TEST_F(UiWorld, ActiveSetterWithoutATargetChangesNothing) {
    auto& setter = probe.object().addComponent<engine::ActiveSetter>();
    setter.callOperation("Activate", engine::Ref<engine::SceneObject>());
    EXPECT_TRUE(probe.object().activeSelf());
}

}  // namespace
