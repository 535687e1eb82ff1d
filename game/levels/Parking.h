#pragma once

#include "engine/core/Component.h"

// A parking zone: a trigger volume on a direct child of the level object. While the player's
// vehicle stays inside, the bar fills; when it is full the zone reports to its level and switches
// itself off. Leaving empties the bar.
class Parking : public engine::Component {
public:
    bool last = false;
    engine::Ref<engine::SceneObject> ParkingBar;
    float speed = 0.01f;  // fill added per physics step

    static void describe(engine::TypeBuilder<Parking>& t);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void complete();
    void emptyBar();
};
