#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"

#include <vector>

// A flip-book on a UI image whose pace follows the rendering rate.
class SpriteAnimationManager : public engine::Component {
public:
    std::vector<engine::SpriteRef> sprites;
    float timeDelay = 1.15f;
    engine::Ref<engine::Image> targetImage;

    static void describe(engine::TypeBuilder<SpriteAnimationManager>& t);

    void onActivate() override;

private:
    engine::Task SpriteAnimator();
};
