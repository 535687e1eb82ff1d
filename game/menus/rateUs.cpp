/*
 * Answers the rate dialog's three buttons: each plays the click and leaves the dialog hidden, and
 * beyond that one opens the store page, one stores a flag and one does nothing more.
 */
#include "game/menus/rateUs.h"

#include "game/menus/Services.h"
#include "game/state/Keys.h"

void rateUs::describe(engine::TypeBuilder<rateUs>& t) {
    t.name("rateUs")
        .field("RateUsDialogue", &rateUs::RateUsDialogue)
        .field("ButtonClick", &rateUs::ButtonClick)
        .field("storePageUrl", &rateUs::storePageUrl)
        .op("RateUsClicked", &rateUs::RateUsClicked)
        .op("NotNowClicked", &rateUs::NotNowClicked)
        .op("NeverClicked", &rateUs::NeverClicked);
}

void rateUs::RateUsClicked() {
    ButtonClick->play();
    // Hiding comes before the device lookup, so the dialog closes even if that lookup throws.
    if (RateUsDialogue->activeSelf()) RateUsDialogue->setActive(false);
    services::device(*this).openUrl(storePageUrl);
}

void rateUs::NotNowClicked() {
    ButtonClick->play();
    RateUsDialogue->setActive(false);
}

void rateUs::NeverClicked() {
    ButtonClick->play();
    RateUsDialogue->setActive(false);
    services::store(*this).setInt(Keys::kRateUs, 1);
}
