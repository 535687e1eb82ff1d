/*
 * Lets the player browse trucks, buy locked ones with XP, earn XP from a video and start the game
 * with one. truckNo, counted from 0, is the shared state: the arrows change it, CheckTruck shows
 * either the locked panel or the select button for it, and ChangeSequence later swaps the model to
 * match. The XP balance and the ownership marks live in the persistent store and are read afresh
 * whenever needed, so each change is written there before the label is refreshed.
 */
#include "game/selection/test.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"
#include "game/audio/soundManagerGamePlay.h"
#include "game/menus/Services.h"
#include "game/selection/NumberFormat.h"
#include "game/state/Keys.h"

#include <string>

namespace {

// The animator flag an arrow press sets to false and ChangeSequence sets back to true a second
// later.
constexpr const char* kChangeParameter = "Button";
// The XP label's lead: three spaces when the screen opens, one after a purchase or reward.
constexpr const char* kOpeningLead = "   ";
constexpr const char* kUpdateLead = " ";

}  // namespace

void test::describe(engine::TypeBuilder<test>& t) {
    t.name("test")
        .field("totalobjects", &test::totalobjects)
        .field("xps", &test::xps)
        .field("truckNo", &test::truckNo)
        .field("left", &test::left)
        .field("right", &test::right)
        .field("anim", &test::anim)
        .field("XPText", &test::XPText)
        .field("Lockeddialoge", &test::Lockeddialoge)
        .field("buyText", &test::buyText)
        .field("selectButton", &test::selectButton)
        .field("isWatchVideoClicked", &test::isWatchVideoClicked)
        .field("Loading", &test::Loading)
        .field("truckselection", &test::truckselection)
        .field("mainMenu", &test::mainMenu)
        .field("soundManagerGamePlayHandler", &test::soundManagerGamePlayHandler)
        .op("OnNextButton", &test::OnNextButton)
        .op("OnBackButton", &test::OnBackButton)
        .op("BuyButtonClicked", &test::BuyButtonClicked)
        .op("WatchVideoClicked", &test::WatchVideoClicked)
        .op("RewardedVideoComplete", &test::RewardedVideoComplete)
        .op("SelectButton", &test::SelectButton)
        .op("BackButton", &test::BackButton)
        .op("LoadingDeactive", &test::LoadingDeactive)
        .op("ButtonsActive", &test::ButtonsActive)
        .op("CheckTruck", &test::CheckTruck);
}

// The first truck is always owned, re-marked every time the screen is made.
void test::onCreate() {
    truckNo = 0;
    // Must come before CheckTruck(0), which reads this mark to decide whether the first truck is
    // locked.
    services::store(*this).setInt(Keys::unlockTruck(1), 1);
    anim = getComponent<engine::Animator>();
    showXp(kOpeningLead);
    CheckTruck(0);
}

void test::CheckTruck(std::int32_t n) {
    // Indexes count from 0 but the keys from 1, so n = 1 reads the mark of truck 2. A truck with
    // no stored mark counts as locked.
    if (services::store(*this).getInt(Keys::unlockTruck(n + 1), 0) == 1) {
        Lockeddialoge->setActive(false);
        selectButton->setActive(true);
        return;
    }
    buyText->setText("You Need " + std::to_string(engine::at(xps, n)) + " XPs to Buy This Truck.");
    Lockeddialoge->setActive(true);
    selectButton->setActive(false);
}

void test::OnNextButton() {
    // Past the last truck the press is dropped whole: no sound, no animation.
    if (truckNo >= kLastTruck) return;
    truckNo += 1;
    if (truckNo == kLastTruck) left->setActive(false);
    right->setActive(true);
    soundManagerGamePlayHandler->playButtonClickedSound();
    CheckTruck(truckNo);
    anim->setBool(kChangeParameter, false);
    // Here the previous arrow stays usable, so another change can begin while this one is still
    // waiting.
    setArrowsInteractable(false, true);
    startSequence(ChangeSequence());
}

