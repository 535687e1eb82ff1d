/*
 * Runs the splash by one of two routes: onStart begins it when the stored consent is already 1,
 * while onFrame polls the store until the answer arrives on a first run.
 */
#include "game/menus/SplashVideo.h"

#include "engine/core/SceneManager.h"
#include "game/menus/Services.h"
#include "game/state/Keys.h"

void SplashVideo::describe(engine::TypeBuilder<SplashVideo>& t) {
    t.name("SplashVideo")
        .field("sceneToLoad", &SplashVideo::sceneToLoad)
        .field("loadingScreen", &SplashVideo::loadingScreen);
}

bool SplashVideo::consentAnswered() const {
    return services::store(*this).getInt(Keys::kConsentAccepted, 0) == 1;
}

void SplashVideo::onStart() {
    if (consentAnswered()) startSequence(SplashSequence());
}

// On the first run this starts in the frame after the player answers.
void SplashVideo::onFrame() {
    engine::PersistentStore& store = services::store(*this);
    if (!consentAnswered() || store.getInt(Keys::kIsFirst, 0) != 0) return;
    startSequence(SplashSequence());
    // Later frames read this 1 and return early; without it each of them would start another
    // sequence.
    store.setInt(Keys::kIsFirst, 1);
}

engine::Task SplashVideo::SplashSequence() {
    loadingScreen->setActive(true);
    co_await engine::wait::seconds(kSplashSeconds);
    engine().scenes().load(sceneToLoad);
}
