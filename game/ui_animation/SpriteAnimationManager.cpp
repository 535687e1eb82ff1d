#include "game/ui_animation/SpriteAnimationManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void SpriteAnimationManager::describe(engine::TypeBuilder<SpriteAnimationManager>& t) {
    t.name("SpriteAnimationManager")
        .field("sprites", &SpriteAnimationManager::sprites)
        .field("timeDelay", &SpriteAnimationManager::timeDelay)
        .field("targetImage", &SpriteAnimationManager::targetImage);
}

void SpriteAnimationManager::onActivate() {
    targetImage = object().require<engine::Image>();
    startSequence(SpriteAnimator());
}

// At time scale 0 the frame time is 0, so the wait is one frame and the book flips every frame.
engine::Task SpriteAnimationManager::SpriteAnimator() {
    std::size_t index = 0;
    if (sprites.empty()) {
        co_await engine::wait::nextFrame();
        co_return;
    }
    while (true) {
        targetImage->setSprite(sprites[index]);
        index = (index + 1) % sprites.size();
        co_await engine::wait::realSeconds(static_cast<double>(time().deltaTime() * timeDelay));
    }
}
