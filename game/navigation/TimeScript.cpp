#include "game/navigation/TimeScript.h"

#include "engine/core/SceneObject.h"
#include "game/navigation/CountdownText.h"
#include "game/state/GameplayControl.h"

#include <cmath>

void TimeScript::describe(engine::TypeBuilder<TimeScript>& t) {
    t.name("TimeScript")
        .inherits<LevelCountdown>()
        .field("TimerVal", &TimeScript::TimerVal)
        .field("TimerText", &TimeScript::TimerText)
        .field("mm_ss", &TimeScript::mm_ss)
        .field("Stop", &TimeScript::Stop)
        .op("startTimer", &TimeScript::startTimer);
}

void TimeScript::onStart() {
    show(CountdownText::plain(TimerVal));
}

void TimeScript::onActivate() {
    startTimer();
}

void TimeScript::startTimer() {
    startSequence(TimeCounter());
}

// Runs while Stop holds too. Every frame after the time is out asks again: the controller keeps
// only the level's first outcome, so asking after it changes nothing.
void TimeScript::onFrame() {
    if (TimerVal > 0.0f) return;
    if (auto* controller = getComponent<GameplayControl>()) controller->level_fail_dailoug();
}

engine::Task TimeScript::TimeCounter() {
    for (;;) {
        co_await engine::wait::seconds(1.0);
        countOneSecond();
    }
}

void TimeScript::countOneSecond() {
    if (!Stop) TimerVal -= 1.0f;
    if (mm_ss) {
        minutes = std::floor(TimerVal / 60.0f);
        seconds = std::fmod(TimerVal, 60.0f);  // keeps the sign of TimerVal
        if (!Stop) show(CountdownText::minutesSeconds(minutes, seconds));
    } else if (!Stop) {
        show(CountdownText::plain(TimerVal));
    }
}

// After the outcome the label keeps the time that was left then, while the count goes on.
void TimeScript::show(const std::string& text) {
    if (!TimerText || levelEnded()) return;
    TimerText->setText(text);
}

bool TimeScript::levelEnded() const {
    const auto* controller = getComponent<GameplayControl>();
    return controller && controller->levelEnded();
}
