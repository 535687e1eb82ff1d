/*
 * Keeps a marker in at most one map's list: joining leaves the previous map first, and
 * deactivation, removal and destruction leave through the same step, which does nothing the second
 * time.
 */
#include "engine/minimap/MiniMapItem.h"

#include "engine/minimap/MiniMap.h"

#include <algorithm>

namespace engine {

MiniMapItem::~MiniMapItem() {
    leaveMap();
}

void MiniMapItem::onActivate() {
    MiniMap* m = map ? map.get() : MiniMap::findIn(scene());
    if (!m || m == shownOn_) return;
    leaveMap();
    shownOn_ = m;
    m->items_.push_back(this);
}

void MiniMapItem::onDeactivate() {
    leaveMap();
}

void MiniMapItem::removeItem() {
    leaveMap();
    destroy();
}

void MiniMapItem::leaveMap() {
    if (!shownOn_) return;
    std::erase(shownOn_->items_, this);
    shownOn_ = nullptr;
}

}  // namespace engine
