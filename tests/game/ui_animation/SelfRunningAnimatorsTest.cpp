/*
 * Checks three animators that need no input once their object is active: a card carousel, a
 * sequence of camera shots and a sprite flip book. Each fixture fills in the component first,
 * activates it in the test, and samples positions or sprites at chosen moments. Several tests
 * pause the game or set the time scale to zero, to separate what follows real time from what
 * follows the game clock.
 */
#include "engine/graphics/Environment.h"
#include "engine/graphics/Material.h"
#include "game/ui_animation/CarouselTweener.h"
#include "game/ui_animation/CutsceneTweener.h"
#include "game/ui_animation/SpriteAnimationManager.h"
#include "tests/game/ui_animation/UiAnimationWorld.h"

#include <memory>
#include <string>
#include <vector>

using ui_animation_test::UiAnimationWorld;

namespace {

struct Carousel : UiAnimationWorld {
    engine::SceneObject& holder = element("Carousel");
    CarouselTweener& carousel = holder.addComponent<CarouselTweener>();
    // Same order as carouselObjects, so an index from shown() names the same card in both lists.
    std::vector<engine::SceneObject*> cards;

    Carousel() {
        carousel.leftMostTransform = rectOf(marker("Left", -500.0f));
        carousel.middleTransform = rectOf(marker("Middle", 0.0f));
        carousel.rightMostTransform = rectOf(marker("Right", 500.0f));
        for (const char* name : {"Card0", "Card1", "Card2"}) {
            engine::SceneObject& card = element(name, {-500.0f, 0.0f});
            // Cards are switched on here so that finding them hidden after activation proves the
            // carousel did it.
            card.setActive(true);
            carousel.carouselObjects.emplace_back(rectOf(card));
            cards.push_back(&card);
        }
    }
    engine::SceneObject& marker(const char* name, float x) {
        engine::SceneObject& m = element(name, {x, 0.0f});
        m.setActive(true);
        return m;
    }
    // The one card resting in the middle slot, or -1.
    int shown() const {
        // A card counts only if it is active and within half a unit of x 0, where the middle
        // marker stands. A card still sliding gives -1.
        int found = -1;
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (cards[i]->activeSelf() && std::abs(rectOf(*cards[i]).anchoredPosition().x) < 0.5f)
                found = int(i);
        return found;
    }
};

TEST_F(Carousel, ShowsTheCardsInOrderEveryTwoSeconds) {
    holder.setActive(true);
    EXPECT_EQ(shown(), -1) << "every card starts hidden";
    std::vector<int> seen;
    for (int step = 0; step < 4; ++step) {
        // Samples fall at 1.5, 3.5, 5.5 and 7.5 s, in the middle of each 2 s turn, when the slide
        // in is over. The fourth sample shows the wrap back to card 0.
        seconds(1.5);
        seen.push_back(shown());
        seconds(0.5);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(Carousel, AnOutgoingCardSlidesOutAndIsHidden) {
    holder.setActive(true);
    // At 2.2 s card 0 is between the middle and the right marker and must still be visible. By 2.7
    // s it has reached 500 and is switched off.
    seconds(2.2);
    EXPECT_TRUE(cards[0]->activeSelf());
    EXPECT_GT(rectOf(*cards[0]).anchoredPosition().x, 10.0f);
    seconds(0.5);
    EXPECT_FALSE(cards[0]->activeSelf());
    EXPECT_FLOAT_EQ(rectOf(*cards[0]).anchoredPosition().x, 500.0f);
}

TEST_F(Carousel, PausedTheRhythmGoesOnButTheSlidesStop) {
    pause();
    holder.setActive(true);
    seconds(2.1);
    EXPECT_TRUE(cards[1]->activeSelf() == false) << "card 1 jumps in game time, so it has not arrived";
    EXPECT_NEAR(rectOf(*cards[0]).anchoredPosition().x, -500.0f, 0.1f) << "the first slide hardly moved";
    EXPECT_EQ(tweens.activeTweens(), 3u) << "card 0 in and out, card 1's jump: the 2 s wait ran in real time";
}

TEST_F(Carousel, NoCardsEndsQuietly) {
    carousel.carouselObjects.clear();
    holder.setActive(true);
    // Longer than one 2 s turn, so a loop that kept going over an empty list would have had time
    // to show itself.
    seconds(3.0);
    EXPECT_EQ(tweens.activeTweens(), 0u);
}

struct Cutscene : UiAnimationWorld {
    engine::SceneObject& camera = engine.scene().createObject("Camera");
    engine::SceneObject& director = thing("Director");
    CutsceneTweener& cutscene = director.addComponent<CutsceneTweener>();

    Cutscene() {
        cutscene.cameraObject = camera;
        // The first shot moves along x and the second along y from x 100, so the position alone
        // tells which shot is on screen.
        cutscene.CameraTransform = {shot({0, 0, 0}, {30, 0, 0}), shot({100, 0, 0}, {100, 30, 0})};
    }
    TransitionTween shot(glm::vec3 from, glm::vec3 to) {
        TransitionTween t;
        engine::SceneObject& a = engine.scene().createObject("From");
        a.transform().setPosition(from);
        engine::SceneObject& b = engine.scene().createObject("To");
        b.transform().setPosition(to);
        // Only the end pose is turned, so the camera's y angle shows that rotation is carried over
        // along with position.
        b.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        t.startingTransform = a;
        t.endingTransform = b;
        return t;
    }
    glm::vec3 at() const { return camera.transform().position(); }
};

TEST_F(Cutscene, AShotGlidesForThreeSecondsHoldsOneAndCuts) {
    director.setActive(true);
    EXPECT_EQ(at(), glm::vec3(0.0f));
    // The samples fall at 1.5, 3.1, 3.9, 4.2, 7.4 and 8.12 s. One shot takes 4 s, 3 of glide and 1
    // of hold, so the cuts are due at about 4 and 8 s.
    seconds(1.5);
    EXPECT_GT(at().x, 5.0f);
    EXPECT_LT(at().x, 29.0f);
    seconds(1.6);
    EXPECT_NEAR(at().x, 30.0f, 1e-3f);
    EXPECT_NEAR(camera.transform().eulerAngles().y, 90.0f, 0.01f);
    seconds(0.8);
    EXPECT_NEAR(at().x, 30.0f, 1e-3f) << "holds its end pose";
    // During the hold the index already names the next shot, although the camera has not cut to it
    // yet.
    EXPECT_EQ(cutscene.index, 1);
    seconds(0.3);
    EXPECT_NEAR(at().x, 100.0f, 1e-3f) << "cut to the next shot's start";
    seconds(3.2);
    EXPECT_NEAR(at().y, 30.0f, 1e-3f);
    seconds(0.72);
    EXPECT_EQ(cutscene.index, 0) << "the shots loop";
    EXPECT_NEAR(at().y, 0.0f, 1e-3f);
    // The limit is 6 and not 0 because the first shot has been gliding again for a moment by 8.12
    // s.
    EXPECT_LT(at().x, 6.0f) << "back at the first shot's start";
}

// The sky turns 0.4 degrees a second of the game clock, counted from the start of the game: a
// director shown after five seconds finds the sky already two degrees round. Paused, it waits.
TEST_F(Cutscene, TurnsTheSkyWithTheGameClockSinceTheGameBegan) {
    auto sky = std::make_shared<engine::Material>("Sky");
    engine.scene().system<engine::Environment>().skybox = engine::MaterialRef(sky);
    seconds(5.0);
    director.setActive(true);
    // The extra frame carries the clock past 5 s, so the angle exceeds 5 * 0.4 = 2 degrees.
    // Counting from activation would give almost 0.
    engine.frame(ui_animation_test::kFrame);
    const double clock = engine.time().time();
    EXPECT_NEAR(sky->getFloat("_Rotation"), clock * 0.4, 1e-3);
    EXPECT_GT(sky->getFloat("_Rotation"), 2.0f);
    pause();
    seconds(2.0);
    // The clock value was read before the pause, so the sky must not have moved in the 2 s since.
    EXPECT_NEAR(sky->getFloat("_Rotation"), clock * 0.4, 1e-3);
}

struct FlipBook : UiAnimationWorld {
    engine::SceneObject& logo = element("Logo");
    SpriteAnimationManager& book = logo.addComponent<SpriteAnimationManager>();
    std::vector<engine::SpriteRef> pages;

    FlipBook() {
        logo.addComponent<engine::Image>();
        for (const char* name : {"A", "B", "C"}) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            pages.emplace_back(sprite);
        }
        book.sprites = pages;
    }
    // The name of the sprite on show; joining these names frame by frame gives the strings
    // compared below.
    std::string page() const { return logo.require<engine::Image>().sprite()->name; }
};

TEST_F(FlipBook, AtTimeScaleZeroTurnsAPageEveryFrame) {
    engine.time().setTimeScale(0.0f);
    logo.setActive(true);
    // The first page is there as soon as the object is active, before a frame runs. Four frames
    // then add B, C, A and B.
    std::string pagesSeen = page();
    for (int i = 0; i < 4; ++i) {
        engine.frame(ui_animation_test::kFrame);
        pagesSeen += page();
    }
    EXPECT_EQ(pagesSeen, "ABCAB");
}

TEST_F(FlipBook, AtNormalSpeedTurnsAboutEverySecondFrame) {
    logo.setActive(true);
    std::string pagesSeen = page();
    // Activation gives A. The first wait is over at once, so frame 1 shows B, and from there each
    // page stays for two frames: BB, CC, AA.
    for (int i = 0; i < 6; ++i) {
        engine.frame(ui_animation_test::kFrame);
        pagesSeen += page();
    }
    // The first wait is taken outside a frame, where the frame time is 0.
    EXPECT_EQ(pagesSeen, "ABBCCAA");
}

}  // namespace
