/*
 * Takes a star rating from selection to submission. The chosen index is kept in StarsRatted, which
 * RateUsSubmit later reads to decide whether the store page opens. Activation resets it, so a
 * rating does not carry over to the next showing.
 */
#include "game/menus/handleRateUs.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/Services.h"
#include "game/state/Keys.h"

void handleRateUs::describe(engine::TypeBuilder<handleRateUs>& t) {
    using H = handleRateUs;
    t.name("handleRateUs")
        .field("Stars", &H::Stars)
        .field("ClickedStar", &H::ClickedStar)
        .field("UnclickedStar", &H::UnclickedStar)
        .field("StarsRatted", &H::StarsRatted)
        .field("RateUsBox", &H::RateUsBox)
        .field("ThanksBox", &H::ThanksBox)
        .field("RateUsButton", &H::RateUsButton)
        .field("SubmitButton", &H::SubmitButton)
        .field("storePageUrl", &H::storePageUrl)
        .op("starCliked", &H::starCliked)
        .op("RateUsSubmit", &H::RateUsSubmit);
}

// Each showing starts unrated; a submit button shown before stays as it is.
void handleRateUs::onActivate() {
    StarsRatted = 0;
    showStars(0);
}

// The index serves as a count, not a position: 4 lights children 0 to 3 and leaves child 4 unlit.
void handleRateUs::starCliked(std::int32_t index) {
    SubmitButton->setActive(true);
    StarsRatted = index;
    showStars(index);
    log().info("SRRR:{}", StarsRatted);
}

void handleRateUs::RateUsSubmit() {
    RateUsButton->require<engine::Button>().setInteractable(false);
    services::store(*this).setInt(Keys::kRateus, 1);
    RateUsBox->setActive(false);
    ThanksBox->setActive(true);
    // A rating of 3 stops at the thanks box, 4 also opens the page; the flag is stored either way.
    if (StarsRatted > kStoreRatingAbove) services::device(*this).openUrl(storePageUrl);
}

// Rewrites all five sprites, so a lower rating also clears stars lit before.
void handleRateUs::showStars(std::int32_t lit) {
    for (std::int32_t i = 0; i < kStarCount; ++i) {
        engine::Image& star = services::childAt(*Stars, static_cast<std::size_t>(i)).require<engine::Image>();
        star.setSprite(i < lit ? ClickedStar : UnclickedStar);
    }
}