// On the first truck the index stays, but the rest still runs.
void test::OnBackButton() {
    log().info("back butn click");
    if (truckNo > 0) {
        truckNo -= 1;
        // Stepping from the last truck, 2, to 1 has to bring back the next arrow that OnNextButton
        // hid.
        if (truckNo <= 1) left->setActive(true);
        if (truckNo == 0) right->setActive(false);
    }
    soundManagerGamePlayHandler->playButtonClickedSound();
    CheckTruck(truckNo);
    anim->setBool(kChangeParameter, false);
    setArrowsInteractable(false, false);
    startSequence(ChangeSequence());
}

// The model swaps after the animation's first second and reads truckNo then, so it always shows
// the current truck even after quick presses.
engine::Task test::ChangeSequence() {
    co_await engine::wait::seconds(1.0);
    anim->setBool(kChangeParameter, true);
    // Hiding every model first means the swap need not know which one was showing. The list needs
    // an entry for each index up to kLastTruck.
    for (const auto& model : totalobjects) model->setActive(false);
    engine::at(totalobjects, truckNo)->setActive(true);
    co_await engine::wait::seconds(0.5);
    co_await engine::wait::seconds(0.5);
    // The arrows come back about two seconds after the press: one before the swap and two halves
    // after it.
    ButtonsActive();
}

void test::ButtonsActive() {
    setArrowsInteractable(true, true);
}

void test::setArrowsInteractable(bool next, bool previous) {
    // The field called left holds the next arrow, so it takes the first argument.
    left->require<engine::Button>().setInteractable(next);
    right->require<engine::Button>().setInteractable(previous);
}

// Not enough XP changes nothing: the locked panel already states the price.
void test::BuyButtonClicked() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    engine::PersistentStore& store = services::store(*this);
    const std::int32_t xp = store.getInt(Keys::kXp, 0);
    const std::int32_t price = engine::at(xps, truckNo);
    // An exact balance is enough: 500 XP buys a truck priced at 500 and leaves 0.
    if (xp < price) return;
    Lockeddialoge->setActive(false);
    selectButton->setActive(true);
    // Uses the same + 1 as CheckTruck, so the truck reads as owned the next time it is shown.
    store.setInt(Keys::unlockTruck(truckNo + 1), 1);
    store.setInt(Keys::kXp, xp - price);
    showXp(kUpdateLead);
}

void test::WatchVideoClicked() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    // Set before the ad is requested, because RewardedVideoComplete pays nothing while this is
    // false, even if it were called during the request.
    isWatchVideoClicked = true;
    AdsController::AdUtility->ShowRewardedAd(this);
    log().info("watch vedio click");
}

// Paid once per press; the XP is added even when the screen is gone, only the label waits.
void test::RewardedVideoComplete() {
    if (!isWatchVideoClicked) return;
    engine::PersistentStore& store = services::store(*this);
    store.setInt(Keys::kXp, store.getInt(Keys::kXp, 0) + kVideoReward);
    // Clearing the flag makes a repeated callback pay nothing. A balance of 450 becomes 750 once,
    // not 1050.
    isWatchVideoClicked = false;
    if (XPText) showXp(kUpdateLead);
}

void test::SelectButton() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    // Stored counting from 0, unlike the ownership keys.
    services::store(*this).setInt(Keys::kTruckSelected, truckNo);
    Loading->setActive(true);
    // The method is given by name, so the string has to match the name registered in describe.
    invoke("LoadingDeactive", kLoadingSeconds);
    engine().scenes().loadInBackground(kGameplayScene);
    // Reused to switch from the truck panel to the main menu panel while the gameplay scene loads
    // in the background.
    BackButton();
}

void test::BackButton() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    log().info("BackButtonPressed Free mode");
    truckselection->setActive(false);
    mainMenu->setActive(true);
}

void test::LoadingDeactive() {
    Loading->setActive(false);
}

void test::showXp(const char* lead) {
    // Reads the balance from the store, so callers must write a new value before calling this.
    // XPText has to be set.
    XPText->setText(lead + NumberFormat::thousands(services::store(*this).getInt(Keys::kXp, 0)));
}
