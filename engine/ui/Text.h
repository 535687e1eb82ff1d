/*
 * Holds what a label shows and how: its string, size, colour, alignment and whether pointers stop
 * at it. The setters only store state.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {

// A text label drawn in its RectTransform.
class Text : public Component {
public:
    // Rows run top to bottom and columns left to right. Text::describe maps names to these values
    // by number, so MiddleCenter must stay 4 as in its table.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    static void describe(TypeBuilder<Text>& t);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    // Zero and negative sizes are stored as 1.
    void setFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; }
    // Labels let pointers through to what lies below unless told otherwise.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

private:
    std::string text_;
    int fontSize_ = 14;
    Color color_{0.0f, 0.0f, 0.0f, 1.0f};
    Alignment alignment_ = Alignment::UpperLeft;
    bool raycastTarget_ = false;
};

}  // namespace engine
