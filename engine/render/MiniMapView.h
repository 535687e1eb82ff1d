#pragma once

#include "engine/render/SceneLighting.h"
#include "engine/render/SceneView.h"
#include "engine/ui/Rect.h"

#include <imgui.h>

#include <deque>

namespace engine {

class MiniMap;
class UiPictures;

// A minimap as the player sees it: the scene from straight above, centred on the map's target
// (turned with it when the map says so) and range / zoom metres to each edge, drawn into the
// map's rectangle at its place among the UI, with its markers on top.
class MiniMapView {
public:
    explicit MiniMapView(SceneView& scene) : scene_(scene) {}

    // The frame's scene, and how UI pixels map to framebuffer pixels.
    void beginFrame(const SceneSnapshot& snapshot, const SceneLighting& lighting, glm::vec2 framebufferScale,
                    int framebufferHeight);
    void add(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures, float fade, float uiScale);

    // The view from above that `add` draws for this map.
    static ViewPoint viewOf(const MiniMap& map);

private:
    struct Request {
        MiniMapView* self;
        ViewPoint view;
        Rect rect;
    };

    static void renderRequest(const ImDrawList* list, const ImDrawCmd* command);
    void render(const Request& request);
    void addMarkers(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures, float fade, float uiScale);

    SceneView& scene_;
    const SceneSnapshot* snapshot_ = nullptr;
    SceneLighting lighting_;
    glm::vec2 framebufferScale_{1.0f};
    int framebufferHeight_ = 0;
    std::deque<Request> requests_;  // stable addresses for the draw list's callbacks
};

}  // namespace engine
