#pragma once

#include "engine/ui/Quad.h"
#include "engine/ui/Rect.h"

#include <imgui.h>

#include <algorithm>
#include <optional>

namespace engine {

class Button;
class Engine;
class Image;
class MiniMapView;
class SceneObject;
class Slider;
class Text;
class UiPictures;

// Draws the UI model into an ImGui draw list in screen pixels: every element under an enabled
// canvas, in hierarchy order (later on top), faded by its canvas groups and clipped by the scroll
// views around it. Images (with their fill, rounded corners and icons), labels, sliders and minimaps draw
// themselves; an image on a control that cannot be used shows dimmed, and the button with the keyboard focus
// wears a frame. A turned element (a tilt, a wiggle) is drawn as its turned quad.
class UiDrawer {
public:
    UiDrawer(UiPictures& pictures, MiniMapView& maps, ImFont* font)
        : pictures_(pictures), maps_(maps), font_(font) {}

    // The colour of the last picture, in drawing order, that hides the whole screen: a plain
    // opaque rectangle, upright and unclipped, over all of it. Nothing drawn before it shows, so
    // the frame may clear to its colour and leave out the cameras and the UI under it.
    std::optional<Color> findBackdrop(Engine& engine);
    // Found with the backdrop: the colour (alpha included) of a see-through plain picture over the
    // whole screen drawn before anything else of the UI, a veil the frame may lay over the views
    // itself in a pass it makes anyway; then it says so with veilLaid and draw leaves it out.
    std::optional<Color> veil() const { return veil_; }
    void veilLaid() { backdrop_ = std::max(backdrop_, 0); }
    // Draws every element after the backdrop found for this frame (all of them without one).
    void draw(Engine& engine, ImDrawList& list);

private:
    struct Context {
        float fade = 1.0f;
        bool inCanvas = false;
        bool pixelPerfect = false;
        float scale = 1.0f;  // canvas units to pixels
        Rect clip;
    };

    void visit(const SceneObject& object, Context context);
    void visitAll(Engine& engine);
    void drawComponents(const SceneObject& object, const Rect& rect, const Context& context);
    // Whether this picture, drawn where it is, hides the screen under it.
    bool hidesScreen(const Image& image, const Rect& rect, const Context& context) const;
    // Whether this picture is plain, upright and unclipped over the whole screen, opaque or not.
    bool spansScreen(const Image& image, const Rect& rect, const Context& context) const;
    void drawImage(const Image& image, const Rect& rect, const Context& context);
    void drawIcon(const Image& image, const Rect& rect, const Color& tint, const Context& context);
    void drawText(const Text& text, const Rect& rect, const Context& context);
    void drawSlider(const Slider& slider, const Rect& rect, const Context& context);
    void drawFocus(const Rect& rect, const Context& context);
    void turnVertices(int firstVertex, const Rect& rect, const Quad& quad);

    UiPictures& pictures_;
    MiniMapView& maps_;
    ImFont* font_;
    ImDrawList* list_ = nullptr;
    const Button* focused_ = nullptr;
    glm::vec2 screen_{0.0f};
    bool finding_ = false;  // the pass that looks for the backdrop draws nothing
    int drawn_ = 0;         // components visited so far in this pass, in drawing order
    int backdrop_ = -1;     // the backdrop's place in that order, -1 without one
    std::optional<Color> backdropColor_, veil_;
};

}  // namespace engine
