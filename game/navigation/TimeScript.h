#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"
#include "game/state/LevelCountdown.h"

#include <string>

// The level countdown: one less each second of game time, shown on a HUD label; the level fails
// the first time it reaches zero or less, so a start with a fraction cannot step over zero.
class TimeScript : public LevelCountdown {
public:
    float TimerVal = 0.0f;
    engine::Ref<engine::Text> TimerText;
    bool mm_ss = false;
    bool Stop = false;
    float minutes = 0.0f;
    float seconds = 0.0f;

    static void describe(engine::TypeBuilder<TimeScript>& t);

    void onStart() override;
    void onActivate() override;
    void onFrame() override;

    void startTimer();

    void setStopped(bool stopped) override { Stop = stopped; }
    void setTimeLeft(float timeLeft) override { TimerVal = timeLeft; }

private:
    engine::Task TimeCounter();
    void countOneSecond();
    void show(const std::string& text);
    bool levelEnded() const;
};
