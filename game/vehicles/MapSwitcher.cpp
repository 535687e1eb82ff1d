/*
 * On activation shows the minimap, makes this object its target and hides the offroad map.
 */
#include "game/vehicles/MapSwitcher.h"

#include "engine/minimap/MiniMap.h"

void MapSwitcher::describe(engine::TypeBuilder<MapSwitcher>& t) {
    t.name("MapSwitcher")
        .field("mini_map", &MapSwitcher::mini_map)
        .field("offroad_map", &MapSwitcher::offroad_map);
}

void MapSwitcher::onActivate() {
    mini_map->setActive(true);
    // The MiniMap component must sit on the first child, not on mini_map itself.
    const engine::Ref<engine::SceneObject> view(mini_map->child(0));
    view->require<engine::MiniMap>().setTarget(&object());
    offroad_map->setActive(false);
}
