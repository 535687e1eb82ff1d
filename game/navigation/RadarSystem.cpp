/*
 * Draws a round field of blips around a centre object on a square background. At start the sizes
 * are converted from the reference screen to the real one; each frame then settles the centre
 * object and the top-left corner, inposition, which the drawing reads. The GUI pass draws in
 * layers: background, blips tag by tag, compass, sweep. ConvertToNavPosition turns world positions
 * into screen points for the blips, and both it and the layout depend on Size and Scale as onStart
 * left them.
 */
#include "game/navigation/RadarSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/MissingReference.h"
#include "engine/math/Transform.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/ScreenModel.h"

#include <cmath>

namespace {

// Falls back to the default size when no screen service is present, so layout still has numbers to
// work with.
glm::vec2 screenSize(const engine::Engine& engine) {
    const auto* screen = engine.service<engine::ScreenModel>();
    return screen ? screen->size() : engine::ScreenModel::kDefaultSize;
}

// The integer half of a pixel count, as the layout and the circle test use it.
float halfPixels(float pixels) {
    // Both floors matter for odd or fractional counts: 641.5 becomes 641, then 320.
    return std::floor(std::floor(pixels) / 2.0f);
}

}  // namespace

void RadarSystem::describe(engine::TypeBuilder<RadarSystem>& t) {
    // Static because its address is passed on with the PositionAlignment field, so it must outlive
    // this call.
    static const engine::EnumInfo alignments{{{"None", 0},
                                              {"LeftTop", 1},
                                              {"RightTop", 2},
                                              {"LeftBot", 3},
                                              {"RightBot", 4},
                                              {"MiddleTop", 5},
                                              {"MiddleBot", 6}}};
    t.name("RadarSystem")
        .field("inposition", &RadarSystem::inposition)
        .field("Size", &RadarSystem::Size)
        .field("Distance", &RadarSystem::Distance)
        .field("Navtexture", &RadarSystem::Navtexture)
        .field("Friend", &RadarSystem::Friend)
        .field("EnemyTag", &RadarSystem::EnemyTag)
        .field("NavCompass", &RadarSystem::NavCompass)
        .field("radarRotate", &RadarSystem::radarRotate)
        .field("NavBG", &RadarSystem::NavBG)
        .field("PositionOffset", &RadarSystem::PositionOffset)
        .field("PositionAlignment", &RadarSystem::PositionAlignment, &alignments)
        .field("Scale", &RadarSystem::Scale)
        .field("ScaleIndicator", &RadarSystem::ScaleIndicator)
        .field("MapRotation", &RadarSystem::MapRotation)
        .field("Player", &RadarSystem::Player)
        .field("Show", &RadarSystem::Show)
        .field("ColorMult", &RadarSystem::ColorMult);
}

void RadarSystem::onStart() {
    const glm::vec2 screen = screenSize(engine());
    // Overwrites the configured values, so a second run would scale them twice. On a 1920-wide
    // screen Size 400 becomes 800 and Scale 1 becomes 0.5; their product, the world width the
    // radar spans, stays 400.
    Size = Size * screen.x / kReferenceWidth;
    Scale = Scale * kReferenceWidth / screen.x;
    PositionOffset = {PositionOffset.x * screen.x / kReferenceWidth,
                      PositionOffset.y * screen.y / kReferenceHeight};
}

void RadarSystem::onFrame() {
    // With no centre object set, the radar centres on the object that carries it.
    if (!Player) Player.reset(&object());
    // ConvertToNavPosition divides by Scale, so zero and negative values are replaced before use.
    if (Scale <= 0.0f) Scale = 1.0f;
    align(screenSize(engine()));
}

void RadarSystem::align(glm::vec2 screen) {
    const float w = screen.x, h = screen.y;
    switch (PositionAlignment) {
        case AlignmentOfRadar::None:
            inposition = {0.0f, 0.0f};
            break;
        case AlignmentOfRadar::LeftTop:
            inposition = {0.0f, 0.0f};
            break;
        case AlignmentOfRadar::RightTop:
            inposition = {w - Size, 0.0f};
            break;
        case AlignmentOfRadar::LeftBot:
            inposition = {0.0f, h - Size};
            break;
        case AlignmentOfRadar::RightBot:
            // At 960 x 640 with Size 400 this gives (560, 240), before the offset is added.
            inposition = {w - Size, h - Size};
            break;
        // Sits one radar size below the top edge, unlike the corners.
        case AlignmentOfRadar::MiddleTop:
            inposition = {halfPixels(w) - Size / 2.0f, Size};
            break;
        case AlignmentOfRadar::MiddleBot:
            inposition = {halfPixels(w) - Size / 2.0f, h - Size};
            break;
        default:
            // An unlisted value keeps the last position and skips the offset, which would
            // otherwise pile up frame after frame.
            return;
    }
    // Adding is fine each frame because the switch has just assigned a fresh corner.
    inposition += PositionOffset;
}

