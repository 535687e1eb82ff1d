#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <string>

// The first scene's splash: waits for the consent answer, shows the loading screen for a while
// and opens the menu scene.
class SplashVideo : public engine::Component {
public:
    std::string sceneToLoad;
    engine::Ref<engine::SceneObject> loadingScreen;

    static constexpr double kSplashSeconds = 5.0;

    static void describe(engine::TypeBuilder<SplashVideo>& t);

    void onStart() override;
    void onFrame() override;

private:
    engine::Task SplashSequence();
    bool consentAnswered() const;
};
