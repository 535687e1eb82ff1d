#include "engine/render/MiniMapView.h"

#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/render/UiPictures.h"
#include "engine/vehicle/MiniMap.h"
#include "engine/vehicle/MiniMapItem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEyeHeight = 500.0f;  // above the map's centre: over every crane and mast
constexpr float kDepth = 2000.0f;
const Color kMapGround{0.10f, 0.14f, 0.18f, 1.0f};
const Color kMarker{1.0f, 0.85f, 0.1f, 1.0f};
const Color kMarkerEdge{0.0f, 0.0f, 0.0f, 0.8f};
constexpr float kMarkerRadius = 6.0f;  // canvas units

}  // namespace

void MiniMapView::beginFrame(const SceneSnapshot& snapshot, const SceneLighting& lighting, glm::vec2 framebufferScale,
                             int framebufferHeight) {
    snapshot_ = &snapshot;
    lighting_ = lighting;
    lighting_.fogMode = 0;  // seen from above, fog would grey the whole map
    framebufferScale_ = framebufferScale;
    framebufferHeight_ = framebufferHeight;
    requests_.clear();
}

ViewPoint MiniMapView::viewOf(const MiniMap& map) {
    const SceneObject* target = map.target.get();
    const glm::vec3 centre = target ? target->transform().position() : map.transform().position();
    const float heading = target && map.rotateWithTarget ? target->transform().eulerAngles().y : 0.0f;
    const float extent = map.range > 0.0f && map.zoom > 0.0f ? map.range / map.zoom : 1.0f;
    // Looking straight down with the top of the map ahead of the target (north without a turn).
    const glm::quat look = math::fromEuler({90.0f, heading, 0.0f});
    ViewPoint v;
    v.position = centre + glm::vec3(0.0f, kEyeHeight, 0.0f);
    v.view = glm::inverse(glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(look));
    v.projection = glm::orthoLH_NO(-extent, extent, -extent, extent, 1.0f, kDepth);
    return v;
}

void MiniMapView::add(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures, float fade,
                      float uiScale) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || fade <= 0.0f) return;
    requests_.push_back({this, viewOf(map), rect});
    list.AddCallback(&MiniMapView::renderRequest, &requests_.back());
    list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    addMarkers(list, map, rect, pictures, fade, uiScale);
}

void MiniMapView::renderRequest(const ImDrawList*, const ImDrawCmd* command) {
    const auto* request = static_cast<const Request*>(command->UserCallbackData);
    request->self->render(*request);
}

void MiniMapView::render(const Request& r) {
    if (!snapshot_) return;
    const int x = static_cast<int>(std::lround(r.rect.x * framebufferScale_.x));
    const int w = static_cast<int>(std::lround(r.rect.width * framebufferScale_.x));
    const int h = static_cast<int>(std::lround(r.rect.height * framebufferScale_.y));
    const int y = framebufferHeight_ - static_cast<int>(std::lround(r.rect.y * framebufferScale_.y)) - h;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(kMapGround.r, kMapGround.g, kMapGround.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ViewOptions options;
    options.sky = false;
    options.rain = false;
    options.viewportHeight = h;
    scene_.draw(*snapshot_, r.view, lighting_, options);
    glDisable(GL_DEPTH_TEST);
}

void MiniMapView::addMarkers(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures, float fade,
                             float uiScale) {
    list.PushClipRect({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, true);
    const glm::vec2 half = rect.size() * 0.5f;
    const float radius = kMarkerRadius * uiScale;
    for (const MiniMapItem* item : map.items()) {
        const glm::vec2 p = map.mapPosition(item->transform().position());
        if (std::abs(p.x) > 1.0f || std::abs(p.y) > 1.0f) continue;
        const ImVec2 at(rect.center().x + p.x * half.x, rect.center().y - p.y * half.y);
        Picture icon;
        if (pictures.named(item->icon, icon)) {
            list.AddImage(icon.texture, {at.x - radius, at.y - radius}, {at.x + radius, at.y + radius}, icon.uv0, icon.uv1,
                          UiPictures::color(Color{}, fade));
        } else {
            list.AddCircleFilled(at, radius, UiPictures::color(kMarker, fade));
            list.AddCircle(at, radius, UiPictures::color(kMarkerEdge, fade), 0, std::max(1.0f, uiScale));
        }
    }
    list.PopClipRect();
}

}  // namespace engine
