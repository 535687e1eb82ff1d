/*
 * Computes eased progress from a few base curves. Most are written in their "in" form, and out and
 * inOut derive the other forms by mirroring, so a change to a base curve shows in all forms built
 * on it. easeCurve is the entry point: it resolves Unset, fills in defaults for unset shape
 * parameters and picks the formula. The functions keep no state.
 */
#pragma once

#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The curves themselves, inline so the tween walk evaluates them in its loop instead of calling out
// for every tween; evaluateEase is the out-of-line form.
namespace engine::detail {

inline constexpr float kEasePi = std::numbers::pi_v<float>;

// Only NaN means unset; zero and negative values are used as given.
inline float easeParamOr(float value, float fallback) {
    return std::isnan(value) ? fallback : value;
}

// Four parabolas of equal steepness that meet at 1. The second is centred on 1.5 / 2.75 with its
// low point at 0.75; at its edges, 0.5 / 2.75 away, the square term adds 0.25 and brings it back
// to 1.
inline float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The classic amplitude/period elastic; an amplitude below 1 would not reach the end value.
inline float inElastic(float t, float amplitude, float period) {
    // The ends are returned exactly, because the formula leaves a small remainder at t = 0, where
    // its factor is still 2^-10.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float a = std::max(amplitude, 1.0f);
    // Phase shift that makes the sine equal -1 / a at u = 0, so the curve arrives at 1 whatever
    // the amplitude. With a = 1 it is a quarter period: 0.075 for 0.3.
    const float s = period / (2.0f * kEasePi) * std::asin(1.0f / a);
    const float u = t - 1.0f;
    return -(a * std::exp2(10.0f * u) * std::sin((u - s) * 2.0f * kEasePi / period));
}

// Dips below 0 before rising: with overshoot 1.70158, t = 0.5 gives about -0.088. At t = 1 the
// overshoot cancels out and leaves 1.
inline float inBack(float t, float overshoot) {
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}

// The first half runs `in` at double speed, the second half mirrors it. Written without a branch on
// t < 0.5: tweens sit on either side at random, and a mispredicted jump costs more than the curve.
template <typename In>
inline float inOut(float t, In in) {
    const float s = t - 0.5f;
    // With inQuad, t = 0.25 gives in(0.5) = 0.25 and half = 0.125, so the result is 0.125; t =
    // 0.75 has the same half and gives 0.875.
    const float half = in(1.0f - 2.0f * std::fabs(s)) * 0.5f;
    return 0.5f + std::copysign(0.5f - half, s);
}

inline float power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// Triangle wave over 2n - 1 legs: start -> end -> start ... -> end.
inline float flashWave(float t, float arrivals) {
    if (t >= 1.0f) return 1.0f;
    // Rounded to a whole count of at least 1, because only an odd number of legs ends on the end
    // value. Two arrivals make 3 legs: t = 0.4 gives x = 1.2, the falling leg, and 0.8.
    const int n = std::max(1, static_cast<int>(std::lround(arrivals)));
    const float legs = static_cast<float>(2 * n - 1);
    const float x = t * legs;
    const float leg = std::floor(x);
    const float s = x - leg;
    return static_cast<int>(leg) % 2 == 0 ? s : 1.0f - s;
}

inline float inQuad(float t) {
    return t * t;
}
inline float inCubic(float t) {
    return t * t * t;
}
inline float inQuart(float t) {
    return power(t, 4);
}
inline float inQuint(float t) {
    return power(t, 5);
}
inline float inSine(float t) {
    return 1.0f - std::cos(t * kEasePi * 0.5f);
}
// The power alone would start at 2^-10, not at 0.
inline float inExpo(float t) {
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
inline float inCirc(float t) {
    // The max keeps the square root from a negative argument when t lies slightly above 1.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
inline float inBounce(float t) {
    return 1.0f - outBounce(1.0f - t);
}

// Turns a curve around in both time and value, so a slow start becomes a slow end.
template <typename In>
inline float out(float t, In in) {
    return 1.0f - in(1.0f - t);
}

// Shape parameters are read only by the curves that have them.
[[gnu::always_inline]] inline float easeCurve(Ease ease, float t, const EaseParams& params) {
    // Lambdas, so a default is worked out only in the case that asks for it. Amplitude serves
    // three meanings, each with its own fallback.
    const auto overshoot = [&] { return easeParamOr(params.amplitude, 1.70158f); };
    const auto amplitude = [&] { return easeParamOr(params.amplitude, 1.0f); };
    const auto period = [&] { return easeParamOr(params.period, 0.3f); };
    const auto arrivals = [&] { return easeParamOr(params.amplitude, 2.0f); };
    const auto elastic = [&](float u) { return inElastic(u, amplitude(), period()); };
    // Unset has become kDefaultEase before the switch, so its own label is not reached.
    switch (ease == Ease::Unset ? kDefaultEase : ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            // Equal to out(t, inSine), since cos((1 - t) * pi / 2) is sin(t * pi / 2).
            return std::sin(t * kEasePi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kEasePi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return inQuad(t);
        case Ease::OutQuad:
            return out(t, inQuad);
        case Ease::InOutQuad:
            return inOut(t, inQuad);
        case Ease::InCubic:
            return inCubic(t);
        case Ease::OutCubic:
            return out(t, inCubic);
        case Ease::InOutCubic:
            return inOut(t, inCubic);
        case Ease::InQuart:
            return inQuart(t);
        case Ease::OutQuart:
            return out(t, inQuart);
        case Ease::InOutQuart:
            return inOut(t, inQuart);
        case Ease::InQuint:
            return inQuint(t);
        case Ease::OutQuint:
            return out(t, inQuint);
        case Ease::InOutQuint:
            return inOut(t, inQuint);
        case Ease::InExpo:
            return t >= 1.0f ? 1.0f : inExpo(t);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : out(t, inExpo);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return inOut(t, inExpo);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return out(t, inCirc);
        case Ease::InOutCirc:
            return inOut(t, inCirc);
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return out(t, elastic);
        case Ease::InOutElastic:
            return inOut(t, elastic);
        case Ease::InBack:
            return inBack(t, overshoot());
        case Ease::OutBack:
            return 1.0f - inBack(1.0f - t, overshoot());
        case Ease::InOutBack: {
            // inOut halves the dip, so the overshoot is raised to match: 1.70158 becomes about
            // 2.595, whose dip of 0.2 is halved to the 0.1 that InBack has.
            const float s = overshoot() * 1.525f;
            return inOut(t, [s](float u) { return inBack(u, s); });
        }
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(t, inBounce);
        case Ease::Flash:
            return flashWave(t, arrivals());
        case Ease::InFlash:
            // The easing bends time before the wave sees it, so the number of legs stays the same
            // and only their lengths change.
            return flashWave(inQuad(t), arrivals());
        case Ease::OutFlash:
            return flashWave(out(t, inQuad), arrivals());
        case Ease::InOutFlash:
            return flashWave(inOut(t, inQuad), arrivals());
    }
    // Reached for a value that is no enumerator; progress is then linear.
    return t;
}

}  // namespace engine::detail
