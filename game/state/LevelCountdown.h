#pragma once

#include "engine/core/Component.h"

// The level's countdown as the gameplay controller and the level see it: held while a dialog is up,
// and set when the level starts. The countdown itself lives in game/navigation.
class LevelCountdown : public engine::Component {
public:
    LevelCountdown& operator=(const LevelCountdown&) = delete;
    // A missing countdown is reported under its component's own name.
    static void describe(engine::TypeBuilder<LevelCountdown>& t) { t.name("TimeScript"); }

    virtual void setStopped(bool stopped) = 0;
    virtual void setTimeLeft(float timeLeft) = 0;

protected:
    LevelCountdown() = default;
    LevelCountdown(const LevelCountdown&) = default;
};
