/*
 * Spawns a batch of coins under its own object and, after a real-time wait, sends them one per
 * frame towards the target. AddCurrency appends to currencyPool and starts FlyAway, which walks
 * that same list. A second batch without a new activation therefore includes the earlier coins in
 * its flight as well.
 */
#include "game/ui_animation/CurrencyTweener.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/ui_animation/Tweens.h"

void CurrencyTweener::describe(engine::TypeBuilder<CurrencyTweener>& t) {
    t.name("CurrencyTweener")
        .field("targetTransform", &CurrencyTweener::targetTransform)
        .field("currencyTemplate", &CurrencyTweener::currencyTemplate)
        .field("currencyAmount", &CurrencyTweener::currencyAmount)
        .field("currencyPool", &CurrencyTweener::currencyPool)
        .op("AddCurrency", &CurrencyTweener::AddCurrency);
}

// Earlier coins stay in the scene; only the list forgets them.
void CurrencyTweener::onActivate() {
    currencyPool.clear();
}

void CurrencyTweener::AddCurrency() {
    // An amount of zero or less creates no coins, but the flight sequence still starts.
    for (std::int32_t i = 0; i < currencyAmount; ++i)
        currencyPool.emplace_back(scene().instantiate(*currencyTemplate, &object()));
    // This reading serves the log line only; FlyAway reads the target again for each coin, so
    // later coins follow a target that has moved.
    const glm::vec2 target = targetTransform->anchoredPosition();
    log().info("currency target {} {}", target.x, target.y);
    startSequence(FlyAway());
}

engine::Task CurrencyTweener::FlyAway() {
    co_await engine::wait::realSeconds(kWaitBeforeFlight);
    engine::Canvas* canvas = object().getComponentInParent<engine::Canvas>();
    for (const engine::Ref<engine::SceneObject>& coin : currencyPool) {
        // An empty reference is passed over without using up a frame.
        if (!coin) continue;
        glm::vec2 point = targetTransform->anchoredPosition();
        if (canvas) point = canvas->snapToPixel(point);
        // Each coin draws its own duration between 0.25 and 0.5 s, so coins launched a frame apart
        // do not land in an even row.
        const float flight = engine().random().range(kShortestFlight, kLongestFlight);
        ui_animation::tweens(*this).move(*coin, {point.x, point.y, 0.0f}, flight).play();
        co_await engine::wait::nextFrame();
    }
    co_await engine::wait::nextFrame();
}
