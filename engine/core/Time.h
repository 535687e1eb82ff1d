#pragma once

#include <cstdint>

namespace engine {

// The frame's clocks. A pure object: fed the real time a frame took, it answers how many physics
// steps to run and what every clock reads, so tests and the headless runner can feed made-up time.
class Time {
public:
    // Advances one frame by the real seconds it took; returns the physics steps to run this frame.
    int advance(double realSeconds);

    // Scaled frame time; inside a physics step, the step length.
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);

    double time() const { return gameTime_; }                  // game clock since start (scaled)
    double realtimeSinceStartup() const { return realTime_; }  // never scaled
    std::uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);  // negative reads as 0

    // Frames slower than this count as this long, so one hitch cannot spiral.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float seconds);
    int maxStepsPerFrame() const { return maxStepsPerFrame_; }
    void setMaxStepsPerFrame(int steps);

    bool inPhysicsStep() const { return inPhysicsStep_; }
    void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int maxStepsPerFrame_ = 8;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
