#pragma once

#include "engine/core/Component.h"

// The two wings of a station door swing open for the player and close behind.
class PoliceStationDoorHandler : public engine::Component {
public:
    engine::Ref<engine::SceneObject> leftDoor;
    engine::Ref<engine::SceneObject> rightDoor;

    static void describe(engine::TypeBuilder<PoliceStationDoorHandler>& t);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void swing(const char* left, const char* right);
};
