/*
 * Runs an endless card loop: activation hides the cards and starts a coroutine, which sends the
 * current card out to the right and brings the next one in by way of the left slot. SetPosition
 * makes each move a tween, and the tween callbacks switch cards on and off, so visibility follows
 * the tweens and not the coroutine's timer.
 */
#include "game/ui_animation/CarouselTweener.h"

#include "engine/core/SceneObject.h"
#include "game/ui_animation/Tweens.h"

void CarouselTweener::describe(engine::TypeBuilder<CarouselTweener>& t) {
    t.name("CarouselTweener")
        .field("carouselObjects", &CarouselTweener::carouselObjects)
        .field("leftMostTransform", &CarouselTweener::leftMostTransform)
        .field("middleTransform", &CarouselTweener::middleTransform)
        .field("rightMostTransform", &CarouselTweener::rightMostTransform);
}

void CarouselTweener::onActivate() {
    for (const engine::Ref<engine::RectTransform>& card : carouselObjects)
        if (card) card->object().setActive(false);
    startSequence(CarouselManager());
}

// The slides run in game time while the rhythm is real time, so a paused menu keeps swapping
// cards that no longer slide.
void CarouselTweener::SetPosition(Position position, engine::RectTransform& card) {
    engine::TweenSystem& tweens = ui_animation::tweens(*this);
    // The callbacks run after this call has returned, so they capture a Ref and test it before
    // use.
    engine::Ref<engine::RectTransform> held = card;
    switch (position) {
        case Position::Right:
            tweens.anchorMove3D(card, rightMostTransform->anchoredPosition3D(), kSlideSeconds)
                .onComplete([held] {
                    if (held) held->object().setActive(false);
                });
            break;
        case Position::Middle:
            tweens.anchorMove3D(card, middleTransform->anchoredPosition3D(), kSlideSeconds).onStart([held] {
                if (held) held->object().setActive(true);
            });
            break;
        case Position::Left:
            // With two or more cards the incoming one is normally still hidden during this 0.01 s
            // jump. It is shown when the chained Middle tween starts, so it is not seen crossing
            // to the left slot.
            tweens.anchorMove3D(card, leftMostTransform->anchoredPosition3D(), kJumpSeconds)
                .onComplete([this, held] {
                    if (held) SetPosition(Position::Middle, *held);
                });
            break;
    }
}

engine::Task CarouselTweener::CarouselManager() {
    std::size_t index = 0;
    // An empty list leaves here, before card 0 is read and before the modulo below would divide by
    // zero.
    if (carouselObjects.empty()) {
        co_await engine::wait::nextFrame();
        co_return;
    }
    SetPosition(Position::Middle, *carouselObjects[index]);
    while (true) {
        co_await engine::wait::realSeconds(kCardSeconds);
        SetPosition(Position::Right, *carouselObjects[index]);
        // With three cards the index runs 0, 1, 2, 0. A single card stays at 0 and gets both the
        // Right and the Left move.
        index = (index + 1) % carouselObjects.size();
        SetPosition(Position::Left, *carouselObjects[index]);
    }
}
