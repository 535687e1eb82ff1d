/*
 * Checks that CurrencyTweener copies a template coin into a pool under its panel, waits, and then
 * sends the pooled coins towards a target. AddCurrency() starts each round, and the tests watch
 * the pool, the panel's children and the number of running tweens.
 */
#include "game/ui_animation/CurrencyTweener.h"
#include "tests/game/ui_animation/UiAnimationWorld.h"

using ui_animation_test::UiAnimationWorld;

namespace {

struct Coins : UiAnimationWorld {
    engine::SceneObject& panel = element("Complete");
    engine::SceneObject& coin = element("Coin", {0.0f, -100.0f});
    engine::SceneObject& counter = element("Counter", {300.0f, 200.0f});
    CurrencyTweener& coins = panel.addComponent<CurrencyTweener>();

    Coins() {
        coin.setActive(true);
        counter.setActive(true);
        coins.currencyTemplate = coin;
        coins.targetTransform = rectOf(counter);
        coins.currencyAmount = 3;
        panel.setActive(true);
    }
    // Counts pool coins more than one unit from the template in canvas space, so a coin that has
    // already landed counts too. Empty references are skipped before they are followed.
    int flying() const {
        int n = 0;
        for (const auto& c : coins.currencyPool)
            if (c && glm::distance(rectOf(*c).positionInCanvas(), rectOf(coin).positionInCanvas()) > 1.0f)
                ++n;
        return n;
    }
};

TEST_F(Coins, CoinsWaitASecondOfRealTimeThenFlyOneAFrameToTheTarget) {
    pause();
    coins.AddCurrency();
    ASSERT_EQ(coins.currencyPool.size(), 3u);
    EXPECT_EQ(panel.childCount(), 3u);
    seconds(0.95);
    EXPECT_EQ(flying(), 0);
    // The total is now 1.05 s: past the 1 s wait, with a few frames left for three starts.
    seconds(0.1);
    EXPECT_EQ(tweens.activeTweens(), 3u) << "one flight a frame, started in real time";
    EXPECT_EQ(flying(), 0) << "the flights themselves run in game time";
}

TEST_F(Coins, ASecondCallMovesEveryCoinOfThePoolAgain) {
    coins.AddCurrency();
    seconds(1.5);
    EXPECT_EQ(flying(), 3);
    coins.AddCurrency();
    // The second call appends three coins to the first three instead of replacing them.
    EXPECT_EQ(coins.currencyPool.size(), 6u);
    seconds(1.1);
    EXPECT_EQ(tweens.activeTweens(), 6u) << "the earlier coins fly again";
}

TEST_F(Coins, ReactivationForgetsThePoolButKeepsTheCoins) {
    coins.AddCurrency();
    panel.setActive(false);
    panel.setActive(true);
    // Only the list is emptied. The three coin objects remain children of the panel.
    EXPECT_TRUE(coins.currencyPool.empty());
    EXPECT_EQ(panel.childCount(), 3u);
}

TEST_F(Coins, NoAmountMakesNoCoinsAndOnlyWaits) {
    coins.currencyAmount = 0;
    coins.AddCurrency();
    seconds(1.5);
    EXPECT_EQ(panel.childCount(), 0u);
    EXPECT_EQ(tweens.activeTweens(), 0u);
}

}  // namespace
