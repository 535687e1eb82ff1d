/*
 * Builds one tween sequence on activation, adding a move and then a rotation of its own object for
 * each waypoint in list order.
 */
#include "game/ui_animation/PathTweener.h"

#include "game/ui_animation/Tweens.h"

void PathTweener::describe(engine::TypeBuilder<PathTweener>& t) {
    t.name("PathTweener")
        .field("tweenDuration", &PathTweener::tweenDuration)
        .field("pathTransforms", &PathTweener::pathTransforms);
}

// The growing delays go to the library as authored; inside a sequence they space later legs out.
void PathTweener::onActivate() {
    engine::TweenSystem& tweens = ui_animation::tweens(*this);
    engine::TweenSequence path = tweens.sequence();
    for (std::size_t i = 0; i < pathTransforms.size(); ++i) {
        const engine::Transform& point = pathTransforms[i]->transform();
        // With a duration of 1 s, waypoints 0, 1 and 2 get delays of 0, 1 and 2 s, on the move and
        // on the rotation alike.
        const float delay = tweenDuration * static_cast<float>(i);
        path.append(tweens.move(object(), point.position(), tweenDuration).setDelay(delay));
        // Appended rather than joined, so the turn comes after the move.
        path.append(tweens.rotate(object(), point.eulerAngles(), tweenDuration).setDelay(delay));
    }
    path.setUpdate(engine::UpdateClock::Game);
}
