#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float paramOr(float value, float fallback) { return std::isnan(value) ? fallback : value; }

float outBounce(float t) {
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
float inElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float a = std::max(amplitude, 1.0f);
    const float s = period / (2.0f * kPi) * std::asin(1.0f / a);
    const float u = t - 1.0f;
    return -(a * std::exp2(10.0f * u) * std::sin((u - s) * 2.0f * kPi / period));
}

float inBack(float t, float overshoot) { return t * t * ((overshoot + 1.0f) * t - overshoot); }

float inOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// Triangle wave over 2n - 1 legs: start -> end -> start ... -> end.
float flashWave(float t, float arrivals) {
    if (t >= 1.0f) return 1.0f;
    const int n = std::max(1, static_cast<int>(std::lround(arrivals)));
    const float legs = static_cast<float>(2 * n - 1);
    const float x = t * legs;
    const float leg = std::floor(x);
    const float s = x - leg;
    return static_cast<int>(leg) % 2 == 0 ? s : 1.0f - s;
}

float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return power(t, 4); }
float inQuint(float t) { return power(t, 5); }
float inSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float inExpo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
float inCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float inBounce(float t) { return 1.0f - outBounce(1.0f - t); }

float out(float t, float (*in)(float)) { return 1.0f - in(1.0f - t); }

}  // namespace

float evaluateEase(Ease ease, float t, const EaseParams& params) {
    if (ease == Ease::Unset) ease = kDefaultEase;
    // Shape parameters are read only by the curves that have them; this runs for every tween
    // every frame.
    const auto overshoot = [&] { return paramOr(params.amplitude, 1.70158f); };
    const auto amplitude = [&] { return paramOr(params.amplitude, 1.0f); };
    const auto period = [&] { return paramOr(params.period, 0.3f); };
    const auto arrivals = [&] { return paramOr(params.amplitude, 2.0f); };
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return inSine(t);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return inQuad(t);
        case Ease::OutQuad: return out(t, inQuad);
        case Ease::InOutQuad: return inOut(t, inQuad);
        case Ease::InCubic: return inCubic(t);
        case Ease::OutCubic: return out(t, inCubic);
        case Ease::InOutCubic: return inOut(t, inCubic);
        case Ease::InQuart: return inQuart(t);
        case Ease::OutQuart: return out(t, inQuart);
        case Ease::InOutQuart: return inOut(t, inQuart);
        case Ease::InQuint: return inQuint(t);
        case Ease::OutQuint: return out(t, inQuint);
        case Ease::InOutQuint: return inOut(t, inQuint);
        case Ease::InExpo: return t >= 1.0f ? 1.0f : inExpo(t);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : out(t, inExpo);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return inOut(t, inExpo);
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return out(t, inCirc);
        case Ease::InOutCirc: return inOut(t, inCirc);
        case Ease::InElastic: return inElastic(t, amplitude(), period());
        case Ease::OutElastic: return 1.0f - inElastic(1.0f - t, amplitude(), period());
        case Ease::InOutElastic:
            return t < 0.5f ? inElastic(2.0f * t, amplitude(), period()) * 0.5f
                            : 1.0f - inElastic(2.0f - 2.0f * t, amplitude(), period()) * 0.5f;
        case Ease::InBack: return inBack(t, overshoot());
        case Ease::OutBack: return 1.0f - inBack(1.0f - t, overshoot());
        case Ease::InOutBack: {
            const float s = overshoot() * 1.525f;
            return t < 0.5f ? inBack(2.0f * t, s) * 0.5f : 1.0f - inBack(2.0f - 2.0f * t, s) * 0.5f;
        }
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return inOut(t, inBounce);
        case Ease::Flash: return flashWave(t, arrivals());
        case Ease::InFlash: return flashWave(inQuad(t), arrivals());
        case Ease::OutFlash: return flashWave(out(t, inQuad), arrivals());
        case Ease::InOutFlash: return flashWave(inOut(t, inQuad), arrivals());
    }
    return t;
}

const EnumInfo& easeEnumInfo() {
    static const EnumInfo info = [] {
        EnumInfo e;
        for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i)
            e.values.emplace_back(easeName(static_cast<Ease>(i)), i);
        return e;
    }();
    return info;
}

const char* easeName(Ease ease) {
    static constexpr const char* kNames[] = {
        "Unset",     "Linear",     "InSine",     "OutSine",     "InOutSine",     "InQuad",     "OutQuad",
        "InOutQuad", "InCubic",    "OutCubic",   "InOutCubic",  "InQuart",       "OutQuart",   "InOutQuart",
        "InQuint",   "OutQuint",   "InOutQuint", "InExpo",      "OutExpo",       "InOutExpo",  "InCirc",
        "OutCirc",   "InOutCirc",  "InElastic",  "OutElastic",  "InOutElastic",  "InBack",     "OutBack",
        "InOutBack", "InBounce",   "OutBounce",  "InOutBounce", "Flash",         "InFlash",    "OutFlash",
        "InOutFlash"};
    const auto i = static_cast<std::size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace engine
