// A long session loads the gameplay scene again and again: the heap must not grow with the number of
// loads (the log, the analytics, the headless sound and every scene's leftovers are bounded). The
// suite runs a short form; PORTSIDE_LONG_TESTS=1 compares 300 loads with 3,000.
#include "app/runner/GameSession.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AnalyticsSink.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

bool longMode() {
    const char* value = std::getenv("PORTSIDE_LONG_TESTS");
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

std::size_t heapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The process's peak resident size so far, in KB.
long peakResident() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class LongSession : public ::testing::Test {
protected:
    void SetUp() override {
        options_.contentRoot = PORTSIDE_SOURCE_DIR "/content";
        options_.dataDir =
            std::filesystem::temp_directory_path() / ("portside-long-session-" + std::to_string(::getpid()));
        std::filesystem::remove_all(options_.dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(options_.dataDir); }

    // Loads the gameplay scene until `loads` loads have been made in all, a frame after each.
    void loadUntil(runner::GameSession& session, int loads) {
        for (; loads_ < loads; ++loads_) {
            ASSERT_TRUE(session.engine().scenes().loadNow("Level1"));
            session.frame();
        }
    }

    // The bounded histories at their bounds, so what they keep cannot pass for growth.
    static void fillHistories(runner::GameSession& session) {
        for (std::size_t i = 0; i < engine::Log::kKeptLines; ++i)
            session.engine().log().info("filler {}", i % 10);
        for (std::size_t i = 0; i < 2 * engine::AnalyticsSink::kKeptEvents; ++i)
            session.analytics().record("Filler");
        auto* mixer = session.engine().service<engine::AudioMixer>();
        auto* sound = mixer ? dynamic_cast<engine::NullAudioBackend*>(&mixer->backend()) : nullptr;
        ASSERT_NE(sound, nullptr) << "a headless session plays through the null backend";
        // Voice ids far above the scenes' own, played and stopped as a scene's sounds are.
        for (std::size_t i = 0; i < engine::NullAudioBackend::kKeptCalls; ++i) {
            sound->play(1'000'000'000 + i, {});
            sound->stop(1'000'000'000 + i);
        }
    }

    runner::SessionOptions options_;
    int loads_ = 0;
};

TEST_F(LongSession, TheHeapDoesNotGrowWithTheNumberOfGameplayLoads) {
    // Sanitizers keep freed memory aside on purpose: their heap says nothing about ours.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "heap figures are the sanitizer's under asan";
#endif
    const int early = longMode() ? 300 : 200;
    const int late = longMode() ? 3000 : 500;
    // The short form's 300 loads grow the heap by about 0.7% (caches still settling); the log alone,
    // kept whole, would add 2%.
    const double allowed = longMode() ? 1.05 : 1.012;
    runner::GameSession session(options_);
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;
    loadUntil(session, early);
    // The long form lets the histories fill as a player's session does; the short one is too short
    // for that and fills them first.
    if (!longMode()) {
        ASSERT_NO_FATAL_FAILURE(fillHistories(session));
    }
    const std::size_t before = heapInUse();
    const long peakBefore = peakResident();
    loadUntil(session, late);
    const std::size_t after = heapInUse();
    const long peakAfter = peakResident();
    RecordProperty("heap_after_early_loads", std::to_string(before));
    RecordProperty("heap_after_late_loads", std::to_string(after));
    RecordProperty("peak_kb_after_early_loads", std::to_string(peakBefore));
    RecordProperty("peak_kb_after_late_loads", std::to_string(peakAfter));
    EXPECT_LE(static_cast<double>(after), static_cast<double>(before) * allowed)
        << "heap in use after " << early << " loads: " << before << " bytes, after " << late << ": " << after;
    EXPECT_LE(static_cast<double>(peakAfter), static_cast<double>(peakBefore) * 1.05)
        << "peak resident after " << early << " loads: " << peakBefore << " KB, after " << late << ": "
        << peakAfter;
}

}  // namespace
