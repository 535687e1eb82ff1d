/*
 * Checks what the end of a level does: which outcome counts, what is paid and unlocked in the
 * store, which panel and event appear, and what videos or the rate-us panel change afterwards. The
 * store is filled before loadGameplay(), an end is then called on the controller directly or by
 * name, and the store, scene, events and vibrations are read back. The first end decides, with
 * level_complete_or_fail_event set from then on. Video rewards are paid apart from that decision.
 */
#include "GameplayFixture.h"

#include "engine/services/SimulatedAdNetwork.h"

namespace gameplay_test {
namespace {

using Outcome = GameplayFixture;

enum class End { Complete, Fail };

struct FirstOutcomeCase {
    const char* name;
    // Ends called in this order with no frame between them; winner is the one whose effects must
    // remain.
    std::vector<End> calls;
    End winner;
};

class FirstOutcome : public GameplayFixture, public ::testing::WithParamInterface<FirstOutcomeCase> {};

TEST_P(FirstOutcome, OnlyTheFirstEndOfTheLevelCounts) {
    // The level equals the unlock counter, so a completion that counts raises it from 4 to 5. One
    // counted twice would show as 1000 XP.
    store().setInt("Selected_level", 4);
    store().setInt("UnlockedMode0UnlockedLevel", 4);
    loadGameplay();
    frames();
    for (End e : GetParam().calls)
        e == End::Complete ? controller().level_complete_dailoug() : call("level_fail_dailoug");
    frames();

    const bool completed = GetParam().winner == End::Complete;
    EXPECT_EQ(shown("/UI/Complete"), completed);
    EXPECT_EQ(shown("/UI/Fail"), !completed);
    EXPECT_EQ(sent("User_Completed_4"), completed);
    EXPECT_EQ(sent("User_Failed_4"), !completed);
    EXPECT_EQ(events().size(), 2u) << "the start and one end";
    EXPECT_EQ(vibrations(), 1);
    EXPECT_EQ(store().getInt("XP", 0), completed ? 500 : 0);
    EXPECT_EQ(store().getInt("UnlockedMode0UnlockedLevel", 1), completed ? 5 : 4);
    EXPECT_TRUE(controller().level_complete_or_fail_event);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstOutcome,
    ::testing::Values(FirstOutcomeCase{"CompleteThenFail", {End::Complete, End::Fail}, End::Complete},
                      FirstOutcomeCase{"FailThenComplete", {End::Fail, End::Complete}, End::Fail},
                      FirstOutcomeCase{"CompleteTwice", {End::Complete, End::Complete}, End::Complete},
                      FirstOutcomeCase{"FailTwice", {End::Fail, End::Fail}, End::Fail}),
    CaseName());

TEST_F(Outcome, EitherEndFreezesTheTruckStopsTheMusicAndForgetsTheCamera) {
    for (End e : {End::Complete, End::Fail}) {
        // Each end needs a freshly loaded level, since a second end in the same one is ignored.
        loadGameplay();
        frames();
        // The camera is made known by hand, because the Ok press and the one-second wait that
        // normally find it are skipped here.
        controller().isCameraGet = true;
        controller().Drive_maincamera.reset(&at("/MainCamera"));
        e == End::Complete ? controller().level_complete_dailoug() : call("level_fail_dailoug");
        EXPECT_TRUE(truckBody().isKinematic);
        EXPECT_FALSE(controller().isCameraGet);
        EXPECT_FALSE(musicPlaying());
        EXPECT_EQ(shown("/UI/MiniMap"), e == End::Fail) << "only completion hides the minimap";
    }
}

struct RewardCase {
    const char* name;
    int selected;
    int counter;   // 0: absent
    int xpBefore;  // -1: absent
    int videos;
    int xpAfter;
    int counterAfter;
};

class Rewards : public GameplayFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Rewards, CompletionPaysAndUnlocksTheNextLevelOnlyFromTheNewest) {
    const RewardCase& c = GetParam();
    store().setInt("Selected_level", c.selected);
    // An absent value is left unwritten, so that the row runs on the game's own defaults as a new
    // install would, not on a stored zero.
    if (c.counter) store().setInt("UnlockedMode0UnlockedLevel", c.counter);
    if (c.xpBefore >= 0) store().setInt("XP", c.xpBefore);
    loadGameplay();
    frames();
    call("level_complete_dailoug");
    for (int i = 0; i < c.videos; ++i) call("RewardedVideoComplete");
    frames();
    EXPECT_EQ(store().getInt("XP", -1), c.xpAfter);
    EXPECT_EQ(store().getInt("UnlockedMode0UnlockedLevel", -1), c.counterAfter);
    // The controller holds its own copy of the counter, which has to move together with the stored
    // one.
    EXPECT_EQ(controller().unlockedLevel_Prefs, c.counterAfter);
}

// Completion pays 500 in every row, but the counter rises only when it equals the level played: 4
// with 4 gives 5, while 2 with 5 and 7 with 3 leave it. An absent counter acts as 1, so level 1 on
// an empty store gives 2. Two videos add 2 x 500 to the first 500, hence 1500.
INSTANTIATE_TEST_SUITE_P(Cases, Rewards,
                         ::testing::Values(RewardCase{"CounterEqualUnlocks", 4, 4, 0, 0, 500, 5},
                                           RewardCase{"FreshInstallLevel1", 1, 0, -1, 0, 500, 2},
                                           RewardCase{"LowerLevelLeavesTheCounter", 2, 5, 500, 0, 1000, 5},
                                           RewardCase{"LockedLevelThroughAVideo", 7, 3, 0, 0, 500, 3},
                                           RewardCase{"TwoGrantedVideosAdd1000", 4, 4, 0, 2, 1500, 5},
                                           RewardCase{"LastLevelStillRaises", 11, 11, 0, 0, 500, 12}),
                         CaseName());

// The double-reward button through the ad controller: a press before the network is started shows
// nothing and pays nothing; from the start-up on, each press shows a video that pays 500 more.
TEST_F(Outcome, TheDoubleRewardButtonPaysForEachWatchedVideo) {
    shape.withAds = true;
    loadGameplay();
    call("level_complete_dailoug");
    ASSERT_EQ(store().getInt("XP", 0), 500);
    engine::SimulatedAdNetwork& network = *session_->simulatedAds();

    call("watchVideoToget2Xcoins");
    frames();
    EXPECT_FALSE(network.showing());
    EXPECT_EQ(store().getInt("XP", 0), 500);

    AdsController::AdUtility->Initialize(true);
    frames();
    for (int video = 0; video < 2; ++video) {
        // Checked before each press, so the second pass also shows that a new video is ready after
        // the first was closed.
        ASSERT_TRUE(network.isLoaded()) << "video " << video;
        call("watchVideoToget2Xcoins");
        ASSERT_TRUE(network.showing());
        network.reward();
        network.close();
        frames(2);
    }
    // 500 for the completion and 2 x 500 for the two videos; the press before the start-up added
    // nothing.
    EXPECT_EQ(store().getInt("XP", 0), 1500);
}

TEST_F(Outcome, TheCounterOfTheOtherModeIsUntouched) {
    GameConstants::ModeId = 1;
    // Both counters equal the selected level, so either could rise; ModeId 1 must pick its own and
    // leave the other at 2.
    store().setInt("Selected_level", 2);
    store().setInt("UnlockedMode1UnlockedLevel", 2);
    store().setInt("UnlockedMode0UnlockedLevel", 2);
    loadGameplay();
    call("level_complete_dailoug");
    EXPECT_EQ(store().getInt("UnlockedMode1UnlockedLevel", 1), 3);
    EXPECT_EQ(store().getInt("UnlockedMode0UnlockedLevel", 1), 2);
}

TEST_F(Outcome, VideosPayEvenAfterAFailure) {
    loadGameplay();
    call("level_fail_dailoug");
    call("RewardedVideoComplete");
    // The failure itself pays nothing, so these 500 are the video's alone.
    EXPECT_EQ(store().getInt("XP", 0), 500);
}

TEST_F(Outcome, TheRewardIsWrittenBeforeAMissingPanelEndsTheCompletion) {
    // Without this panel the completion ends midway. XP and the unlock, 3 to 4, are stored before
    // that point and kept, while the event would be sent after it and is lost.
    shape.adjust = [](engine::Scene&, Gameplay_Script_Handler& g) { g.level_complete = nullptr; };
    store().setInt("Selected_level", 3);
    store().setInt("UnlockedMode0UnlockedLevel", 3);
    loadGameplay();
    call("level_complete_dailoug");
    EXPECT_EQ(store().getInt("XP", 0), 500);
    EXPECT_EQ(store().getInt("UnlockedMode0UnlockedLevel", 0), 4);
    EXPECT_FALSE(sent("User_Completed_3")) << "the reaction ended at the missing panel";
    EXPECT_TRUE(log().contains("call 'level_complete_dailoug' ended: empty reference"));
}

struct RateUsCase {
    const char* name;
    bool rate;
};

class RateUs : public GameplayFixture, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(RateUs, EitherButtonClosesThePanelAndShowsTheCompletionAgain) {
    store().setInt("Selected_level", 5);
    loadGameplay();
    call("level_complete_dailoug");
    // The rate-us panel is opened and the completion hidden by hand, so that the button has both
    // to swap back.
    at("/UI/RateUs").setActive(true);
    at("/UI/Complete").setActive(false);
    GetParam().rate ? controller().RateUsClicked() : call("NotNowClicked");

    EXPECT_FALSE(shown("/UI/RateUs"));
    EXPECT_TRUE(shown("/UI/Complete"));
    // One vibration and one event come from the completion, the second of each from showing it
    // again. The payment is not part of that repeat.
    EXPECT_EQ(vibrations(), 2);
    EXPECT_EQ(std::count(events().begin(), events().end(), "User_Completed_5"), 2);
    EXPECT_EQ(store().getInt("XP", 0), 500) << "the panel pays nothing more";
    // The whole list is compared, so NotNow must open nothing and RateUs exactly one page.
    const std::vector<std::string> expected =
        GetParam().rate ? std::vector<std::string>{"https://play.example.com/store/apps/portside"}
                        : std::vector<std::string>{};
    EXPECT_EQ(session_->device().openedUrls(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RateUs,
                         ::testing::Values(RateUsCase{"RateUs", true}, RateUsCase{"NotNow", false}),
                         CaseName());

}  // namespace
}  // namespace gameplay_test
