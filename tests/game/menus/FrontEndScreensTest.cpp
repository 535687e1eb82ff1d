/*
 * Checks the rating dialog and the ferry lock message by calling their handlers directly on scenes
 * built in code. Each fixture sets `build` in its constructor and then calls load(), so its
 * pointers into the scene are filled only once the builder has run. Results are read from active
 * flags, star sprites, the saved value and the list of opened addresses.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/Menus_Script_Handler.h"
#include "game/menus/Services.h"
#include "game/menus/handleRateUs.h"
#include "tests/game/menus/FrontEndWorld.h"

#include <gtest/gtest.h>

namespace {

using frontend_test::FrontEndWorld;

// The rating dialog with its five stars, submit button and two boxes.
struct RatingWorld : FrontEndWorld, ::testing::Test {
    handleRateUs* dialog = nullptr;
    // Two separate sprites, so that litStars() can tell a clicked star from an unclicked one.
    engine::SpriteRef lit = engine::makeAsset<engine::Sprite>(engine::Sprite{"lit", {}, {}, 100.0f});
    engine::SpriteRef dark = engine::makeAsset<engine::Sprite>(engine::Sprite{"dark", {}, {}, 100.0f});

    RatingWorld() {
        build = [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.createObject("Rate");
            dialog = &root.addComponent<handleRateUs>();
            engine::SceneObject& stars = root.createChild("Stars");
            for (int i = 0; i < 5; ++i)
                stars.createChild("Star" + std::to_string(i + 1)).addComponent<engine::Image>();
            dialog->Stars = &stars;
            dialog->ClickedStar = lit;
            dialog->UnclickedStar = dark;
            dialog->RateUsBox = &root.createChild("Box");
            dialog->ThanksBox = &root.createChild("Thanks");
            // The thanks box and the submit button start hidden, so finding them active later
            // shows that a handler turned them on.
            dialog->ThanksBox->setActive(false);
            engine::SceneObject& rate = root.createChild("RateButton");
            rate.addComponent<engine::Button>();
            dialog->RateUsButton = &rate;
            dialog->SubmitButton = &root.createChild("Submit");
            dialog->SubmitButton->setActive(false);
            dialog->storePageUrl = "https://store.example/portside";
        };
        load();
        frames(1);
    }
    // Counts the stars that show `lit`, wherever they stand in the row; it relies on the builder
    // having made exactly five children.
    int litStars() const {
        int n = 0;
        for (std::size_t i = 0; i < 5; ++i)
            n += services::childAt(*dialog->Stars, i).require<engine::Image>().sprite() == lit ? 1 : 0;
        return n;
    }
};

struct Rating {
    int stars;
    bool opensStore;
};

class StarRatings : public RatingWorld, public ::testing::WithParamInterface<Rating> {};

// Only four or five stars send the player to the store page; every rating thanks them.
TEST_P(StarRatings, SubmitThanksAndSendsOnlyHighRatingsToTheStore) {
    const Rating& r = GetParam();
    dialog->starCliked(r.stars);
    EXPECT_EQ(litStars(), r.stars);
    EXPECT_TRUE(dialog->SubmitButton->activeSelf());
    dialog->RateUsSubmit();
    EXPECT_FALSE(dialog->RateUsBox->activeSelf());
    EXPECT_TRUE(dialog->ThanksBox->activeSelf());
    EXPECT_FALSE(dialog->RateUsButton->require<engine::Button>().interactable());
    // The flag is saved for low ratings too, so it records that the player has rated, not that the
    // store was opened.
    EXPECT_EQ(store->getInt("rateus", 0), 1);
    EXPECT_EQ(device->openedUrls().size(), r.opensStore ? 1u : 0u);
}

// 3 and 4 sit on either side of the limit for opening the store; 1 and 5 are the ends of the
// scale.
INSTANTIATE_TEST_SUITE_P(Menus, StarRatings,
                         ::testing::Values(Rating{1, false}, Rating{3, false}, Rating{4, true},
                                           Rating{5, true}));

TEST_F(RatingWorld, ReopeningResetsTheStarsButKeepsTheSubmitButton) {
    dialog->starCliked(4);
    // Switching the object off and on again stands for closing and reopening the dialog. The star
    // count and sprites go back to zero, but the submit button shown by the earlier click stays.
    dialog->object().setActive(false);
    dialog->object().setActive(true);
    EXPECT_EQ(dialog->StarsRatted, 0);
    EXPECT_EQ(litStars(), 0);
    EXPECT_TRUE(dialog->SubmitButton->activeSelf());
    // Zero is accepted as a rating and lights no star.
    dialog->starCliked(0);
    EXPECT_EQ(litStars(), 0);
}

// The ferry lock message counts real time, so a paused game does not keep it up.
struct LockMessageWorld : FrontEndWorld, ::testing::Test {
    Menus_Script_Handler* menu = nullptr;
    engine::SceneObject* message = nullptr;
    LockMessageWorld() {
        build = [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.createObject("Menus");
            menu = &root.addComponent<Menus_Script_Handler>();
            message = &root.createChild("LockMessage");
            message->setActive(false);
            menu->LockMessageObj = message;
        };
        load();
    }
};

TEST_F(LockMessageWorld, ShowsForOneAndAHalfSecondsOfRealTimeWhateverTheTimeScale) {
    // At this scale 1.5 seconds of game time would take 150,000 real seconds, so a message that
    // goes within 91 frames must be counting real time.
    engine.time().setTimeScale(0.00001f);
    menu->FerryModeLockMessage();
    EXPECT_TRUE(message->activeSelf());
    // 89 frames of 1/60 s make about 1.483 s, just short of the limit; the two further frames make
    // about 1.517 s. Frame 90 lands on 1.5 s itself, where rounding could decide, so it is not
    // checked.
    frames(89);
    EXPECT_TRUE(message->activeSelf());
    frames(2);
    EXPECT_FALSE(message->activeSelf());
}

}  // namespace
