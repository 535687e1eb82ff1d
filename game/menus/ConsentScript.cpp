/*
 * Decides at start whether the consent dialog is needed. With an answer on record the ads are
 * initialised from it and the dialog is hidden; otherwise the dialog stays up until Yes or No
 * passes through answer, which stores the choice and initialises the ads. The two keys work
 * together: one says that an answer exists, the other holds it.
 */
#include "game/menus/ConsentScript.h"

#include "engine/core/Log.h"
#include "game/ads/AdsController.h"
#include "game/menus/Services.h"
#include "game/state/Keys.h"

void ConsentScript::describe(engine::TypeBuilder<ConsentScript>& t) {
    using C = ConsentScript;
    t.name("ConsentScript")
        .field("dilog", &C::dilog)
        .field("PrivacyPolicyLink", &C::PrivacyPolicyLink)
        .field("TempPrivacyPolicyLink", &C::TempPrivacyPolicyLink)
        .field("TermConditionsLink", &C::TermConditionsLink)
        .op("Yes", &C::Yes)
        .op("No", &C::No)
        .op("openPrivacyPolicy", &C::openPrivacyPolicy)
        .op("openTermPolicy", &C::openTermPolicy)
        .op("InitilizedSDKs", &C::InitilizedSDKs);
}

void ConsentScript::onStart() {
    // Replaces whatever the scene assigned to dilog, so the dialog must be the first child.
    dilog = services::childAt(object(), 0);
    engine::PersistentStore& store = services::store(*this);
    if (store.getInt(Keys::kConsentAccepted, 0) != 0) {
        // An answer stored without its value counts as a refusal: non-personalised ads.
        InitilizedSDKs(store.getInt(Keys::kConsentAnswer, 0) == 1);
        dilog->setActive(false);
        return;
    }
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = TempPrivacyPolicyLink;
    dilog->setActive(true);
}

void ConsentScript::Yes() {
    answer(true);
}

void ConsentScript::No() {
    answer(false);
}

// Either answer counts: the dialog is not asked again and the splash goes on.
void ConsentScript::answer(bool consent) {
    engine::PersistentStore& store = services::store(*this);
    store.setInt(Keys::kConsentAccepted, 1);
    // Written as 1 or 0 because onStart takes only an exact 1 as consent.
    store.setInt(Keys::kConsentAnswer, consent ? 1 : 0);
    InitilizedSDKs(consent);
    dilog->setActive(false);
}

void ConsentScript::openPrivacyPolicy() {
    services::device(*this).openUrl(PrivacyPolicyLink);
}

void ConsentScript::openTermPolicy() {
    services::device(*this).openUrl(TermConditionsLink);
}

void ConsentScript::InitilizedSDKs(bool consent) {
    // The first initialisation wins: a later call with a different answer has no effect here.
    if (AdsController::IsInitialized()) return;
    AdsController::AdUtility->Initialize(consent);
}
