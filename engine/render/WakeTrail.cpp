/*
 * Records where a hull has passed over water and turns that path into a fading foam ribbon. Each
 * update measures the speed from the distance moved, drops expired points and, while the hull
 * moves on water, refreshes the live hull ends and lays points at intervals. The ribbon then joins
 * the stored points, oldest first, and adds the stretch up to and along the hull. Call the update
 * first, with times from the same clock.
 */
#include "engine/render/WakeTrail.h"

#include "engine/graphics/Wake.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSpeedEase = 0.25f;  // seconds over which the measured speed settles
constexpr float kFoamLift = 0.03f;   // above the water, so the foam never fights it for depth
constexpr float kSideMargin = 1.5f;  // the foam line shows just outside the hull
constexpr float kBowNarrow = 0.2f;   // of the hull's half width, where the stem cuts the water

// With a minimum of 2 and a full speed of 10, speed 6 gives 0.35 + 0.65 * 0.5 = 0.675. The floor
// on the range avoids dividing by zero when the two settings are equal.
float strengthAt(float speed, const Wake& w) {
    const float range = std::max(w.fullSpeed - w.minSpeed, 0.01f);
    return 0.35f + 0.65f * std::clamp((speed - w.minSpeed) / range, 0.0f, 1.0f);
}

}  // namespace

void WakeTrail::update(double time, const glm::vec3& position, const glm::vec3& forward,
                       std::optional<float> surface, const Wake& settings) {
    const glm::vec2 here(position.x, position.z);
    const glm::vec2 flat(forward.x, forward.z);
    // A direction that is nearly vertical has no usable heading, so the last one is kept.
    if (glm::dot(flat, flat) > 1e-8f) heading_ = glm::normalize(flat);
    // One sample gives no speed, so the first call only notes time and place.
    if (!lastTime_) {
        lastTime_ = time;
        last_ = here;
        return;
    }
    const auto dt = static_cast<float>(time - *lastTime_);
    if (dt < 0.0f) {  // a clock that went back: another engine's wake where this one was
        *this = WakeTrail();
        lastTime_ = time;
        last_ = here;
        return;
    }
    // Going on would divide by zero in the speed below.
    if (dt == 0.0f) return;  // the same frame again
    const float step = glm::distance(here, last_);
    // Going astern the trail leaves from the bow.
    if (step > 1e-6f) astern_ = glm::dot(here - last_, heading_) < 0.0f;
    // A leap this long is not travel: the old points go, so no foam is stretched across it, and
    // the speed builds up again from zero.
    if (step > kJump) {
        points_.clear();
        speed_ = 0.0f;
    } else {
        // The exponential makes the easing independent of frame rate: 0.025 s closes about 9.5% of
        // the gap, 0.25 s about 63%.
        speed_ += (step / dt - speed_) * (1.0f - std::exp(-dt / kSpeedEase));
    }
    lastTime_ = time;
    last_ = here;

    // Read before `moving_` is overwritten, as it decides whether the next point starts a new
    // strip.
    const bool wasMoving = moving_;
    const bool onWater =
        surface && position.y - *surface >= -settings.maxDepth && position.y - *surface <= settings.maxHeight;
    moving_ = onWater && speed_ >= settings.minSpeed;
    // Points are stored in order of birth, so checking the front is enough. This runs before the
    // return below so that a stopped hull's foam still expires.
    while (!points_.empty() && time - points_.front().born > static_cast<double>(settings.fadeSeconds))
        points_.pop_front();
    if (!moving_) return;

    // The heading turned a quarter in the water plane: heading +z gives side +x.
    const glm::vec2 side(heading_.y, -heading_.x);
    live_ = {here + heading_ * settings.stern, here + heading_ * settings.bow, side, *surface,
             strengthAt(speed_, settings)};
    const glm::vec2 leaving = astern_ ? live_.bow : live_.stern;
    // Between points the live end of the hull covers the gap, so the ribbon stays attached to it.
    if (!wasMoving || points_.empty() || glm::distance(points_.back().at, leaving) >= kSpacing)
        points_.push_back({leaving, side, *surface, time, live_.strength, !wasMoving || points_.empty()});
}

float WakeTrail::halfWidth(const Wake& settings, float age) const {
    // Width 4, spread 0.5 and age 2 give 4 * 0.5 * 1.5 + 1 = 4.
    return settings.width * 0.5f * kSideMargin + settings.spread * age;
}

void WakeTrail::ribbon(double time, const Wake& settings, std::vector<Vertex>& out) const {
    const float fade = std::max(settings.fadeSeconds, 0.01f);
    const auto edges = [&](glm::vec2 at, glm::vec2 side, float height, float half, float alpha, float wash,
                           Vertex& left, Vertex& right) {
        const glm::vec2 l = at - side * half, r = at + side * half;
        left = {{l.x, height + kFoamLift, l.y}, -1.0f, alpha, wash};
        right = {{r.x, height + kFoamLift, r.y}, 1.0f, alpha, wash};
    };
    const auto join = [&](const Vertex& a0, const Vertex& a1, const Vertex& b0, const Vertex& b1) {
        // Two separate triangles per quad, so strips and whole trails can share one list without
        // linking vertices.
        out.insert(out.end(), {a0, a1, b1, a0, b1, b0});
    };
    Vertex prevLeft{}, prevRight{};
    bool havePrevious = false;
    for (const Point& p : points_) {
        const auto age = static_cast<float>(time - p.born);
        const float left = std::clamp(1.0f - age / fade, 0.0f, 1.0f);
        Vertex l{}, r{};
        // Alpha falls as the remaining life to the power 1.5: with a quarter left it is 0.25 * 0.5
        // = 0.125 of the strength.
        edges(p.at, p.side, p.height, halfWidth(settings, age), p.strength * left * std::sqrt(left), 1.0f, l,
              r);
        // A strip's first point is not joined back, which leaves open water where the hull had
        // stopped laying foam.
        if (havePrevious && !p.startsStrip) join(prevLeft, prevRight, l, r);
        prevLeft = l;
        prevRight = r;
        havePrevious = true;
    }
    // `live_` is refreshed only while moving, so otherwise it holds an old place.
    if (!moving_) return;
    // From the newest point up to the end the trail leaves from, and along the hull from stern to stem.
    Vertex sternLeft{}, sternRight{}, bowLeft{}, bowRight{};
    edges(live_.stern, live_.side, live_.height, halfWidth(settings, 0.0f), live_.strength, 1.0f, sternLeft,
          sternRight);
    edges(live_.bow, live_.side, live_.height, halfWidth(settings, 0.0f) * kBowNarrow, live_.strength, 0.0f,
          bowLeft, bowRight);
    if (havePrevious) {
        if (astern_)
            join(prevLeft, prevRight, bowLeft, bowRight);
        else
            join(prevLeft, prevRight, sternLeft, sternRight);
    }
    Vertex hullLeft = sternLeft, hullRight = sternRight;
    // Changed on copies, as the trail's own stern edge keeps its full wash; zero at both ends
    // keeps churned water from showing along the hull.
    hullLeft.wash = hullRight.wash = 0.0f;
    join(hullLeft, hullRight, bowLeft, bowRight);
}

}  // namespace engine
