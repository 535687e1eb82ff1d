#pragma once

#include "engine/core/Ref.h"
#include "engine/minimap/MiniMapPlan.h"
#include "engine/ui/Rect.h"

#include <imgui.h>

#include <memory>
#include <unordered_map>

namespace engine {

class MiniMap;
class UiPictures;

// A minimap as the player sees it: its plan (water, ground, roads with a light edge, buildings)
// flat in a few colours, centred on the map's target (turned with it when the map says so) and
// range / zoom metres to each edge, in the map's rectangle at its place among the UI; then its
// markers, the destination's (held on the edge, pointing out, while it lies off the map) and the
// player's arrow. The plan is made once per map, the first time it shows, kept while the map lives
// (hidden or not) and only placed anew each frame.
class MiniMapView {
public:
    void add(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures, float fade,
             float uiScale);
    // Forgets the plans of maps destroyed, so a scene's plans go with it.
    void endFrame();

private:
    struct Shown {
        Ref<const MiniMap> map;  // so a new map where a destroyed one lay starts afresh
        MiniMapPlan plan;
    };
    // World (x, z) to screen pixels for one map this frame.
    struct Placement {
        glm::vec2 origin{0.0f}, alongX{0.0f}, alongZ{0.0f};
        float pixelsPerMetre = 0.0f;
        glm::vec2 at(glm::vec2 world) const { return origin + alongX * world.x + alongZ * world.y; }
    };

    static Placement placementOf(const MiniMap& map, const Rect& rect);
    static glm::vec2 onScreen(const Rect& rect, glm::vec2 mapPoint);
    void addPlan(ImDrawList& list, const MiniMapPlan& plan, const Placement& place, const Rect& rect,
                 float fade, float uiScale);
    void addMarkers(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures, float fade,
                    float uiScale);
    void addDestination(ImDrawList& list, const MiniMap& map, const Rect& rect, float fade, float uiScale);
    void addPlayerArrow(ImDrawList& list, const MiniMap& map, const Rect& rect, float fade, float uiScale);

    std::unordered_map<const MiniMap*, std::unique_ptr<Shown>> maps_;
    std::vector<ImVec2> points_;  // one shape's outline on screen, kept to spare allocations
};

}  // namespace engine
