/*
 * findBackdrop and draw run the same walk over the scene tree. The first only numbers the drawable
 * components and notes pictures that fill the screen; the second adds vertices to the ImGui list
 * and skips the numbers up to backdrop_. The numbers agree only while the tree stays the same, so
 * findBackdrop, veilLaid where the veil is laid elsewhere, and draw belong in that order on one
 * state of the UI. Fade, scale and clip travel down the tree in a Context passed by value, so
 * siblings do not affect each other.
 */
#include "engine/render/UiDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/minimap/MiniMap.h"
#include "engine/render/FillGeometry.h"
#include "engine/render/MiniMapView.h"
#include "engine/render/UiIcons.h"
#include "engine/render/UiPictures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenModel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {
namespace {

// How a control that cannot be used tints its picture.
const Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
const Color kSliderTrack{0.18f, 0.18f, 0.2f, 0.9f};
const Color kSliderFill{0.25f, 0.6f, 1.0f, 1.0f};
const Color kSliderHandle{0.96f, 0.96f, 0.96f, 1.0f};
const Color kFocusFrame{1.0f, 0.82f, 0.18f, 1.0f};

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Rounds the edges rather than the size, so rectangles that share an edge still meet after
// snapping. From x 10.4 with width 5.2 the edges 10.4 and 15.6 become 10 and 16, a width of 6.
Rect snapped(const Rect& r) {
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.xMax()) - x0, std::round(r.yMax()) - y0};
}

// One enabled control that is not interactable is enough; a disabled Selectable has no say.
bool dimmed(const SceneObject& object) {
    for (const Selectable* s : object.getComponents<Selectable>())
        if (s->enabled() && !s->isInteractable()) return true;
    return false;
}

// Maps a point of the rectangle to the same place in the picture's part of its texture: a quarter
// of the way across gives uv0 plus a quarter of the span. A side without length uses uv0 instead
// of dividing by zero.
ImVec2 uvAt(const Rect& rect, const Picture& p, glm::vec2 point) {
    const float u = rect.width > 0.0f ? (point.x - rect.x) / rect.width : 0.0f;
    const float v = rect.height > 0.0f ? (point.y - rect.y) / rect.height : 0.0f;
    return {p.uv0.x + (p.uv1.x - p.uv0.x) * u, p.uv0.y + (p.uv1.y - p.uv0.y) * v};
}

}  // namespace

// The walk overwrites the backdrop at each picture that qualifies, so the last one wins. finding_
// keeps the walk away from list_, which is null outside draw.
std::optional<Color> UiDrawer::findBackdrop(Engine& engine) {
    finding_ = true;
    backdrop_ = -1;
    backdropColor_.reset();
    veil_.reset();
    visitAll(engine);
    finding_ = false;
    return backdropColor_;
}

void UiDrawer::draw(Engine& engine, ImDrawList& list) {
    list_ = &list;
    const UiFocus* focus = engine.service<UiFocus>();
    focused_ = focus && focus->shown() ? focus->focused() : nullptr;
    visitAll(engine);
    list_ = nullptr;
    // Forgotten after use, so a later draw without a new search leaves nothing out.
    backdrop_ = -1;
}

void UiDrawer::visitAll(Engine& engine) {
    const ScreenModel* screen = engine.service<ScreenModel>();
    screen_ = screen ? screen->size() : ScreenModel::kDefaultSize;
    // Restarting the count in each pass is what lets a number from the search name the same
    // component while drawing.
    drawn_ = 0;
    Context top;
    top.clip = {0.0f, 0.0f, screen_.x, screen_.y};
    // The survivors come second and so lie on top of the scene's own UI.
    for (Scene* scene : {&engine.scene(), &engine.survivors()})
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (const SceneObject* root = scene->root(i)) visit(*root, top);
}

