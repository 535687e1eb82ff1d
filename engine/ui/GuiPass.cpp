/*
 * Records immediate-mode GUI calls as a list of commands instead of drawing them. beginGui resets
 * the drawing state and opens a base group covering the screen; each draw call then stamps the
 * current offset, clip, colour and matrix onto its command, so later state changes don't touch it.
 * endGui publishes the list as lastPass. Drawing, turning and grouping outside that pair are
 * refused with a warning.
 */
#include "engine/ui/GuiPass.h"

#include "engine/ui/ScreenModel.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

glm::mat3 translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// With y down, this turns clockwise on screen for positive angles.
glm::mat3 turn(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c, s, 0.0f);
    m[1] = glm::vec3(-s, c, 0.0f);
    return m;
}

}  // namespace

GuiPass::GuiPass(Engine& engine) : engine_(engine) {}

GuiPass& GuiPass::install(Engine& engine) {
    // A second call returns the pass already in service, so the system isn't added to the frame
    // twice.
    if (GuiPass* existing = engine.service<GuiPass>()) return *existing;
    auto pass = std::make_shared<GuiPass>(engine);
    engine.provide(pass);
    engine.addSystem(*pass, SystemSlot::Gui);
    engine.setGuiPass(pass.get());
    return *pass;
}

glm::vec2 GuiPass::screenSize() const {
    const ScreenModel* screen = engine_.service<ScreenModel>();
    return screen ? screen->size() : ScreenModel::kDefaultSize;
}

void GuiPass::beginGui() {
    current_.clear();
    matrix_ = glm::mat3(1.0f);
    rotation_ = 0.0f;
    color_ = Color{};
    const glm::vec2 size = screenSize();
    // group() reads the back of this stack, so it must hold an entry throughout the pass; endGroup
    // refuses to pop this one.
    groups_.assign(1, Group{{0.0f, 0.0f}, {0.0f, 0.0f, size.x, size.y}});
    inPass_ = true;
}

void GuiPass::endGui() {
    if (groups_.size() > 1)
        engine_.log().warn("GUI pass ended with {} drawing groups open", groups_.size() - 1);
    groups_.clear();
    inPass_ = false;
    // The swap hands over the finished list without copying; clearing then empties the older list,
    // whose storage the next pass reuses.
    last_.swap(current_);
    current_.clear();
    ++passes_;
}

// Must be checked before group() is used, since the group stack is empty outside a pass.
bool GuiPass::drawable(const char* what) {
    if (inPass_) return true;
    engine_.log().warn("GUI {} outside a GUI pass ignored", what);
    return false;
}

void GuiPass::record(GuiCommand command, const Rect& rect) {
    command.rect = {rect.x + group().offset.x, rect.y + group().offset.y, rect.width, rect.height};
    command.clip = group().clip;
    command.color = color_;
    command.matrix = matrix_;
    command.rotation = rotation_;
    current_.push_back(std::move(command));
}

void GuiPass::drawTexture(const Rect& rect, const SpriteRef& sprite, ScaleMode mode) {
    drawTexture(rect, std::string_view(sprite ? sprite->name : std::string()), mode);
}

void GuiPass::drawTexture(const Rect& rect, std::string_view texture, ScaleMode mode) {
    if (!drawable("picture") || texture.empty()) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Texture;
    c.texture = std::string(texture);
    c.scaleMode = mode;
    record(std::move(c), rect);
}

void GuiPass::drawLabel(const Rect& rect, std::string_view text) {
    if (!drawable("label")) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Label;
    c.text = std::string(text);
    record(std::move(c), rect);
}

void GuiPass::rotateAroundPivot(float degrees, glm::vec2 pivot) {
    // A NaN or infinite angle would spoil the matrix for the rest of the pass.
    if (!drawable("rotation") || !std::isfinite(degrees)) return;
    const glm::vec2 p = pivot + group().offset;
    // The new turn multiplies from the left, so it applies after earlier ones, about a pivot they
    // don't move. A turn of 90 about (100, 100) takes (110, 100) to (100, 110).
    matrix_ = translation(p) * turn(degrees) * translation(-p) * matrix_;
    rotation_ += degrees;
}

void GuiPass::beginGroup(const Rect& rect) {
    if (!drawable("group")) return;
    const Group& parent = group();
    const Rect placed{rect.x + parent.offset.x, rect.y + parent.offset.y, rect.width, rect.height};
    // A group at (10, 10) sized 100x100 with a child at (50, 50) of the same size gives the child
    // offset (60, 60) and a 50x50 clip. The parent reference may dangle once this push reallocates
    // the stack.
    groups_.push_back(Group{placed.position(), intersect(parent.clip, placed)});
}

void GuiPass::endGroup() {
    if (!drawable("group end")) return;
    if (groups_.size() <= 1) {
        engine_.log().warn("GUI endGroup without a matching beginGroup ignored");
        return;
    }
    groups_.pop_back();
}

glm::vec2 GuiPass::textureSize(const SpriteRef& sprite) const {
    // The sprite's rect.z and rect.w scale the texture's size: 0.5 of a 256-pixel width gives 128.
    if (!sprite) return glm::vec2(0.0f);
    // A sprite that carries its texture knows its size; one known only by name asks the source.
    if (sprite->texture)
        return {static_cast<float>(sprite->texture->width) * sprite->rect.z,
                static_cast<float>(sprite->texture->height) * sprite->rect.w};
    return sizes_ ? sizes_(sprite->name) : glm::vec2(0.0f);
}

}  // namespace engine
