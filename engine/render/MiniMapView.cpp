#include "engine/render/MiniMapView.h"

#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapItem.h"
#include "engine/render/UiPictures.h"

#include <optional>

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
const Color kArrow{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kArrowLength = 30.0f;  // canvas units
constexpr float kDegreesToRadians = 0.017453293f;

}  // namespace

void MiniMapView::beginFrame(const SceneSnapshot& snapshot, const SceneLighting& lighting,
                             glm::vec2 framebufferScale) {
    snapshot_ = &snapshot;
    lighting_ = lighting;
    lighting_.fogMode = 0;  // seen from above, fog would grey the whole map
    framebufferScale_ = framebufferScale;
    ++frame_;
}

MiniMapView::Pose MiniMapView::poseOf(const MiniMap& map) {
    const SceneObject* target = map.target.get();
    Pose p;
    p.centre = target ? target->transform().position() : map.transform().position();
    p.heading = target && map.rotateWithTarget ? target->transform().eulerAngles().y : 0.0f;
    p.extent = map.range > 0.0f && map.zoom > 0.0f ? map.range / map.zoom : 1.0f;
    return p;
}

ViewPoint MiniMapView::viewOf(const MiniMap& map) {
    return viewOf(poseOf(map));
}

ViewPoint MiniMapView::viewOf(const Pose& pose) {
    // Looking straight down with the top of the map ahead of the target (north without a turn).
    const glm::quat look = math::fromEuler({90.0f, pose.heading, 0.0f});
    ViewPoint v;
    v.position = pose.centre + glm::vec3(0.0f, kEyeHeight, 0.0f);
    v.view = glm::inverse(glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(look));
    v.projection = glm::orthoLH_NO(-pose.extent, pose.extent, -pose.extent, pose.extent, 1.0f, kDepth);
    return v;
}

float MiniMapView::pixelsMoved(const Pose& from, const Pose& to, glm::ivec2 size) {
    const float pixelsPerMetre = static_cast<float>(std::max(size.x, size.y)) * 0.5f / to.extent;
    const float halfDiagonal = glm::length(glm::vec2(size)) * 0.5f;
    const float slide =
        glm::length(glm::vec2(to.centre.x - from.centre.x, to.centre.z - from.centre.z)) * pixelsPerMetre;
    const float turn =
        std::abs(std::remainder(to.heading - from.heading, 360.0f)) * kDegreesToRadians * halfDiagonal;
    const float zoom = std::abs(to.extent - from.extent) / to.extent * halfDiagonal;
    return slide + turn + zoom;
}

void MiniMapView::add(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures,
                      float fade, float uiScale) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || fade <= 0.0f) return;
    const glm::ivec2 size(static_cast<int>(std::lround(rect.width * framebufferScale_.x)),
                          static_cast<int>(std::lround(rect.height * framebufferScale_.y)));
    if (size.x <= 0 || size.y <= 0) return;
    std::unique_ptr<MapPicture>& slot = maps_[&map];
    if (!slot || slot->map.get() != &map) {
        slot = std::make_unique<MapPicture>();
        slot->map.reset(&map);
    }
    MapPicture& p = *slot;
    const bool resized = p.target.size() != size;
    if (resized && !p.target.resize(size)) return;
    p.wanted = poseOf(map);
    p.shownAt = frame_;
    p.due = resized || p.drawnAt < 0 || frame_ - p.drawnAt >= kRedrawEvery ||
            pixelsMoved(p.drawn, p.wanted, size) >= 1.0f;
    // The picture's rows run bottom up.
    list.AddImage(UiPictures::texture(p.target.texture()), {rect.x, rect.y}, {rect.xMax(), rect.yMax()},
                  {0, 1}, {1, 0}, UiPictures::color(Color{}, fade));
    addMarkers(list, map, rect, pictures, fade, uiScale);
}

void MiniMapView::drawDue() {
    for (auto it = maps_.begin(); it != maps_.end();) {
        if (it->second->shownAt != frame_) {
            it = maps_.erase(it);
            continue;
        }
        if (it->second->due) draw(*it->second);
        ++it;
    }
    RenderTarget::bindScreen();
}

void MiniMapView::draw(MapPicture& p) {
    if (!snapshot_) return;
    p.target.bind();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(kMapGround.r, kMapGround.g, kMapGround.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ViewOptions options;
    options.sky = false;
    options.rain = false;
    options.viewportHeight = p.target.size().y;
    scene_.draw(*snapshot_, viewOf(p.wanted), lighting_, options);
    glDisable(GL_DEPTH_TEST);
    p.drawn = p.wanted;
    p.drawnAt = frame_;
    p.due = false;
}

void MiniMapView::addMarkers(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures,
                             float fade, float uiScale) {
    list.PushClipRect({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, true);
    const glm::vec2 half = rect.size() * 0.5f;
    const float radius = kMarkerRadius * uiScale;
    for (const MiniMapItem* item : map.items()) {
        const glm::vec2 p = map.mapPosition(item->transform().position());
        if (std::abs(p.x) > 1.0f || std::abs(p.y) > 1.0f) continue;
        const ImVec2 at(rect.center().x + p.x * half.x, rect.center().y - p.y * half.y);
        Picture icon;
        if (pictures.named(item->icon, icon)) {
            list.AddImage(icon.texture, {at.x - radius, at.y - radius}, {at.x + radius, at.y + radius},
                          icon.uv0, icon.uv1, UiPictures::color(Color{}, fade));
        } else {
            list.AddCircleFilled(at, radius, UiPictures::color(kMarker, fade));
            list.AddCircle(at, radius, UiPictures::color(kMarkerEdge, fade), 0, std::max(1.0f, uiScale));
        }
    }
    addPlayerArrow(list, map, rect, fade, uiScale);
    list.PopClipRect();
}

// Drawn last and larger than any marker, so the player's own place and heading read at a glance.
void MiniMapView::addPlayerArrow(ImDrawList& list, const MiniMap& map, const Rect& rect, float fade,
                                 float uiScale) {
    const std::optional<glm::vec2> heading = map.targetHeading();
    if (!heading) return;
    const glm::vec2 half = rect.size() * 0.5f;
    const glm::vec2 p = map.mapPosition(map.target->transform().position());
    const glm::vec2 at(rect.center().x + p.x * half.x, rect.center().y - p.y * half.y);
    const glm::vec2 ahead(heading->x, -heading->y);  // screen y runs down
    const glm::vec2 side(-ahead.y, ahead.x);
    const float length = kArrowLength * uiScale;
    const glm::vec2 tip = at + ahead * length * 0.6f;
    const glm::vec2 left = at - ahead * length * 0.4f + side * length * 0.4f;
    const glm::vec2 right = at - ahead * length * 0.4f - side * length * 0.4f;
    const glm::vec2 notch = at - ahead * length * 0.15f;
    const auto v = [](glm::vec2 q) { return ImVec2(q.x, q.y); };
    list.AddTriangleFilled(v(tip), v(left), v(notch), UiPictures::color(kArrow, fade));
    list.AddTriangleFilled(v(tip), v(notch), v(right), UiPictures::color(kArrow, fade));
    const ImVec2 outline[] = {v(tip), v(left), v(notch), v(right)};
    list.AddPolyline(outline, 4, UiPictures::color(kMarkerEdge, fade), ImDrawFlags_Closed,
                     std::max(1.5f, 2.0f * uiScale));
}

}  // namespace engine
