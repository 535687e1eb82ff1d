#pragma once

#include "engine/ui/Quad.h"
#include "engine/ui/Rect.h"

#include <imgui.h>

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
};

}  // namespace engine
