#pragma once

#include "engine/core/Component.h"

// Points the minimap at its vehicle each time the vehicle becomes active, so the last one
// activated owns the map.
class MapSwitcher : public engine::Component {
public:
    engine::Ref<engine::SceneObject> mini_map;
    engine::Ref<engine::SceneObject> offroad_map;

    static void describe(engine::TypeBuilder<MapSwitcher>& t);

    void onActivate() override;
};
