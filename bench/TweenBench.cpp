// Our tween system against tweeny on the same job: 10,000 endless float tweens with InOutQuad and
// durations from 0.5 to 1.5 s, 600 frames at 60 Hz a round.
//
//   portside-bench tweens [--rounds N] [--quick]
//
// The two take turns in blocks of frames within each round, so a busy machine slows both alike;
// the headline is the median of the per-block ratios. Tweeny has no loops: its driver carries the
// overshoot past the end into the next loop, as our Restart loop does, and the bench refuses to
// report unless both hold the same values (within 1e-4) at the end of every round.
#include "Benchmarks.h"
#include "Headline.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

#include <tweeny/tweeny.h>
#include <cstdint>  // tweeny's header needs it first with g++ 12

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTweens = 10000;
constexpr int kFrames = 600;
constexpr int kBlockFrames = 20;
constexpr int kDefaultRounds = 20;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kTolerance = 1e-4f;
// Tweeny keeps a duration in 16-bit ticks and rounds the progress down to whole ticks; the most it
// holds keeps that rounding (1.5e-5) below the tolerance without changing its work.
constexpr std::uint16_t kTweenyTicks = 65535;

float durationOf(int i) {
    return 0.5f + 0.001f * static_cast<float>(i % 1000);
}

double secondsOf(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

class Ours {
public:
    Ours() : values_(kTweens, 0.0f), tweens_(engine_) {
        for (int i = 0; i < kTweens; ++i)
            tweens_.floatTo(&values_[static_cast<std::size_t>(i)], 1.0f, durationOf(i))
                .setEase(engine::Ease::InOutQuad)
                .setLoops(-1);
    }
    double frames(int n) {
        const auto start = Clock::now();
        for (int f = 0; f < n; ++f) tweens_.update(kFrameSeconds, kFrameSeconds);
        return secondsOf(Clock::now() - start);
    }
    const std::vector<float>& values() const { return values_; }

private:
    std::vector<float> values_;
    engine::Engine engine_;
    engine::TweenSystem tweens_;
};

class Tweeny {
public:
    Tweeny() : values_(kTweens, 0.0f) {
        tweens_.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            tweens_.push_back(
                tweeny::from(0.0f).to(1.0f).during(kTweenyTicks).via(tweeny::easing::quadraticInOut));
            steps_.push_back(kFrameSeconds / durationOf(i));
        }
    }
    double frames(int n) {
        const auto start = Clock::now();
        for (int f = 0; f < n; ++f) {
            for (std::size_t i = 0; i < tweens_.size(); ++i) {
                float p = tweens_[i].progress() + steps_[i];
                if (p >= 1.0f) p -= 1.0f;  // seek() clamps at the end, so the loop is ours to keep
                values_[i] = tweens_[i].seek(p);
            }
        }
        return secondsOf(Clock::now() - start);
    }
    const std::vector<float>& values() const { return values_; }

private:
    std::vector<tweeny::tween<float>> tweens_;
    std::vector<float> steps_;
    std::vector<float> values_;
};

struct Samples {
    std::vector<double> ratios;
    std::vector<double> ours;  // seconds per block
    std::vector<double> theirs;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A loop's end and the next one's start are the same moment, so at the seam one side may read 1
// and the other 0.
bool sameLoopPoint(float a, float b) {
    return std::fabs(a - b) <= kTolerance ||
           (std::min(a, b) <= kTolerance && std::max(a, b) >= 1.0f - kTolerance);
}

// Tweens whose values differ by more than the tolerance.
int mismatches(const Ours& ours, const Tweeny& theirs) {
    int count = 0;
    for (std::size_t i = 0; i < ours.values().size(); ++i)
        if (!sameLoopPoint(ours.values()[i], theirs.values()[i])) ++count;
    return count;
}

// One round: fresh tweens on both sides, 600 frames in alternating blocks (who goes first
// alternates too). False when the two disagree at the end.
bool runRound(Samples& samples) {
    Ours ours;
    Tweeny theirs;
    for (int done = 0, block = 0; done < kFrames; done += kBlockFrames, ++block) {
        double o, t;
        if (block % 2 == 0) {
            o = ours.frames(kBlockFrames);
            t = theirs.frames(kBlockFrames);
        } else {
            t = theirs.frames(kBlockFrames);
            o = ours.frames(kBlockFrames);
        }
        samples.ours.push_back(o);
        samples.theirs.push_back(t);
        samples.ratios.push_back(o / t);
    }
    if (const int wrong = mismatches(ours, theirs); wrong > 0) {
        std::fprintf(stderr, "tweens: %d of %d values differ from tweeny's by more than %g after %d frames\n",
                     wrong, kTweens, static_cast<double>(kTolerance), kFrames);
        return false;
    }
    return true;
}

int roundsFrom(int argc, char** argv) {
    if (quickMode(argc, argv)) return 1;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--rounds") return std::max(1, std::atoi(argv[i + 1]));
    return kDefaultRounds;
}

}  // namespace

int runTweenBench(int argc, char** argv) {
    const int rounds = roundsFrom(argc, argv);
    Samples samples;
    for (int r = 0; r < rounds; ++r)
        if (!runRound(samples)) return 1;
    const double perTween = 1e9 / (static_cast<double>(kTweens) * kBlockFrames);
    std::printf("tweens: %d endless InOutQuad floats, %d rounds of %d frames in blocks of %d\n", kTweens,
                rounds, kFrames, kBlockFrames);
    std::printf("ours: %.2f ns/tween, tweeny: %.2f ns/tween (block medians)\n",
                median(samples.ours) * perTween, median(samples.theirs) * perTween);
    return printFigure("tweens", "ours/tweeny", median(samples.ratios));
}
