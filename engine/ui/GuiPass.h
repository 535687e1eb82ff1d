#pragma once

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/ui/GuiCommand.h"
#include "engine/ui/Rect.h"
#include "engine/ui/SpriteRef.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The immediate-mode drawing pass. Each frame the engine begins a pass, calls every component's
// onGui with it and ends it; the pass records what was drawn as a list of commands. Coordinates
// are screen pixels, origin top-left, y down. Every pass starts white, unrotated and ungrouped.
class GuiPass final : public EngineSystem {
public:
    using ScaleMode = GuiCommand::ScaleMode;

    explicit GuiPass(Engine& engine);
    GuiPass(const GuiPass&) = delete;
    GuiPass& operator=(const GuiPass&) = delete;

    // Makes one, provides it as the engine's GuiPass service, adds it to the frame and hands it to
    // the engine as the pass the components draw into.
    static GuiPass& install(Engine& engine);

    void beginGui() override;
    void endGui() override;

    glm::vec2 screenSize() const;  // from the ScreenModel service

    // Tint of everything drawn after it.
    void setColor(const Color& color) { color_ = color; }
    const Color& color() const { return color_; }

    // A picture in a rectangle; an empty name draws nothing.
    void drawTexture(const Rect& rect, const SpriteRef& sprite, ScaleMode mode = ScaleMode::StretchToFill);
    void drawTexture(const Rect& rect, std::string_view texture, ScaleMode mode = ScaleMode::StretchToFill);
    void drawLabel(const Rect& rect, std::string_view text);

    // Turns the drawing matrix by degrees (clockwise on screen) about a point given in the current
    // group's coordinates. Turns add up until the pass ends.
    void rotateAroundPivot(float degrees, glm::vec2 pivot);
    const glm::mat3& matrix() const { return matrix_; }
    void setMatrix(const glm::mat3& m) { matrix_ = m; }
    float rotation() const { return rotation_; }

    // Drawing inside a group is offset by its corner and clipped to it; groups nest.
    void beginGroup(const Rect& rect);
    void endGroup();

    // A picture's size in pixels; (0, 0) for unknown pictures or without a source (graphics sets one).
    glm::vec2 textureSize(const SpriteRef& sprite) const;
    void setTextureSizeSource(std::function<glm::vec2(const std::string&)> source) {
        sizes_ = std::move(source);
    }

    bool inPass() const { return inPass_; }
    const std::vector<GuiCommand>& currentPass() const { return current_; }
    const std::vector<GuiCommand>& lastPass() const { return last_; }
    std::uint64_t passCount() const { return passes_; }

private:
    struct Group {
        glm::vec2 offset{0.0f};
        Rect clip;
    };

    bool drawable(const char* what);
    void record(GuiCommand command, const Rect& rect);
    const Group& group() const { return groups_.back(); }

    Engine& engine_;
    std::vector<GuiCommand> current_;
    std::vector<GuiCommand> last_;
    std::vector<Group> groups_;
    std::function<glm::vec2(const std::string&)> sizes_;
    glm::mat3 matrix_{1.0f};
    Color color_;
    float rotation_ = 0.0f;
    std::uint64_t passes_ = 0;
    bool inPass_ = false;
};

}  // namespace engine
