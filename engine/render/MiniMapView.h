#pragma once

#include "engine/core/Ref.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SceneView.h"
#include "engine/ui/Rect.h"

#include <imgui.h>

#include <memory>
#include <unordered_map>

namespace engine {

class MiniMap;
class UiPictures;

// A minimap as the player sees it: the scene from straight above, centred on the map's target
// (turned with it when the map says so) and range / zoom metres to each edge, shown in the map's
// rectangle at its place among the UI, with its markers on top. Each map's view is a picture of
// its own, redrawn every other frame, and at once when the view has moved or turned by a pixel:
// the map is small, but it draws the whole neighbourhood again. Markers follow every frame.
class MiniMapView {
public:
    static constexpr long kRedrawEvery = 2;  // frames

    explicit MiniMapView(SceneView& scene) : scene_(scene) {}

    // The frame's scene, and how UI pixels map to framebuffer pixels.
    void beginFrame(const SceneSnapshot& snapshot, const SceneLighting& lighting, glm::vec2 framebufferScale);
    void add(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures, float fade,
             float uiScale);
    // Draws the pictures of this frame's maps that are due, before the UI's draw lists are rendered;
    // forgets maps not shown this frame.
    void drawDue();

    // The view from above that `add` shows for this map.
    static ViewPoint viewOf(const MiniMap& map);

private:
    // What the view depends on.
    struct Pose {
        glm::vec3 centre{0.0f};
        float heading = 0.0f;  // degrees
        float extent = 1.0f;   // metres from the centre to each edge
    };
    struct MapPicture {
        Ref<const MiniMap> map;  // so a new map where a destroyed one lay starts afresh
        RenderTarget target;
        Pose drawn, wanted;
        long drawnAt = -1, shownAt = -1;
        bool due = false;
    };

    static Pose poseOf(const MiniMap& map);
    static ViewPoint viewOf(const Pose& pose);
    // How far the picture's farthest pixels move between two poses, in pixels of a picture this size.
    static float pixelsMoved(const Pose& from, const Pose& to, glm::ivec2 size);
    void draw(MapPicture& map);
    void addMarkers(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures, float fade,
                    float uiScale);
    void addPlayerArrow(ImDrawList& list, const MiniMap& map, const Rect& rect, float fade, float uiScale);

    SceneView& scene_;
    const SceneSnapshot* snapshot_ = nullptr;
    SceneLighting lighting_;
    glm::vec2 framebufferScale_{1.0f};
    long frame_ = 0;
    std::unordered_map<const MiniMap*, std::unique_ptr<MapPicture>> maps_;
};

}  // namespace engine
