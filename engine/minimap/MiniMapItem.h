#pragma once

#include "engine/core/Component.h"
#include "engine/minimap/MiniMap.h"

#include <string>

namespace engine {

// A marker shown on a minimap while its object is active; `map` empty means the scene's first map.
class MiniMapItem : public Component {
public:
    Ref<MiniMap> map;
    std::string icon;

    static void describe(TypeBuilder<MiniMapItem>& t) {
        t.name("MiniMapItem")
            .field("map", &MiniMapItem::map)
            .field("icon", &MiniMapItem::icon)
            .op("removeItem", &MiniMapItem::removeItem);
    }

    ~MiniMapItem() override;

    // Takes the marker off the map at once and destroys it.
    void removeItem();
    MiniMap* shownOn() const { return shownOn_; }

    void onActivate() override;
    void onDeactivate() override;

private:
    friend class MiniMap;
    void leaveMap();

    MiniMap* shownOn_ = nullptr;
};

}  // namespace engine
