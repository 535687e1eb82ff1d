/*
 * Checks number formatting and the ship selection screen with its arrows, stat bars, stored choice
 * and turntable. ShipWorld builds a small scene with two sets of ships and hands the tests the
 * screen component, whose fields and button handlers they use directly. The mode is a process-wide
 * value that decides which set is shown, so the fixture sets it before load() and puts it back on
 * destruction. The selected number counts from one, while the ship and bar lists count from zero.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "game/selection/HorseSelectionScript.h"
#include "game/selection/NumberFormat.h"
#include "game/state/GameConstants.h"
#include "tests/game/menus/FrontEndWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using frontend_test::FrontEndWorld;

struct Formatted {
    long long value;
    const char* thousands;
    const char* twoDigits;
};

class NumberFormats : public ::testing::TestWithParam<Formatted> {};

TEST_P(NumberFormats, GroupThousandsAndPadToTwoDigits) {
    const Formatted& f = GetParam();
    EXPECT_EQ(NumberFormat::thousands(f.value), f.thousands);
    EXPECT_EQ(NumberFormat::twoDigits(f.value), f.twoDigits);
}

// Padding counts digits and not the sign, so -5 gives -05, and twoDigits leaves longer numbers
// uncut and ungrouped. The last case is the smallest long long, written as a subtraction because
// its digits without the sign do not fit the type. Its negation does not fit either, so a
// formatter that simply flips the sign would overflow on it.
INSTANTIATE_TEST_SUITE_P(Selection, NumberFormats,
                         ::testing::Values(Formatted{0, "0", "00"}, Formatted{7, "7", "07"},
                                           Formatted{42, "42", "42"}, Formatted{999, "999", "999"},
                                           Formatted{1000, "1,000", "1000"}, Formatted{3299, "3,299", "3299"},
                                           Formatted{1234567, "1,234,567", "1234567"},
                                           Formatted{-1500, "-1,500", "-1500"}, Formatted{-5, "-5", "-05"},
                                           Formatted{2147483647, "2,147,483,647", "2147483647"},
                                           Formatted{-9223372036854775807LL - 1, "-9,223,372,036,854,775,808",
                                                     "-9223372036854775808"}));

// Two modes of three ships each, with their stat bars, arrows and the turntable rig.
struct ShipWorld : FrontEndWorld, ::testing::Test {
    HorseSelectionScript* screen = nullptr;
    engine::Input* input = nullptr;

    // The default argument lets the test framework construct the fixture without arguments; a
    // derived fixture passes another mode.
    explicit ShipWorld(int mode = 0) {
        engine::AudioMixer::install(engine, std::make_shared<engine::NullAudioBackend>());
        input = &engine::Input::install(engine);
        // Has to precede load(): the screen picks its ship root by this value, so mode 1 shows the
        // children of ShipsParent[1].
        GameConstants::ModeId = mode;
        // Stored here and used for the load at the end of the constructor. The screen pointer is
        // assigned inside it and stays null until the scene has been built.
        build = [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.createObject("Selection");
            engine::SceneObject& ships = scene.createObject("Ships");
            std::vector<engine::Ref<engine::SceneObject>> parents;
            for (int m = 0; m < 2; ++m) {
                engine::SceneObject& p = ships.createChild("Mode" + std::to_string(m));
                // The roots start inactive, as do the bars below, so one that a test finds active
                // was switched on by the screen.
                p.setActive(false);
                for (int i = 0; i < 3; ++i) p.createChild("Ship" + std::to_string(i + 1));
                parents.emplace_back(&p);
            }
            engine::SceneObject& ui = scene.createObject("UI");
            std::vector<engine::Ref<engine::SceneObject>> power, speed;
            for (int i = 0; i < 3; ++i) {
                power.emplace_back(&ui.createChild("Power" + std::to_string(i)));
                speed.emplace_back(&ui.createChild("Speed" + std::to_string(i)));
                power.back()->setActive(false);
                speed.back()->setActive(false);
            }
            auto& click = root.addComponent<engine::AudioSource>();
            screen = &root.addComponent<HorseSelectionScript>();
            screen->ShipsParent = parents;
            screen->barPowerSave = power;
            screen->barSpeed = speed;
            screen->leftButton = &ui.createChild("Left");
            screen->rightButton = &ui.createChild("Right");
            screen->Camera = &scene.createObject("Rig");
            screen->ButtonClick = &click;
        };
        load();
    }
    // The static outlives the fixture; left at 1, it would carry over into later tests of the same
    // process.
    ~ShipWorld() override { GameConstants::ModeId = 0; }

    // Takes an index from zero, unlike selectedHorseNum: shown(2) belongs to number 3. An index
    // past the list throws instead of reading beyond it.
    bool shown(int ship) const { return screen->Ships.at(static_cast<std::size_t>(ship))->activeSelf(); }
    float yaw() const { return screen->Camera->transform().eulerAngles().y; }
};

TEST_F(ShipWorld, StartsOnTheFirstShipWithItsBarsAndNoPreviousArrow) {
    // Fatal, because the checks below index the list.
    ASSERT_EQ(screen->Ships.size(), 3u);
    EXPECT_EQ(screen->selectedHorseNum, 1);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(screen->barPowerSave[0]->activeSelf());
    EXPECT_TRUE(screen->barSpeed[0]->activeSelf());
    EXPECT_FALSE(screen->leftButton->activeSelf());
    EXPECT_TRUE(screen->rightButton->activeSelf());
}

// Right, right hides the next arrow; left shows it again; left from ship 2 hides the previous one.
// Pressed at an end anyway, an arrow changes nothing.
TEST_F(ShipWorld, TheArrowsStopAtBothEnds) {
    screen->RightNavButton_OnClick();
    screen->RightNavButton_OnClick();
    EXPECT_EQ(screen->selectedHorseNum, 3);
    EXPECT_FALSE(screen->rightButton->activeSelf());
    EXPECT_TRUE(screen->leftButton->activeSelf());
    EXPECT_TRUE(shown(2));
    EXPECT_TRUE(screen->barSpeed[2]->activeSelf());
    EXPECT_FALSE(screen->barSpeed[0]->activeSelf());
    // At the last ship a further press must neither wrap round to 1 nor run past the lists.
    screen->RightNavButton_OnClick();
    EXPECT_EQ(screen->selectedHorseNum, 3);
    screen->LeftNavButton_OnClick();
    EXPECT_TRUE(screen->rightButton->activeSelf());
    screen->LeftNavButton_OnClick();
    EXPECT_EQ(screen->selectedHorseNum, 1);
    EXPECT_FALSE(screen->leftButton->activeSelf());
    EXPECT_TRUE(shown(0));
    screen->LeftNavButton_OnClick();
    EXPECT_EQ(screen->selectedHorseNum, 1);
}

// Two presses reach the third ship, stored as index 2 under one key and number 3 under the other.
// The fallback of -1 matches neither, so a key that was not written fails the test.
TEST_F(ShipWorld, SelectingStoresTheChoiceZeroAndOneBased) {
    screen->RightNavButton_OnClick();
    screen->RightNavButton_OnClick();
    screen->SelectHorse();
    EXPECT_EQ(store->getInt("SHIP", -1), 2);
    EXPECT_EQ(store->getInt("Selected Horse", -1), 3);
}

// A drag far past the clamp turns no faster than twice the speed factor per frame; let go, the
// turntable slows to the idle turn of a hundredth of it instead of stopping.
TEST_F(ShipWorld, DragsAreClampedAndTheTurntableSettlesToItsIdleTurn) {
    frames(1);
    glm::vec2 at{100.0f, 300.0f};
    input->queuePointer(0, engine::Input::PointerAction::Down, at);
    // The pointer stays down and moves another 500 before every frame, so each frame sees a fresh
    // drag.
    for (int i = 0; i < 400; ++i) {
        at.x += 500.0f;
        input->queuePointer(0, engine::Input::PointerAction::Move, at);
        frames(1);
        ASSERT_LE(screen->x, 2.0f * screen->cameraRotateSpeed + 1e-4f);
    }
    // The upper bound in the loop would also hold if the drag had no effect; this requires the
    // limit to be reached.
    EXPECT_NEAR(screen->x, 2.0f * screen->cameraRotateSpeed, 0.01f);
    input->queuePointer(0, engine::Input::PointerAction::Up, at);
    for (int i = 0; i < 400; ++i) frames(1);
    EXPECT_NEAR(screen->x, screen->cameraRotateSpeed * 0.01f, 1e-4f);
    const float before = yaw();
    frames(1);
    // Adding 360 before the remainder keeps the difference right when the yaw wraps: from 359.9 to
    // 0.1 gives 0.2 rather than -359.8.
    EXPECT_NEAR(std::fmod(yaw() - before + 360.0f, 360.0f), screen->cameraRotateSpeed * 0.01f, 1e-3f);
}

// Passes the mode up to the base constructor, since that constructor already loads the scene and a
// later change would miss it.
struct FerryShipWorld : ShipWorld {
    FerryShipWorld() : ShipWorld(1) {}
};

TEST_F(FerryShipWorld, ShowsTheSecondRootsShipsAndLeavesTheFirstAlone) {
    EXPECT_TRUE(screen->ShipsParent[1]->activeSelf());
    EXPECT_FALSE(screen->ShipsParent[0]->activeSelf());
    // Compares addresses: the list must refer to the second root's own child, not to the ship of
    // the same name under the first.
    EXPECT_EQ(screen->Ships[0].get(), screen->ShipsParent[1]->child(0));
}

}  // namespace
