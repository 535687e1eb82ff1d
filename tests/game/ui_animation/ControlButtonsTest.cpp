/*
 * Checks the press and release tilts of the control buttons, the idle wiggle and pulse of
 * Vibrator, and five components that put a truck colour into one material slot. The fixtures
 * extend UiAnimationWorld, step its engine by hand with seconds() or engine.frame(), and read
 * poses back from the transforms. Fields are filled in before setActive(true), because activation
 * is what sets Vibrator and the colour components going. The colour tests also give the engine a
 * store in a temporary folder, and write the chosen truck there before building the parts.
 */
#include "game/state/Keys.h"
#include "game/ui_animation/BackColor.h"
#include "game/ui_animation/BackColorchange.h"
#include "game/ui_animation/SideBarColorChange.h"
#include "game/ui_animation/Vibrator.h"
#include "game/ui_animation/carcontrolbuttonsanim.h"
#include "game/ui_animation/front_BodyColorChange.h"
#include "game/ui_animation/truckcolor.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/game/ui_animation/UiAnimationWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/store/PersistentStore.h"

#include <functional>
#include <optional>
#include <string>

using ui_animation_test::UiAnimationWorld;

namespace {

struct ControlButtons : UiAnimationWorld {
    // The handlers take the button as an argument, so the component sits on an object of its own
    // and one instance can serve whichever button is passed.
    engine::SceneObject& button = element("Button");
    carcontrolbuttonsanim& anim =
        engine.scene().createObject("Controls").addComponent<carcontrolbuttonsanim>();

