#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"

#include <vector>

// Slides a row of cards through an entry, a middle and an exit slot, one card every 2 s of real time.
class CarouselTweener : public engine::Component {
public:
    enum class Position { Left = 0, Middle = 1, Right = 2 };

    std::vector<engine::Ref<engine::RectTransform>> carouselObjects;
    engine::Ref<engine::RectTransform> leftMostTransform;
    engine::Ref<engine::RectTransform> middleTransform;
    engine::Ref<engine::RectTransform> rightMostTransform;

    static constexpr double kCardSeconds = 2.0;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kJumpSeconds = 0.01f;

    static void describe(engine::TypeBuilder<CarouselTweener>& t);

    void onActivate() override;
    void SetPosition(Position position, engine::RectTransform& card);

private:
    engine::Task CarouselManager();
};
