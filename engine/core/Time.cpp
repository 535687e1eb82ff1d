/*
 * Turns the real time of each frame into clamped, scaled game time and tells the caller how many
 * fixed steps to run, carrying the remainder over to the next frame.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Time::advance(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    ++frameCount_;
    realTime_ += realSeconds;
    unscaledDeltaTime_ = static_cast<float>(realSeconds);

    const double clamped = std::min(realSeconds, static_cast<double>(maximumDeltaTime_));
    const double scaled = clamped * static_cast<double>(timeScale_);
    deltaTime_ = static_cast<float>(scaled);
    gameTime_ += scaled;

    // With a step of 0.02, an accumulated 0.05 gives 2 steps and leaves about 0.01.
    accumulator_ += scaled;
    const double step = static_cast<double>(fixedDeltaTime_);
    // A tiny epsilon keeps 0.02 + 0.02 + ... from losing a step to rounding.
    int steps = static_cast<int>(std::floor((accumulator_ + 1e-9) / step));
    if (steps > maxStepsPerFrame_) {
        steps = maxStepsPerFrame_;
        accumulator_ = 0.0;  // drop the backlog rather than chase it next frame
    } else {
        accumulator_ = std::max(0.0, accumulator_ - steps * step);
    }
    return steps;
}

void Time::setFixedDeltaTime(float seconds) {
    // The lower bound keeps the division in advance away from zero.
    fixedDeltaTime_ = std::max(seconds, 0.0001f);
}

void Time::setTimeScale(float scale) {
    timeScale_ = std::max(scale, 0.0f);
}

void Time::setMaximumDeltaTime(float seconds) {
    maximumDeltaTime_ = std::max(seconds, 0.0001f);
}

void Time::setMaxStepsPerFrame(int steps) {
    maxStepsPerFrame_ = std::max(steps, 1);
}

}  // namespace engine
