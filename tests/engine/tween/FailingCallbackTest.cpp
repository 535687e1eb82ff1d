/*
 * Plants a throwing callable in one of six places of the tween system and checks that the damage
 * stays there. makeFailing sets it up, engine.frame drives it until it throws, and the engine's
 * log must then hold exactly one line naming the place. One healthy tween started before the
 * failure and one started after it must both run to their ends and complete once.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Where the failing game code sits; each makes its tween or sequence at time 0, due to fail by 0.5 s.
enum class Site { OnStart, OnComplete, SequenceCallback, SequenceOnComplete, Setter, Getter };

struct FailCase {
    const char* name;
    Site site;
    const char* logged;  // what the one log line names
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter by name. It
// has to stay in the same namespace as FailCase.
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingTweenCallback : public ::testing::TestWithParam<FailCase> {
protected:
    engine::Engine engine;
    // Declared after engine, because members are initialised in order and install needs the
    // finished engine.
    engine::TweenSystem& tweens = engine::TweenSystem::install(engine);

    // Counts frames, not seconds: ten frames of 0.05 s are half a second.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(0.05);
    }

    void makeFailing(Site site) {
        // Shared by the four callback sites. The setter and getter throw texts of their own, so a
        // log line shows which kind of code broke.
        auto fail = [] { throw std::runtime_error("callback broke"); };
        switch (site) {
            case Site::OnStart:
                tweens.floatTo(&scratch_, 1.0f, 0.2f).onStart(fail);
                break;
            case Site::OnComplete:
                tweens.floatTo(&scratch_, 1.0f, 0.2f).onComplete(fail);
                break;
            case Site::SequenceCallback:
                tweens.sequence().appendInterval(0.2f).appendCallback(fail);
                break;
            case Site::SequenceOnComplete:
                tweens.sequence().appendInterval(0.2f).onComplete(fail);
                break;
            case Site::Setter:
                tweens.floatTo([] { return 0.0f; },
                               [thrown = false](float v) mutable {
                                   // Lets the first part of the run pass and throws once the value
                                   // has reached 0.5, so the failure hits a tween already under
                                   // way. The flag allows one throw only, so the single log line
                                   // does not depend on whether the setter is called again.
                                   if (v < 0.5f || thrown) return;
                                   thrown = true;
                                   throw std::runtime_error("setter broke");
                               },
                               1.0f, 0.2f);
                break;
            case Site::Getter:
                // The return type has to be written out, because a body that only throws would be
                // deduced as void. The empty setter leaves the getter as the sole source of
                // failure.
                tweens.floatTo([]() -> float { throw std::runtime_error("getter broke"); }, [](float) {},
                               1.0f, 0.2f);
                break;
        }
    }

private:
    // Only a target for tweens whose callbacks matter; its value is not checked.
    float scratch_ = 0.0f;
};

TEST_P(FailingTweenCallback, EndsThatCallbackAloneAndEveryOtherTweenRunsOn) {
    float before = 0.0f;
    int beforeDone = 0;
    // Runs for 1 s, so it stands halfway at the first check and finishes with the twentieth frame.
    // It was created ahead of the failing one and must not be dragged down with it.
    tweens.floatTo(&before, 1.0f, 1.0f).setEase(engine::Ease::Linear).onComplete([&] { ++beforeDone; });
    makeFailing(GetParam().site);
    run(10);  // 0.5 s: the failure has happened
    EXPECT_NEAR(before, 0.5f, 1e-3f) << "a tween running beside the failing one went on";
    EXPECT_EQ(engine.log().count(GetParam().logged), 1u) << "one line names what failed";

    float later = 0.0f;
    int laterDone = 0;
    // Needs only five of the ten frames that follow, and shows that the system still accepts and
    // runs new tweens.
    tweens.floatTo(&later, 1.0f, 0.25f).setEase(engine::Ease::Linear).onComplete([&] { ++laterDone; });
    run(10);
    EXPECT_FLOAT_EQ(before, 1.0f);
    EXPECT_EQ(beforeDone, 1);
    EXPECT_FLOAT_EQ(later, 1.0f) << "a tween made after the failure runs";
    EXPECT_EQ(laterDone, 1);
}

// Every expected line joins the place that failed to the text of the exception, so both have to
// reach the log.
INSTANTIATE_TEST_SUITE_P(
    Tween, FailingTweenCallback,
    ::testing::Values(FailCase{"OnStart", Site::OnStart, "tween onStart ended by an error: callback broke"},
                      FailCase{"OnComplete", Site::OnComplete,
                               "tween onComplete ended by an error: callback broke"},
                      FailCase{"SequenceCallback", Site::SequenceCallback,
                               "sequence callback ended by an error: callback broke"},
                      FailCase{"SequenceOnComplete", Site::SequenceOnComplete,
                               "sequence onComplete ended by an error: callback broke"},
                      FailCase{"Setter", Site::Setter, "tween setter ended by an error: setter broke"},
                      FailCase{"Getter", Site::Getter, "tween getter ended by an error: getter broke"}),
    [](const ::testing::TestParamInfo<FailCase>& p) { return std::string(p.param.name); });

}  // namespace
