#pragma once

#include "engine/core/Component.h"
#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"

#include <string>

// What the rest of a gameplay scene asks of its controller. Levels, hazards, vehicles and the
// countdown hold this, so only game/gameplay includes the controller itself; scene data still names
// the controller, whose type registers this one as its base.
class GameplayControl : public engine::Component {
public:
    GameplayControl& operator=(const GameplayControl&) = delete;
    // The scene's controller, for the parts that hold no reference to it; a destroyed one reads empty.
    static inline engine::Ref<GameplayControl> current;

    // Missing parts are reported under the controller's own name, as scene data and the log know it.
    static constexpr const char* kComponentName = "Gameplay_Script_Handler";
    static void describe(engine::TypeBuilder<GameplayControl>& t) { t.name(kComponentName); }
    static GameplayControl& of(const engine::Ref<GameplayControl>& ref) {
        if (GameplayControl* controller = ref.get()) return *controller;
        throw engine::MissingReference(std::string("empty reference to ") + kComponentName);
    }

    virtual void level_complete_dailoug() = 0;
    virtual void level_fail_dailoug() = 0;
    // True once the level is complete or failed; it stays so.
    virtual bool levelEnded() const = 0;
    virtual void display_objective_dailoug() = 0;
    virtual void display_objective_dailoug_InGame(std::string text) = 0;

    // Where a vehicle put back on the road appears.
    virtual engine::SceneObject& respawnPoint() = 0;
    virtual engine::SceneObject& driveCamera() = 0;
    virtual void setDrivenVehicle(const engine::Ref<engine::SceneObject>& vehicle) = 0;
    // The ship camera's follow settings for the mode being played.
    virtual float followDistance() const = 0;
    virtual float followHeight() const = 0;

protected:
    GameplayControl() = default;
    GameplayControl(const GameplayControl&) = default;
};
