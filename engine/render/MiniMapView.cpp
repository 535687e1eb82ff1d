/*
 * Draws a minimap into an ImGui list from back to front: open ground, plan shapes, item markers,
 * destination, player arrow, frame. add builds a map's plan the first time it is visible and
 * caches it by the map's address; after that only the placement is computed anew. World points go
 * through the map's mapPosition into map units, then through onScreen into pixels. endFrame drops
 * the cache entries of maps that no longer exist.
 */
#include "engine/render/MiniMapView.h"

#include "engine/core/SceneObject.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapItem.h"
#include "engine/render/UiPictures.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

const Color kOpenGround{0.10f, 0.14f, 0.18f, 1.0f};
const Color kWater{0.17f, 0.43f, 0.72f, 1.0f};
const Color kGround{0.74f, 0.71f, 0.63f, 1.0f};
const Color kRoad{0.20f, 0.21f, 0.23f, 1.0f};
const Color kRoadEdge{0.93f, 0.92f, 0.86f, 1.0f};
const Color kBuilding{0.45f, 0.43f, 0.40f, 1.0f};
constexpr float kRoadEdgeWidth = 1.5f;  // canvas units, outside the road
const Color kFrame{0.04f, 0.12f, 0.23f, 1.0f};
constexpr float kFrameWidth = 2.0f;  // canvas units, inside the map's rectangle
const Color kMarker{1.0f, 0.85f, 0.1f, 1.0f};
const Color kMarkerEdge{0.0f, 0.0f, 0.0f, 0.8f};
constexpr float kMarkerRadius = 6.0f;  // canvas units
const Color kDestination{0.95f, 0.76f, 0.19f, 1.0f};
const Color kDestinationEdge{0.05f, 0.07f, 0.1f, 1.0f};
constexpr float kDestinationRadius = 9.0f;  // canvas units
constexpr float kEdgeWedge = 12.0f;         // canvas units from the wedge's middle to its tip
const Color kArrow{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kArrowLength = 30.0f;  // canvas units

ImVec2 v(glm::vec2 q) {
    return {q.x, q.y};
}

const Color& colourOf(MiniMapPlan::Layer layer) {
    switch (layer) {
        case MiniMapPlan::Layer::Water:
            return kWater;
        case MiniMapPlan::Layer::Ground:
            return kGround;
        case MiniMapPlan::Layer::Road:
            return kRoad;
        case MiniMapPlan::Layer::Building:
            break;
    }
    return kBuilding;
}

}  // namespace