void UiDrawer::visit(const SceneObject& object, Context context) {
    if (!object.activeInHierarchy()) return;
    // Groups multiply down the tree: 0.5 inside 0.5 shows at 0.25. This comes before the canvas
    // check, so a group on the canvas object itself counts too.
    for (const CanvasGroup* g : object.getComponents<CanvasGroup>())
        if (g->enabled()) context.fade *= g->alpha();
    if (const Canvas* canvas = object.getComponent<Canvas>()) {
        // A disabled canvas hides its whole subtree, nested canvases included.
        if (!canvas->enabled()) return;
        context.inCanvas = true;
        context.pixelPerfect = canvas->pixelPerfect();
        context.scale = canvas->scaleFactor();
    }
    const RectTransform* rt = object.getComponent<RectTransform>();
    // An object that fails this test draws nothing itself, but its children are still visited: a
    // canvas may sit further down.
    if (context.inCanvas && rt && rt->enabled() && context.fade > 0.0f) {
        Rect rect = rt->drawnScreenRect();
        if (context.pixelPerfect) rect = snapped(rect);
        drawComponents(object, rect, context);
        // Narrowed after the object has drawn itself, so a scroll view clips its children and not
        // its own picture. A turned view clips to the upright bounds of its quad, since the clip
        // is an axis-aligned rectangle.
        if (const ScrollRect* scroll = object.getComponent<ScrollRect>(); scroll && scroll->enabled())
            context.clip = intersect(context.clip, rt->turned() ? rt->screenQuad().bounds() : rect);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (const SceneObject* child = object.child(i)) visit(*child, context);
}

void UiDrawer::drawComponents(const SceneObject& object, const Rect& rect, const Context& context) {
    const RectTransform& rt = *object.getComponent<RectTransform>();
    const bool turned = rt.turned();
    // Vertices from this index on belong to this object; turnVertices moves just those.
    const int firstVertex = finding_ ? 0 : list_->VtxBuffer.Size;
    if (!finding_)
        list_->PushClipRect({context.clip.x, context.clip.y}, {context.clip.xMax(), context.clip.yMax()});
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.component(i);
        if (!c || !c->enabled()) continue;
        const auto* image = dynamic_cast<const Image*>(c);
        const auto* text = image ? nullptr : dynamic_cast<const Text*>(c);
        const auto* slider = image || text ? nullptr : dynamic_cast<const Slider*>(c);
        const auto* map = image || text || slider ? nullptr : dynamic_cast<const MiniMap*>(c);
        // Other kinds of component are passed over before counting, in both passes alike.
        if (!image && !text && !slider && !map) continue;
        if (finding_) {
            // The order of the two tests matters: an opaque first picture becomes the backdrop,
            // and only one that lets something through can become the veil.
            if (image && !turned && hidesScreen(*image, rect, context)) {
                backdrop_ = drawn_;
                backdropColor_ = image->color();
            } else if (image && !turned && drawn_ == 0 && spansScreen(*image, rect, context)) {
                veil_ = image->color();
                veil_->a *= context.fade;
            }
            ++drawn_;
            continue;
        }
        // With backdrop_ at 2 the components 0, 1 and 2 are skipped, the backdrop included,
        // because the frame's clear colour stands in for it. At -1 nothing is skipped.
        if (drawn_++ <= backdrop_) continue;
        if (image)
            drawImage(*image, rect, context);
        else if (text)
            drawText(*text, rect, context);
        else if (slider)
            drawSlider(*slider, rect, context);
        else
            maps_.add(*list_, *map, rect, pictures_, context.fade, context.scale);
    }
    if (finding_) return;
    // Added after the object's components to lie over them, and before turning so that the frame
    // turns along.
    if (focused_ && &focused_->object() == &object) drawFocus(rect, context);
    list_->PopClipRect();
    if (turned) turnVertices(firstVertex, rect, rt.screenQuad());
}

bool UiDrawer::hidesScreen(const Image& image, const Rect& rect, const Context& context) const {
    // Both alphas must be full, since either one below 1 lets what lies beneath show through.
    return spansScreen(image, rect, context) && image.color().a >= 1.0f && context.fade >= 1.0f;
}

bool UiDrawer::spansScreen(const Image& image, const Rect& rect, const Context& context) const {
    const Rect screen{0.0f, 0.0f, screen_.x, screen_.y};
    const auto covers = [](const Rect& outer, const Rect& inner) {
        return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() &&
               outer.yMax() >= inner.yMax();
    };
    // Whatever could leave a gap or change the plain colour rules a picture out: partial fill,
    // texture, icon, round corners, the dimmed tint. The clip must cover the screen as well, or a
    // scroll view could cut the picture short.
    return image.imageType() == Image::ImageType::Simple && (!image.sprite() || !image.sprite()->texture) &&
           image.icon().empty() && image.cornerRadius() <= 0.0f && !dimmed(image.object()) &&
           covers(rect, screen) && covers(context.clip, screen);
}

// A turned element is drawn upright in its scaled rectangle, then its vertices are carried onto
// the quad, so pictures, rounded corners, icons and labels all turn together.
void UiDrawer::turnVertices(int firstVertex, const Rect& rect, const Quad& quad) {
    const bool flat = rect.width <= 0.0f || rect.height <= 0.0f;
    for (int i = firstVertex; i < list_->VtxBuffer.Size; ++i) {
        ImVec2& p = list_->VtxBuffer[i].pos;
        // Position as a fraction of the upright rectangle, then the same fraction along the quad's
        // edges. In a rectangle at (100, 50) sized 200 by 40, the vertex (200, 90) gives u 0.5 and
        // v 1. A flat rectangle sends every vertex to the corner.
        const float u = flat ? 0.0f : (p.x - rect.x) / rect.width;
        const float v = flat ? 0.0f : (p.y - rect.y) / rect.height;
        const glm::vec2 at = quad.corner + quad.xEdge * u + quad.yEdge * v;
        p = {at.x, at.y};
    }
}

