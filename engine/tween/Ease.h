#pragma once

#include "engine/core/ComponentType.h"

#include <cstdint>
#include <limits>

namespace engine {

// The named easing curves. Unset means "the library default" (kDefaultEase).
enum class Ease : std::uint8_t {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Back and forth between start and end, ending on the end value (docs/tweens.md).
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kEaseParamDefault = std::numeric_limits<float>::quiet_NaN();

// Shape parameters; NaN picks the curve's own default.
//   Back:    amplitude = overshoot (1.70158)
//   Elastic: amplitude (1, never below 1) and period (0.3)
//   Flash:   amplitude = number of arrivals at the end value (2); period unused
struct EaseParams {
    float amplitude = kEaseParamDefault;
    float period = kEaseParamDefault;
};

// Eased progress for t in [0, 1]: 0 at t = 0 and 1 at t = 1 for every curve.
float evaluateEase(Ease ease, float t, const EaseParams& params = {});

const char* easeName(Ease ease);
// Names and values for enum fields of scene data.
const EnumInfo& easeEnumInfo();

}  // namespace engine
