// A vehicle that makes no way toward its aim is helped out in turn: backing off twice, then the
// Reset button, then Respawn; way made, a wait, or a new aim start the count afresh.
#include "app/autopilot/Recovery.h"

#include <gtest/gtest.h>

#include <vector>

using autopilot::Recovery;
using Action = Recovery::Action;

namespace {

// Watches a vehicle stuck 30 m from its aim once a second for `seconds`; the actions taken.
std::vector<Action> stuckFor(Recovery& recovery, double from, int seconds, glm::vec3 aim = {0, 0, 0}) {
    std::vector<Action> taken;
    for (int s = 0; s <= seconds; ++s) {
        const Action a = recovery.watch(aim, 30.0f, false, from + s);
        if (a != Action::None) taken.push_back(a);
    }
    return taken;
}

}  // namespace

TEST(Recovery, TriesBackingOffThenResetThenRespawn) {
    Recovery recovery;
    recovery.restart(0.0);
    std::vector<Action> taken = stuckFor(recovery, 0.0, 60);
    ASSERT_GE(taken.size(), 5u);
    taken.resize(5);
    const std::vector<Action> expected = {Action::BackOff, Action::BackOff, Action::Reset, Action::Respawn,
                                          Action::BackOff};
    EXPECT_EQ(taken, expected) << "and round again";
}

TEST(Recovery, WayMadeAWaitOrANewAimIsNoReasonToAct) {
    struct Case {
        const char* what;
        float distanceStep;  // metres closer each second
        bool holding;
        bool newAimEachSecond;
    };
    const Case cases[] = {
        {"closing in on the aim", 1.5f, false, false},
        {"holding still on purpose", 0.0f, true, false},
        {"a new aim every second (a route's points)", 0.0f, false, true},
    };
    for (const Case& c : cases) {
        Recovery recovery;
        recovery.restart(0.0);
        int acted = 0;
        for (int s = 0; s <= 30; ++s) {
            const glm::vec3 aim{c.newAimEachSecond ? 10.0f * static_cast<float>(s) : 0.0f, 0.0f, 0.0f};
            if (recovery.watch(aim, 60.0f - c.distanceStep * static_cast<float>(s), c.holding, s) !=
                Action::None)
                ++acted;
        }
        EXPECT_EQ(acted, 0) << c.what;
    }
}

TEST(Recovery, BacksOffForItsTimeOnly) {
    Recovery recovery;
    recovery.restart(0.0);
    stuckFor(recovery, 0.0, 7);
    EXPECT_TRUE(recovery.backingOff(7.5));
    EXPECT_FALSE(recovery.backingOff(6.0 + Recovery::kBackOffTime + 0.1));
}
