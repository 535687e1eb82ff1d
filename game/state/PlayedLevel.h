#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <string>

// What the gameplay controller asks of the level being played; the level component lives in
// game/levels and registers this as its base.
class PlayedLevel : public engine::Component {
public:
    PlayedLevel& operator=(const PlayedLevel&) = delete;
    // A level missing from its holder is reported under the level component's own name.
    static void describe(engine::TypeBuilder<PlayedLevel>& t) { t.name("LevelsArchitecture"); }

    // Turns on the chosen vehicle and returns it.
    virtual engine::SceneObject* SetVehicle() = 0;
    virtual void ResetVehicle() = 0;
    virtual const std::string& objectiveText() const = 0;

protected:
    PlayedLevel() = default;
    PlayedLevel(const PlayedLevel&) = default;
};
