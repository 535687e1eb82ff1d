// The route follower walks a level's driving line: which point it aims at, when it moves on, and
// how long it holds at a point that waits or at the end.
#include "app/autopilot/RouteFollower.h"

#include <gtest/gtest.h>

#include <vector>

using autopilot::Aim;
using autopilot::RouteFollower;

namespace {

// Speeds are in km/h, and 0 means the point sets no cap, so the route's cruise speed applies; the
// wait is in seconds. Height stays 0, which keeps every distance below to x and z.
RouteWaypoint point(float x, float z, float speed = 0.0f, bool reverse = false, float wait = 0.0f) {
    RouteWaypoint w;
    w.position = {x, 0.0f, z};
    w.speed = speed;
    w.reverse = reverse;
    w.wait = wait;
    return w;
}

// A line north, a corner east, and a bay to back into at the end.
std::vector<RouteWaypoint> line() {
    // The tests rely on these indices: 0 is a plain corner, 1 carries the 18 km/h cap, 2 waits two
    // seconds, 3 is reversed into and ends the route. Reordering the points breaks their expected
    // values.
    return {point(0, 20), point(20, 20, 18.0f), point(20, 40, 0.0f, false, 2.0f), point(30, 40, 0.0f, true)};
}

}  // namespace

TEST(RouteFollower, MovesOnWhenAPointIsReachedOrPassed) {
    struct Case {
        const char* what;
        glm::vec3 at;
        std::size_t aimedAt;  // index of the point aimed at afterwards
    };
    // The last two cases tell two rules apart. (0.5, 17) is about 3.04 m from the point, near
    // enough to count as reached. (6, 21) is about 6.08 m away, farther than the 6 m of the case
    // that stays on the point, so only having gone past z = 20 can move the aim on.
    const Case cases[] = {
        {"at the start, the first point", {0, 0, 0}, 0},
        {"short of the first point", {0, 0, 14}, 0},
        {"within reach of the first point", {0.5f, 0, 17}, 1},
        {"beside it but past it along the leg", {6, 0, 21}, 1},
    };
    for (const Case& c : cases) {
        RouteFollower route;
        route.start(line(), 30.0f, {0, 0, 0});
        const Aim aim = route.aim(c.at, 0.0, false);
        EXPECT_EQ(route.index(), c.aimedAt) << c.what;
        EXPECT_EQ(aim.point, line()[c.aimedAt].position) << c.what;
    }
}

TEST(RouteFollower, SpeedCapsReverseAndStopsComeFromThePointAhead) {
    RouteFollower route;
    route.start(line(), 36.0f, {0, 0, 0});
    Aim aim = route.aim({0, 0, 0}, 0.0, false);
    EXPECT_FLOAT_EQ(aim.speed, 10.0f) << "no cap: the cruise speed, 36 km/h";
    EXPECT_FALSE(aim.stop);
    EXPECT_LT(aim.cornerSpeed, aim.speed) << "a right-angle corner at the first point is taken slower";
    aim = route.aim({0, 0, 19}, 1.0, false);
    EXPECT_FLOAT_EQ(aim.speed, 5.0f) << "18 km/h to the second point";
    aim = route.aim({20, 0, 19}, 2.0, false);
    EXPECT_TRUE(aim.stop) << "the third point waits";
    // This call starts the two-second wait at 3.0; the next comes 2.5 s later, so the wait is over
    // and the aim is the bay.
    aim = route.aim({20, 0, 39.5f}, 3.0, false);
    aim = route.aim({20, 0, 39.5f}, 5.5, false);
    EXPECT_TRUE(aim.reverse) << "the last point is backed into";
    EXPECT_TRUE(aim.stop) << "and is the end";
}

TEST(RouteFollower, AWaitHoldsThatLongAndTheEndHoldsUntilTheTargetMovesOn) {
    RouteFollower route;
    route.start(line(), 30.0f, {0, 0, 0});
    route.aim({0, 0, 19}, 0.0, false);
    route.aim({20, 0, 19}, 0.0, false);
    // Had the wait begun here at 9.0, it would be over by 11.0 and the index check at 11.9 would
    // fail; it must count from 10.0.
    route.aim({20, 0, 40}, 9.0, false, false);
    EXPECT_FALSE(route.holding()) << "there but still rolling: the wait has not begun";
    route.aim({20, 0, 40}, 10.0, false);
    EXPECT_TRUE(route.holding());
    EXPECT_EQ(route.index(), 2u);
    route.aim({20, 0, 40}, 11.9, false);
    EXPECT_EQ(route.index(), 2u) << "1.9 s of a 2 s wait";
    route.aim({20, 0, 40}, 12.1, false);
    EXPECT_EQ(route.index(), 3u) << "waited: on to the bay";
    EXPECT_FALSE(route.holding());
    route.aim({29.5f, 0, 40}, 13.0, false);
    route.aim({29.5f, 0, 40}, 60.0, false);
    EXPECT_TRUE(route.holding()) << "at the end, held however long the zone takes";
    EXPECT_FALSE(route.done());
    route.aim({29.5f, 0, 40}, 61.0, true);
    EXPECT_TRUE(route.done()) << "the target moved on";
    EXPECT_FALSE(route.following());
}

TEST(RouteFollower, AStopIsReachedOnlyNearItNotByPassingIt) {
    RouteFollower route;
    route.start({point(0, 10)}, 30.0f, {0, 0, 0});
    route.aim({3, 0, 14}, 0.0, false);
    EXPECT_FALSE(route.holding()) << "past it to the side is not at it";
    route.aim({0.5f, 0, 10.5f}, 1.0, false);
    EXPECT_TRUE(route.holding());
}

TEST(RouteFollower, WithoutPointsItFollowsNothing) {
    RouteFollower route;
    route.start({}, 30.0f, {0, 0, 0});
    EXPECT_FALSE(route.following());
    EXPECT_FALSE(route.done());
}

TEST(RouteFollower, RejoinsAtThePointNearestWhereTheVehicleWasPutBack) {
    RouteFollower route;
    route.start(line(), 30.0f, {0, 0, 0});
    route.aim({0, 0, 19}, 0.0, false);
    route.aim({20, 0, 19}, 0.0, false);
    ASSERT_EQ(route.index(), 2u);
    route.rejoin({19, 0, 21});
    EXPECT_EQ(route.index(), 1u) << "put back beside the second point: from there again";
    // The limit is the present index, which the first rejoin lowered to 1. The last point is 0 m
    // away and the third 10 m, yet only the first two compete, at about 36.1 m and 22.4 m.
    route.rejoin({30, 0, 40});
    EXPECT_EQ(route.index(), 1u) << "never ahead of where it had got to";
    route.rejoin({0, 0, -5});
    EXPECT_EQ(route.index(), 0u);
}