    ControlButtons() { button.setActive(true); }
    glm::vec3 angles() const { return button.transform().localEulerAngles(); }
};

// A press turns one axis to its angle over 1 s, the release turns it back over 1 s.
struct TiltCase {
    const char* name;
    // Plain function pointers are enough because the lambdas in the table capture nothing.
    void (*press)(carcontrolbuttonsanim&, const engine::Ref<engine::SceneObject>&);
    void (*release)(carcontrolbuttonsanim&, const engine::Ref<engine::SceneObject>&);
    // Index into the Euler angles: 0 is x, 1 is y, 2 is z.
    int axis;
    // Signed degrees, compared after signedDegrees(), so a turn to the right is written -45 and
    // not 315.
    float held;
};

class Tilt : public ControlButtons, public ::testing::WithParamInterface<TiltCase> {};

// Brings an angle read as 0 to 360 into the signed form the tables use: 315 becomes -45, while 45
// and exactly 180 stay as they are.
float signedDegrees(float a) {
    return a > 180.0f ? a - 360.0f : a;
}

TEST_P(Tilt, TurnsWhileHeldAndBackOnRelease) {
    const TiltCase& c = GetParam();
    c.press(anim, button);
    seconds(0.5);
    const float halfway = signedDegrees(angles()[c.axis]);
    // Only the size is bounded here, since the right button turns negative. The wide range, above
    // 1 degree and below the held angle, leaves the easing curve free.
    EXPECT_GT(std::abs(halfway), 1.0f);
    EXPECT_LT(std::abs(halfway), std::abs(c.held));
    // 0.5 s plus 0.6 s makes 1.1 s, just past the 1 s turn, so the angle has settled.
    seconds(0.6);
    EXPECT_NEAR(signedDegrees(angles()[c.axis]), c.held, 0.01f);
    for (int other = 0; other < 3; ++other)
        if (other != c.axis) {
            EXPECT_NEAR(signedDegrees(angles()[other]), 0.0f, 0.01f);
        }
    c.release(anim, button);
    seconds(1.1);
    EXPECT_NEAR(signedDegrees(angles()[c.axis]), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    ControlButtons, Tilt,
    ::testing::Values(
        TiltCase{"Accelerator",
                 [](carcontrolbuttonsanim& a, const engine::Ref<engine::SceneObject>& b) { a.racedown(b); },
                 [](carcontrolbuttonsanim& a, const engine::Ref<engine::SceneObject>& b) { a.raceup(b); }, 0,
                 45.0f},
        TiltCase{"Brake",
                 [](carcontrolbuttonsanim& a, const engine::Ref<engine::SceneObject>& b) { a.breakdown(b); },
                 [](carcontrolbuttonsanim& a, const engine::Ref<engine::SceneObject>& b) { a.breakup(b); }, 0,
                 30.0f},
        TiltCase{
            "Left",
            [](carcontrolbuttonsanim& a, const engine::Ref<engine::SceneObject>& b) { a.leftbuttondown(b); },
            [](carcontrolbuttonsanim& a, const engine::Ref<engine::SceneObject>& b) { a.leftbuttonup(b); }, 1,
            45.0f},
        TiltCase{
            "Right",
            [](carcontrolbuttonsanim& a, const engine::Ref<engine::SceneObject>& b) { a.rightbuttondown(b); },
            [](carcontrolbuttonsanim& a, const engine::Ref<engine::SceneObject>& b) { a.rightbuttonup(b); },
            1, -45.0f}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ControlButtons, HandbrakePressOnlyPlaysItsSoundAndReleaseLevelsZ) {
    engine::SceneObject& speaker = engine.scene().createObject("Speaker");
    engine::AudioSource& sound = speaker.addComponent<engine::AudioSource>();
    // The source gets an empty clip of its own, so no sound asset has to be loaded.
    sound.setClip(engine::AudioClipRef(std::make_shared<engine::AudioClip>()));
    anim.HandBrakeSound = sound;
    // The z angle starts at 20 so that both halves of the test show: a press that touched it would
    // move it away from 20, and a release has something to level.
    button.transform().setLocalEulerAngles({0.0f, 0.0f, 20.0f});
    anim.handbrakedown(button);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(tweens.activeTweens(), 0u);
    seconds(0.5);
    EXPECT_NEAR(angles().z, 20.0f, 0.01f);
    anim.handbrakeup(button);
    seconds(1.1);
    EXPECT_NEAR(signedDegrees(angles().z), 0.0f, 0.01f);
}

TEST_F(ControlButtons, AllButtonFlipsToNinetyAndTurnsBackToWhereItWas) {
    // Starting from y 10 rather than 0 tells a return to the earlier pose apart from a return to
    // zero.
    button.transform().setLocalEulerAngles({0.0f, 10.0f, 0.0f});
    anim.allbutton(button);
    // Read before a frame has run, so the flip to 90 must happen inside the call itself; the turn
    // back is what takes time.
    EXPECT_NEAR(angles().z, 90.0f, 0.01f);
    seconds(1.1);
    EXPECT_NEAR(angles().y, 10.0f, 0.01f);
    EXPECT_NEAR(signedDegrees(angles().z), 0.0f, 0.01f);
}

struct Wiggle : UiAnimationWorld {
    engine::SceneObject& play = element("Play");
    Vibrator& vibrator = play.addComponent<Vibrator>();
    float roll() const { return signedDegrees(play.transform().localEulerAngles().z); }
};

TEST_F(Wiggle, SwingsTenTimesRestsAndStartsAgainEveryOneAndAHalfSeconds) {
    // Stepping in thirds of a swing lets the samples fall on the turning points: three steps make
    // 0.075 s.
    constexpr double kStep = 0.025;  // a third of a swing
    const auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) engine.frame(kStep);
    };
    play.setActive(true);
    EXPECT_NEAR(roll(), -15.0f, 0.01f);
    run(3);
    EXPECT_NEAR(roll(), 15.0f, 0.01f) << "one swing takes 0.075 s";
    run(3);
    EXPECT_NEAR(roll(), -15.0f, 0.01f);
    // Steps 7 to 30 bring the clock to 0.75 s, the end of ten swings. An even number of swings
    // ends on the side it started from, -15.
    run(24);
    EXPECT_NEAR(roll(), -15.0f, 0.01f) << "ten swings end where they began";
    // Step 59 ends at 1.475 s, still short of the restart.
    run(29);
    EXPECT_NEAR(roll(), -15.0f, 0.01f) << "and rest until 1.5 s";
    // Step 62 ends at 1.55 s, which leaves room for a restart that comes a frame after 1.5 s and
    // still has to show movement.
    run(3);
    EXPECT_GT(roll(), -14.0f) << "the next wiggle is queued in the frame the first starts, 1.5 s ahead";
}

TEST_F(Wiggle, BreathesBetweenItsSizeAndTargetScale) {
    play.setActive(true);
    // The samples fall on the two ends of the pulse: fully grown after 1 s, back at its own size
    // after 2 s.
    seconds(1.0);
    EXPECT_NEAR(play.transform().localScale().x, 1.1f, 1e-3f);
    seconds(1.0);
    EXPECT_NEAR(play.transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(Wiggle, DeactivationKillsTheRunningAndTheWaitingWiggle) {
    play.setActive(true);
    // 0.2 s lies inside the 0.75 s wiggle and well before the next one is due, so both are alive
    // when the object is switched off.
    seconds(0.2);
    EXPECT_GE(tweens.activeTweens(), 3u) << "a wiggle, the next one waiting, and the pulse";
    play.setActive(false);
    EXPECT_EQ(tweens.activeTweens(), 0u);
    const float rest = roll();
    // 2 s is longer than the 1.5 s delay, so a waiting wiggle that survived would have started and
    // changed the roll.
    seconds(2.0);
    EXPECT_EQ(roll(), rest) << "no wiggle came back after its delay";
    EXPECT_EQ(tweens.activeTweens(), 0u);
}

TEST_F(Wiggle, StandsStillOnAPausedScreen) {
    pause();
    play.setActive(true);
    // Long enough to pass a restart and a whole pulse if either ran in real time. The -15 start
    // pose is taken even though the game is paused.
    seconds(2.0);
    EXPECT_NEAR(roll(), -15.0f, 0.05f);
    EXPECT_NEAR(play.transform().localScale().x, 1.0f, 1e-3f);
}

// The five themes, each on its own slot, after the stored truck choice.
struct ThemeWorld : UiAnimationWorld {
    // Must stay above store: members are initialised in declaration order, and the store's path is
    // built from this folder.
    engine::test::TempFolder folder;
    std::shared_ptr<engine::PersistentStore> store =
        engine::PersistentStore::open(folder / "store.db", engine.log());
    std::vector<engine::MaterialRef> palette{material("Red"), material("Green"), material("Blue")};

    ThemeWorld() { engine.provide(store); }
    static engine::MaterialRef material(const std::string& name) {
        return engine::MaterialRef(std::make_shared<engine::Material>(name));
    }
    // Builds a part with seven slots named Paint0 to Paint6, so that an untouched slot can be
    // recognised by its name. The palette is assigned before activation, so the theme never runs
    // with an empty list here.
    template <typename Theme>
    engine::MeshRenderer& truckPart() {
        engine::SceneObject& part = thing("Part");
        engine::MeshRenderer& renderer = part.addComponent<engine::MeshRenderer>();
        std::vector<engine::MaterialRef> original;
        for (int i = 0; i < 7; ++i) original.push_back(material("Paint" + std::to_string(i)));
        renderer.setMaterials(original);
        part.addComponent<Theme>().colors = palette;
        part.setActive(true);
        return renderer;
    }
};

struct ThemeCase {
    const char* name;
    // No value means that nothing is written to the store, which is a different case from a stored
    // 0.
    std::optional<int> stored;
    // The palette entry expected for that stored value.
    std::size_t index;
};

class ColourIndex : public ThemeWorld, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(ColourIndex, PicksTheChosenTrucksMaterialInEverySlot) {
    // Written before the parts are activated, so the choice is there however early a theme reads
    // it.
    if (GetParam().stored) store->setInt(Keys::kTruckSelected, *GetParam().stored);
    // Pairs each renderer with the slot its theme owns. The slots all differ, so a theme writing
    // to another one's slot fails the name check below.
    const std::vector<std::pair<engine::MeshRenderer*, std::size_t>> parts{
        {&truckPart<BackColor>(), 6},
        {&truckPart<BackColorchange>(), 3},
        {&truckPart<SideBarColorChange>(), 4},
        {&truckPart<front_BodyColorChange>(), 1},
        {&truckPart<truckcolor>(), 0}};
    // One frame passes before the lists are read, so that work a component leaves to its first
    // frame is done.
    engine.frame(ui_animation_test::kFrame);
    for (const auto& [renderer, slot] : parts) {
        const std::vector<engine::MaterialRef> mats = renderer->materials();
        for (std::size_t i = 0; i < mats.size(); ++i) {
            // The themed slot is compared by pointer, which demands the very palette material and
            // not a lookalike with the same name.
            if (i == slot)
                EXPECT_EQ(mats[i].get(), palette[GetParam().index].get()) << "slot " << slot;
            else
                EXPECT_EQ(mats[i]->name(), "Paint" + std::to_string(i))
                    << "slot " << slot << " touched at " << i;
        }
    }
}

// 0 to 2 pick their own palette entry. 3 lies past the three colours and gives entry 0, as does an
// empty store.
INSTANTIATE_TEST_SUITE_P(ThemeWorld, ColourIndex,
                         ::testing::Values(ThemeCase{"Stored0", 0, 0}, ThemeCase{"Stored1", 1, 1},
                                           ThemeCase{"Stored2", 2, 2}, ThemeCase{"Stored3", 3, 0},
                                           ThemeCase{"Nothing", std::nullopt, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(ThemeWorld, APartWithoutARendererIsLeftAlone) {
    engine::SceneObject& part = thing("Bare");
    part.addComponent<truckcolor>().colors = palette;
    part.setActive(true);
    engine.frame(ui_animation_test::kFrame);
    // With no renderer to read there are no materials to copy, so the list stays empty and the
    // frame above must pass without touching one.
    EXPECT_TRUE(part.require<truckcolor>().mats.empty());
}

}  // namespace
