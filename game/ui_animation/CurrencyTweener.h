/*
 * Declares a coin effect that is configured through its public fields and triggered by
 * AddCurrency, while the flight itself is a private coroutine over the shared coin list.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

// Coins that pop out on the completion panel and fly to the XP counter.
class CurrencyTweener : public engine::Component {
public:
    engine::Ref<engine::RectTransform> targetTransform;
    engine::Ref<engine::SceneObject> currencyTemplate;
    // Coins made by each AddCurrency call; the default of 0 makes none.
    std::int32_t currencyAmount = 0;
    // Grows with each AddCurrency call and is emptied on activation.
    std::vector<engine::Ref<engine::SceneObject>> currencyPool;

    static constexpr double kWaitBeforeFlight = 1.0;
    static constexpr float kShortestFlight = 0.25f;
    static constexpr float kLongestFlight = 0.5f;

    static void describe(engine::TypeBuilder<CurrencyTweener>& t);

    void onActivate() override;
    void AddCurrency();

private:
    engine::Task FlyAway();
};