void MiniMapView::add(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures,
                      float fade, float uiScale) {
    // Leaving before the lookup means a map that has never been visible costs no plan.
    if (rect.width <= 0.0f || rect.height <= 0.0f || fade <= 0.0f) return;
    std::unique_ptr<Shown>& slot = maps_[&map];
    // A new map can get the address of a destroyed one, so the key alone does not prove the plan
    // belongs to it; the Ref must still point at this map.
    if (!slot || slot->map.get() != &map) {
        slot = std::make_unique<Shown>();
        slot->map.reset(&map);
        slot->plan = MiniMapPlan::of(map.scene(), map);
    }
    // The last argument intersects with the clip already in force, so the map cannot draw outside
    // an enclosing one.
    list.PushClipRect({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, true);
    list.AddRectFilled({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, UiPictures::color(kOpenGround, fade));
    addPlan(list, slot->plan, placementOf(map, rect), rect, fade, uiScale);
    addMarkers(list, map, rect, pictures, fade, uiScale);
    // ImGui centres a stroke on its line, so moving it in by half its width keeps the whole frame
    // inside the clip. At uiScale 2 the frame is 4 wide and inset by 2.
    const float inset = kFrameWidth * uiScale * 0.5f;
    list.AddRect({rect.x + inset, rect.y + inset}, {rect.xMax() - inset, rect.yMax() - inset},
                 UiPictures::color(kFrame, fade), 0.0f, 0, kFrameWidth * uiScale);
    list.PopClipRect();
}

void MiniMapView::endFrame() {
    std::erase_if(maps_, [](const auto& entry) { return !entry.second->map; });
}

MiniMapView::Placement MiniMapView::placementOf(const MiniMap& map, const Rect& rect) {
    // mapPosition is affine in x and z: three points give the whole placement.
    Placement p;
    p.origin = onScreen(rect, map.mapPosition({0.0f, 0.0f, 0.0f}));
    // Subtracting the origin leaves the screen step for one metre along the axis, which
    // Placement::at multiplies by world coordinates.
    p.alongX = onScreen(rect, map.mapPosition({1.0f, 0.0f, 0.0f})) - p.origin;
    p.alongZ = onScreen(rect, map.mapPosition({0.0f, 0.0f, 1.0f})) - p.origin;
    p.pixelsPerMetre = std::max(glm::length(p.alongX), glm::length(p.alongZ));
    return p;
}

// Map units run from -1 to 1 with y up. In a 200 by 200 rectangle at (0, 0), the point (0.5, 0.5)
// lands at (150, 50).
glm::vec2 MiniMapView::onScreen(const Rect& rect, glm::vec2 mapPoint) {
    const glm::vec2 half = rect.size() * 0.5f;
    return {rect.center().x + mapPoint.x * half.x, rect.center().y - mapPoint.y * half.y};
}

// Layer by layer; every road's light edge goes down just before the first road, so where roads
// cross they run on unbroken.
void MiniMapView::addPlan(ImDrawList& list, const MiniMapPlan& plan, const Placement& place, const Rect& rect,
                          float fade, float uiScale) {
    const glm::vec2 low(rect.x, rect.y), high(rect.xMax(), rect.yMax());
    // Compares the shape's circle, by its bounding square, with the map's rectangle. Near a corner
    // this can let through a shape that does not show, and the clip then cuts it away.
    const auto shown = [&](const MiniMapPlan::Shape& s) {
        const glm::vec2 c = place.at(s.centre);
        const float r = s.radius * place.pixelsPerMetre;
        return c.x + r >= low.x && c.x - r <= high.x && c.y + r >= low.y && c.y - r <= high.y;
    };
    // Overwrites points_ on each call, so one shape has to be drawn before the next is outlined.
    const auto outline = [&](const MiniMapPlan::Shape& s) {
        points_.clear();
        // The plan turns counter-clockwise seen from above and the screen's y runs down: reversed, it
        // turns clockwise on the screen, as ImGui's smoothed fill wants.
        for (auto it = s.outline.rbegin(); it != s.outline.rend(); ++it) points_.push_back(v(place.at(*it)));
        // The cross product's sign tells whether the placement mirrors the plan. With x to the
        // right and z up the screen, alongX is (k, 0) and alongZ is (0, -k), giving -k², so the
        // order stands; a positive sign means the points must be turned back.
        const bool sameTurn = place.alongX.x * place.alongZ.y - place.alongX.y * place.alongZ.x > 0.0f;
        if (sameTurn) std::reverse(points_.begin(), points_.end());
    };
    const ImU32 edge = UiPictures::color(kRoadEdge, fade);
    // The stroke is centred on the outline and the road's fill later covers its inner half.
    // Doubling leaves the full width outside: at uiScale 1, 3 drawn and 1.5 seen.
    const float edgeWidth = 2.0f * kRoadEdgeWidth * uiScale;
    bool edged = false;
    for (const MiniMapPlan::Shape& s : plan.shapes()) {
        // This test comes before the visibility test below, so the edges are laid even when the
        // first road itself is off the map. It relies on the shapes being grouped by layer.
        if (s.layer == MiniMapPlan::Layer::Road && !edged) {
            for (const MiniMapPlan::Shape& road : plan.shapes()) {
                if (road.layer != MiniMapPlan::Layer::Road || !shown(road)) continue;
                outline(road);
                list.AddPolyline(points_.data(), static_cast<int>(points_.size()), edge, ImDrawFlags_Closed,
                                 edgeWidth);
            }
            edged = true;
        }
        if (!shown(s)) continue;
        outline(s);
        // This fill handles convex outlines only, so the plan's shapes have to be convex.
        list.AddConvexPolyFilled(points_.data(), static_cast<int>(points_.size()),
                                 UiPictures::color(colourOf(s.layer), fade));
    }
}

void MiniMapView::addMarkers(ImDrawList& list, const MiniMap& map, const Rect& rect, UiPictures& pictures,
                             float fade, float uiScale) {
    const float radius = kMarkerRadius * uiScale;
    for (const MiniMapItem* item : map.items()) {
        const glm::vec2 p = map.mapPosition(item->transform().position());
        // The item's centre decides: outside the map it is skipped, while just inside the edge its
        // marker is drawn and clipped.
        if (std::abs(p.x) > 1.0f || std::abs(p.y) > 1.0f) continue;
        const ImVec2 at = v(onScreen(rect, p));
        Picture icon;
        if (pictures.named(item->icon, icon)) {
            list.AddImage(icon.texture, {at.x - radius, at.y - radius}, {at.x + radius, at.y + radius},
                          icon.uv0, icon.uv1, UiPictures::color(Color{}, fade));
        } else {
            list.AddCircleFilled(at, radius, UiPictures::color(kMarker, fade));
            // A segment count of 0 lets ImGui choose one from the radius.
            list.AddCircle(at, radius, UiPictures::color(kMarkerEdge, fade), 0, std::max(1.0f, uiScale));
        }
    }
    addDestination(list, map, rect, fade, uiScale);
    addPlayerArrow(list, map, rect, fade, uiScale);
}

// A bull's-eye where the destination lies; off the map, a wedge on the edge pointing out toward it.
void MiniMapView::addDestination(ImDrawList& list, const MiniMap& map, const Rect& rect, float fade,
                                 float uiScale) {
    const float radius = kDestinationRadius * uiScale, wedge = kEdgeWedge * uiScale;
    const float halfSide = std::min(rect.width, rect.height) * 0.5f;
    // Converts the wedge's reach plus a small gap from pixels to map units, where half the shorter
    // side counts as 1. At uiScale 1 on a map 200 wide and high this is 14 / 100 = 0.14. add has
    // already refused empty rectangles, so halfSide is above 0.
    const std::optional<MiniMap::Mark> mark = map.destinationMark((wedge + 2.0f * uiScale) / halfSide);
    if (!mark) return;
    const glm::vec2 at = onScreen(rect, mark->at);
    const ImU32 fill = UiPictures::color(kDestination, fade),
                edge = UiPictures::color(kDestinationEdge, fade);
    if (!mark->pinned) {
        // Discs are stacked from largest to smallest, each covering the middle of the last: radii
        // 10.5, 9 and 3.6 at uiScale 1.
        list.AddCircleFilled(v(at), radius + 1.5f * uiScale, edge);
        list.AddCircleFilled(v(at), radius, fill);
        list.AddCircleFilled(v(at), radius * 0.4f, edge);
        return;
    }
    const glm::vec2 out(mark->toward.x, -mark->toward.y);  // screen y runs down
    const glm::vec2 side(-out.y, out.x);
    // With a unit-length direction and uiScale 1, the tip lies 12 ahead of the middle, and the two
    // back corners 8.4 behind and 10.8 to either side.
    const ImVec2 corners[] = {v(at + out * wedge), v(at - out * wedge * 0.7f + side * wedge * 0.9f),
                              v(at - out * wedge * 0.7f - side * wedge * 0.9f)};
    list.AddTriangleFilled(corners[0], corners[1], corners[2], fill);
    list.AddPolyline(corners, 3, edge, ImDrawFlags_Closed, std::max(1.5f, 2.0f * uiScale));
}

// Drawn last and larger than any marker, so the player's own place and heading read at a glance.
void MiniMapView::addPlayerArrow(ImDrawList& list, const MiniMap& map, const Rect& rect, float fade,
                                 float uiScale) {
    const std::optional<glm::vec2> heading = map.targetHeading();
    // The next step reads map.target directly, so a heading may exist only while the map has a
    // target.
    if (!heading) return;
    const glm::vec2 at = onScreen(rect, map.mapPosition(map.target->transform().position()));
    const glm::vec2 ahead(heading->x, -heading->y);  // screen y runs down
    const glm::vec2 side(-ahead.y, ahead.x);
    const float length = kArrowLength * uiScale;
    // At uiScale 1, for a unit heading, the tip lies 18 ahead of the player's place, the back
    // corners 12 behind and 12 to each side, and the notch 4.5 behind.
    const glm::vec2 tip = at + ahead * length * 0.6f;
    const glm::vec2 left = at - ahead * length * 0.4f + side * length * 0.4f;
    const glm::vec2 right = at - ahead * length * 0.4f - side * length * 0.4f;
    const glm::vec2 notch = at - ahead * length * 0.15f;
    // The notch makes the arrow concave, so it is filled as two triangles meeting along the line
    // from tip to notch.
    list.AddTriangleFilled(v(tip), v(left), v(notch), UiPictures::color(kArrow, fade));
    list.AddTriangleFilled(v(tip), v(notch), v(right), UiPictures::color(kArrow, fade));
    const ImVec2 outline[] = {v(tip), v(left), v(notch), v(right)};
    list.AddPolyline(outline, 4, UiPictures::color(kMarkerEdge, fade), ImDrawFlags_Closed,
                     std::max(1.5f, 2.0f * uiScale));
}

}  // namespace engine
