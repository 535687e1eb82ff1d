// Which casters the static shadow map keeps and when it is drawn again. No display needed.

#include "engine/render/ShadowCasterCache.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// The same position goes into the model matrix and into the centre, so the two cannot disagree;
// holds() later finds a caster by that centre.
Surface casterAt(glm::vec3 at) {
    Surface s{};
    s.instance.model = glm::translate(glm::mat4(1.0f), at);
    s.centre = at;
    s.radius = 1.0f;
    s.mesh = PrimitiveMesh::Cube;
    s.castsShadow = true;
    return s;
}

// Compares floats exactly. That works because the expected position and the caster's centre come
// from the same expression, such as Yard::truck(40), with no arithmetic in between.
bool holds(const std::vector<Surface>& list, glm::vec3 at) {
    return std::any_of(list.begin(), list.end(), [&](const Surface& s) { return s.centre == at; });
}

// A yard of standing containers and one truck driving through it, frame after frame.
struct Yard {
    // Containers stand at x = 0, 3, ... 33 and keep their index from frame to frame, with the
    // truck last at index 12. Index 3 is therefore the container at x = 9, which a later test
    // moves or removes.
    std::vector<Surface> casters(int frame) const {
        std::vector<Surface> list;
        for (int i = 0; i < 12; ++i) list.push_back(casterAt({3.0f * i, 0, 0}));
        list.push_back(casterAt(truck(frame)));
        return list;
    }
    // The position depends on the frame number alone, so passing the same number again makes the
    // truck stand still.
    static glm::vec3 truck(int frame) { return {0, 0, 0.1f * frame}; }
};

// Runs `frames` frames with the map holding its view throughout.
void settle(ShadowCasterCache& cache, const Yard& yard, int frames, int from = 0) {
    // The last frame seen is from + frames - 1: after settling 40 frames from 0 the truck was last
    // at frame 39, and frame 40 is its next move.
    for (int f = from; f < from + frames; ++f) cache.split(yard.casters(f), true);
}

TEST(ShadowCasterCache, StandingCastersJoinTheStaticMapOnceAndMovingOnesAreDrawnEachFrame) {
    ShadowCasterCache cache;
    const Yard yard;
    cache.split(yard.casters(0), false);
    EXPECT_TRUE(cache.redraw()) << "a map without its view is drawn";
    EXPECT_EQ(cache.movingCasters().size(), 13u) << "nothing has stood long enough: all drawn on top";
    int redraws = 0, lastStatic = 0;
    // These 39 frames must outlast the settling time; were it longer, no container would join and
    // redraws would stay 0.
    for (int f = 1; f < 40; ++f) {
        cache.split(yard.casters(f), true);
        if (cache.redraw()) {
            ++redraws;
            lastStatic = static_cast<int>(cache.staticCasters().size());
        }
    }
    EXPECT_EQ(redraws, 1) << "the yard joins once, when it has stood still long enough";
    EXPECT_EQ(lastStatic, 12);
    cache.split(yard.casters(40), true);
    EXPECT_FALSE(cache.redraw());
    ASSERT_EQ(cache.movingCasters().size(), 1u) << "only the truck is drawn over the map";
    EXPECT_EQ(cache.movingCasters().front().centre, Yard::truck(40));
}

TEST(ShadowCasterCache, TheStaticMapIsDrawnAgainWhenItCannotBeTrusted) {
    struct Case {
        const char* name;
        bool mapHolds;
        bool moveAContainer;
        bool dropAContainer;
        bool redraw;
    };
    const Case cases[] = {
        {"nothing changed", true, false, false, false},
        {"the map's view moved", false, false, false, true},
        {"a container it holds moved", true, true, false, true},
        {"a container it holds went", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cache for each case, so a redraw caused by one case cannot carry over into the
        // next.
        ShadowCasterCache cache;
        const Yard yard;
        settle(cache, yard, 40);
        std::vector<Surface> now = yard.casters(40);
        // Index 3 stood at (9, 0, 0), so this is a shift of one unit along z.
        if (c.moveAContainer) now[3] = casterAt({9, 0, 1});
        if (c.dropAContainer) now.erase(now.begin() + 3);
        cache.split(now, c.mapHolds);
        EXPECT_EQ(cache.redraw(), c.redraw);
        if (c.redraw) {
            EXPECT_FALSE(holds(cache.staticCasters(), Yard::truck(40))) << "what moves stays out of it";
            EXPECT_TRUE(holds(cache.movingCasters(), Yard::truck(40)));
        }
        if (c.moveAContainer) {
            EXPECT_TRUE(holds(cache.movingCasters(), {9, 0, 1})) << "the moved one is drawn on top";
            EXPECT_FALSE(holds(cache.staticCasters(), {9, 0, 1}));
        }
    }
}

TEST(ShadowCasterCache, AVehicleThatStopsBetweenPhysicsStepsStaysOutOfTheStaticMap) {
    ShadowCasterCache cache;
    const Yard yard;
    settle(cache, yard, 40);
    // Every other frame has no physics step: the truck stands for one frame, then moves on.
    int redraws = 0;
    // Integer division repeats each position: f = 40 and 41 both give truck(20), 42 and 43 give
    // truck(21). The truck thus stands for two frames at a time, too short to count as settled.
    for (int f = 40; f < 100; ++f) {
        cache.split(yard.casters(f / 2), true);
        if (cache.redraw()) ++redraws;
    }
    EXPECT_EQ(redraws, 0);
}

TEST(ShadowCasterCache, AParkedVehicleJoinsTheStaticMapAfterSettling) {
    ShadowCasterCache cache;
    const Yard yard;
    settle(cache, yard, 40);
    bool joined = false;
    // The bound leaves 20 frames beyond the settling time, so the test does not depend on the
    // exact frame of joining, yet still ends if the truck never joins.
    for (unsigned f = 0; f < ShadowCasterCache::kSettleFrames + 20 && !joined; ++f) {
        cache.split(yard.casters(40), true);  // the truck has stopped
        joined = cache.redraw() && holds(cache.staticCasters(), Yard::truck(40));
    }
    EXPECT_TRUE(joined);
    // One more split after the joining redraw: all 13 casters are now in the map, so nothing is
    // left to draw on top.
    cache.split(yard.casters(40), true);
    EXPECT_TRUE(cache.movingCasters().empty());
}

}  // namespace
