// The controller's plain helpers at the edges of their ranges, where a scene test is awkward.
#include "game/gameplay/LevelOutcome.h"
#include "game/gameplay/ShipLivery.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct SumCase {
    std::int32_t a, b, sum;
};

class SaturatingSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(SaturatingSum, StopsAtTheEndsOfTheRange) {
    EXPECT_EQ(LevelOutcome::saturatingSum(GetParam().a, GetParam().b), GetParam().sum);
}

// Both ends are met exactly and overshot: kMax - 1 plus 1 lands on kMax, while kMax - 10 plus 500
// would pass it by 490 and is held there. kMin + 1 with -500 does the same at the other end, 499
// too low. A plain signed addition would overflow there, which C++ leaves undefined.
INSTANTIATE_TEST_SUITE_P(Sums, SaturatingSum,
                         ::testing::Values(SumCase{3, 500, 503}, SumCase{-600, 500, -100},
                                           SumCase{kMax - 1, 1, kMax}, SumCase{kMax, 1, kMax},
                                           SumCase{kMax - 10, 500, kMax}, SumCase{kMin, -1, kMin},
                                           SumCase{kMin + 1, -500, kMin}));

struct LiveryCase {
    std::int32_t stored;
    std::size_t liveries;
    // Index of the livery to use, or empty when the stored number names none.
    std::optional<std::size_t> chosen;
};

class StoredLivery : public ::testing::TestWithParam<LiveryCase> {};

TEST_P(StoredLivery, IsTakenOnlyWhenTheModeHasIt) {
    EXPECT_EQ(ShipLivery::stored(GetParam().stored, GetParam().liveries), GetParam().chosen);
}

// Valid numbers run from 0 to liveries - 1, so of three liveries 2 is taken and 3 refused. With
// none at all even 0 is refused.
INSTANTIATE_TEST_SUITE_P(Liveries, StoredLivery,
                         ::testing::Values(LiveryCase{0, 3, 0u}, LiveryCase{2, 3, 2u},
                                           LiveryCase{3, 3, std::nullopt}, LiveryCase{-1, 3, std::nullopt},
                                           LiveryCase{kMin, 3, std::nullopt},
                                           LiveryCase{0, 0, std::nullopt}));

}  // namespace