// Drawn just inside the rectangle, so a scroll view's clip cannot hide it.
void UiDrawer::drawFocus(const Rect& rect, const Context& context) {
    const float width = std::max(3.0f * context.scale, 2.0f);
    // The stroke is centred on its path, so half its width goes inward. At scale 0.5 the width is
    // held at 2 pixels and the inset is 1.
    const float inset = width * 0.5f;
    list_->AddRect({rect.x + inset, rect.y + inset}, {rect.xMax() - inset, rect.yMax() - inset},
                   UiPictures::color(kFocusFrame, context.fade), 4.0f * context.scale, 0, width);
}

void UiDrawer::drawImage(const Image& image, const Rect& rect, const Context& context) {
    Color tint = image.color();
    if (dimmed(image.object())) tint = times(tint, kDisabledTint);
    const ImU32 color = UiPictures::color(tint, context.fade);
    const Picture picture = pictures_.of(image.sprite());
    if (image.imageType() == Image::ImageType::Simple) {
        // At most half the shorter side: a radius of 30 pixels on a 100 by 40 picture becomes 20,
        // giving round ends.
        const float radius =
            std::min(image.cornerRadius() * context.scale, std::min(rect.width, rect.height) * 0.5f);
        list_->AddImageRounded(picture.texture, {rect.x, rect.y}, {rect.xMax(), rect.yMax()}, picture.uv0,
                               picture.uv1, color, radius, ImDrawFlags_RoundCornersAll);
        drawIcon(image, rect, tint, context);
        return;
    }
    const std::vector<glm::vec2> triangles =
        FillGeometry::triangles(rect, image.fillMethod(), image.fillAmount());
    if (triangles.empty()) return;
    // PrimVtx writes into the current draw command, so the picture's texture must be set first and
    // restored after.
    list_->PushTextureID(picture.texture);
    const int count = static_cast<int>(triangles.size());
    // Triangles share no vertices, so there are as many indices as vertices. The reserved count
    // must match the PrimVtx calls exactly.
    list_->PrimReserve(count, count);
    for (const glm::vec2& p : triangles) list_->PrimVtx({p.x, p.y}, uvAt(rect, picture, p), color);
    list_->PopTextureID();
}

void UiDrawer::drawIcon(const Image& image, const Rect& rect, const Color& tint, const Context& context) {
    if (image.icon().empty()) return;
    const Color ink = dimmed(image.object()) ? times(image.iconColor(), kDisabledTint) : image.iconColor();
    // Opaque whatever the picture's alpha, because icons paint their holes with it over ink
    // already drawn; the fade still applies.
    const Color back{tint.r, tint.g, tint.b, 1.0f};
    UiIcons::draw(*list_, image.icon(), UiIcons::box(rect), UiPictures::color(ink, context.fade),
                  UiPictures::color(back, context.fade));
}

void UiDrawer::drawText(const Text& text, const Rect& rect, const Context& context) {
    if (text.text().empty()) return;
    const float size = static_cast<float>(text.fontSize()) * context.scale;
    const char* begin = text.text().c_str();
    const char* end = begin + text.text().size();
    // ImGui takes a wrap width of 0 as no wrapping, so a rectangle without width still wraps at
    // one pixel. Measuring and drawing use the same value, or the alignment would be off.
    const float wrap = std::max(rect.width, 1.0f);
    const ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    const int a = static_cast<int>(text.alignment());
    // Alignments count row by row, three to a row: 5 gives column 2 and row 1, middle right. Text
    // larger than its rectangle makes the spare space negative, so centred text spills evenly on
    // both sides.
    const int columnIndex = a % 3, rowIndex = a / 3;
    const float column = static_cast<float>(columnIndex) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float row = static_cast<float>(rowIndex) * 0.5f;        // 0 upper, 0.5 middle, 1 lower
    const ImVec2 at(rect.x + (rect.width - extent.x) * column, rect.y + (rect.height - extent.y) * row);
    list_->AddText(font_, size, at, UiPictures::color(text.color(), context.fade), begin, end, wrap);
}

void UiDrawer::drawSlider(const Slider& slider, const Rect& rect, const Context& context) {
    const Color dim = slider.isInteractable() ? Color{} : kDisabledTint;
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const float radius = rect.height * 0.5f;
    const float trackHalf = std::max(rect.height * 0.15f, 1.0f);
    const float cy = rect.center().y;
    // The track stops half a height short of each end, which keeps the handle inside the rectangle
    // at both extremes. At x 0, 200 wide and 20 high, it runs from 10 to 190, and a value of 0.25
    // puts the handle at 55.
    const float x0 = rect.x + radius, x1 = rect.xMax() - radius;
    const float handleX = x0 + (x1 - x0) * t;
    list_->AddRectFilled({x0, cy - trackHalf}, {x1, cy + trackHalf},
                         UiPictures::color(times(kSliderTrack, dim), context.fade), trackHalf);
    // Track, fill and handle are added in this order so that each covers the one before.
    list_->AddRectFilled({x0, cy - trackHalf}, {handleX, cy + trackHalf},
                         UiPictures::color(times(kSliderFill, dim), context.fade), trackHalf);
    list_->AddCircleFilled({handleX, cy}, radius * 0.9f,
                           UiPictures::color(times(kSliderHandle, dim), context.fade));
}

}  // namespace engine