glm::vec2 RadarSystem::ConvertToNavPosition(glm::vec3 pos) const {
    const engine::SceneObject* centreObject = Player.get();
    if (!centreObject) return {0.0f, 0.0f};
    const glm::vec3 p = centreObject->transform().position();
    const float half = Size * Scale * 0.5f;
    // World x runs right and world z runs up the screen, hence the subtraction for y. With Size
    // 400, Scale 1 and the corner at (0, 0), an object 50 further in x and 20 further in z lands
    // at (250, 180); the centre object itself lands at (200, 200).
    return {inposition.x + ((pos.x - p.x) + half) / Scale, inposition.y + (half - (pos.z - p.z)) / Scale};
}

void RadarSystem::DrawNav(engine::GuiPass& gui, const std::vector<engine::SceneObject*>& enemylists,
                          const engine::SpriteRef& navtexture) const {
    const engine::SceneObject* centreObject = Player.get();
    if (!centreObject) return;
    const glm::vec3 from = centreObject->transform().position();
    const float range = Distance * Scale;
    const glm::vec2 c = centre();
    const glm::vec2 picture = gui.textureSize(navtexture);
    // A Scale above 1 shrinks the blips with the map, but one below 1 does not enlarge them.
    const float s = std::max(Scale, 1.0f);
    const float w = ScaleIndicator * (picture.x / s), h = ScaleIndicator * (picture.y / s);
    for (const engine::SceneObject* enemy : enemylists) {
        const glm::vec3 at = enemy->transform().position();
        // This test measures in world units and in three dimensions, so height counts; the circle
        // test below works in screen pixels.
        if (glm::distance(from, at) > range) continue;
        const glm::vec2 p = ConvertToNavPosition(at);
        // The whole blip must lie inside the inscribed circle.
        if (!(glm::distance(p, c) + halfPixels(picture.x) < Size * 0.5f)) continue;
        gui.drawTexture(engine::Rect{p.x - w / 2.0f, p.y - h / 2.0f, w, h}, navtexture);
    }
}

void RadarSystem::onGui(engine::GuiPass& gui) {
    if (!Show) return;
    const glm::vec2 screen = screenSize(engine());
    const glm::vec2 c = centre();
    // The heading comes from the object carrying this component, while the blips are placed around
    // Player.
    const float heading = transform().eulerAngles().y;
    gui.setColor(ColorMult);
    if (MapRotation) gui.rotateAroundPivot(-heading, c);
    if (NavBG) gui.drawTexture(engine::Rect{inposition.x, inposition.y, Size, Size}, NavBG);
    // Tags and pictures pair up by index, so Navtexture needs an entry for every entry in
    // EnemyTag.
    for (std::size_t i = 0; i < EnemyTag.size(); ++i)
        DrawNav(gui, engine().findAllWithTag(EnemyTag[i]), engine::at(Navtexture, i));
    // Uses the opposite angle about the same pivot as the map turn, but is applied whether or not
    // MapRotation is on.
    gui.rotateAroundPivot(heading, c);
    if (NavCompass) drawCompass(gui, screen);
    if (radarRotate) drawSweep(gui, screen);
}

void RadarSystem::drawCompass(engine::GuiPass& gui, glm::vec2 screen) const {
    const glm::vec2 picture = gui.textureSize(NavCompass);
    // Width and height scale separately, so a screen that is not 3:2 stretches the compass. At
    // 1920 x 1280 a 100 x 100 picture is drawn at 200 x 200.
    const glm::vec2 size{screen.x / kReferenceWidth * picture.x, screen.y / kReferenceHeight * picture.y};
    const glm::vec2 c = centre();
    gui.drawTexture(engine::Rect{c.x - size.x / 2.0f, c.y - size.y / 2.0f, size.x, size.y}, NavCompass);
}

void RadarSystem::drawSweep(engine::GuiPass& gui, glm::vec2 screen) const {
    gui.beginGroup(engine::Rect{0.0f, 0.0f, screen.x, screen.y});
    if (MapRotation) {
        // The angle is static, which is why a const method can change it; it advances by one for
        // each sweep drawn, by whichever radar draws it.
        ++rotationAngle;
        gui.rotateAroundPivot(static_cast<float>(rotationAngle), centre());
    }
    gui.drawTexture(engine::Rect{inposition.x, inposition.y, Size, Size}, radarRotate);
    gui.endGroup();
}
