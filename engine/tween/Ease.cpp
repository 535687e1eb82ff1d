/*
 * Gives the easing curves their callable function, their names and their table for scene data.
 * easeEnumInfo builds its table from easeName, so both depend on the order of the Ease
 * enumerators.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/EaseCurves.h"

#include <iterator>

namespace engine {

float evaluateEase(Ease ease, float t, const EaseParams& params) {
    return detail::easeCurve(ease, t, params);
}

const EnumInfo& easeEnumInfo() {
    static const EnumInfo info = [] {
        EnumInfo e;
        // Relies on InOutFlash being the last enumerator; a curve added after it would be left
        // out.
        for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i)
            e.values.emplace_back(easeName(static_cast<Ease>(i)), i);
        return e;
    }();
    return info;
}

const char* easeName(Ease ease) {
    // Indexed by the enumerator's value, so the order must match Ease exactly. Values past the end
    // give "?".
    static constexpr const char* kNames[] = {
        "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
        "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
        "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
        "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
        "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
        "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};
    const auto i = static_cast<std::size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace engine
