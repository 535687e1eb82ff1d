#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/SpriteRef.h"
#include "game/navigation/AlignmentOfRadar.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

// A square radar drawn in the GUI pass: a blip for every tagged object in range around a centre
// object, north-up or turned with the heading. Sizes are laid out once, at start, from a
// 960 x 640 reference screen.
class RadarSystem : public engine::Component {
public:
    static constexpr float kReferenceWidth = 960.0f, kReferenceHeight = 640.0f;

    // The sweep angle every radar shares; it only grows.
    static inline int rotationAngle = 0;

    glm::vec2 inposition{0.0f};
    float Size = 400.0f;
    float Distance = 100.0f;
    std::vector<engine::SpriteRef> Navtexture;
    engine::SpriteRef Friend;  // kept for scene data; never drawn
    std::vector<std::string> EnemyTag;
    engine::SpriteRef NavCompass;
    engine::SpriteRef radarRotate;
    engine::SpriteRef NavBG;
    glm::vec2 PositionOffset{0.0f};
    AlignmentOfRadar PositionAlignment = AlignmentOfRadar::None;
    float Scale = 1.0f;  // world units per radar pixel
    float ScaleIndicator = 1.0f;
    bool MapRotation = false;
    engine::Ref<engine::SceneObject> Player;
    bool Show = true;
    engine::Color ColorMult{1.0f, 1.0f, 1.0f, 1.0f};

    static void describe(engine::TypeBuilder<RadarSystem>& t);

    void onStart() override;
    void onFrame() override;
    void onGui(engine::GuiPass& gui) override;

    glm::vec2 ConvertToNavPosition(glm::vec3 pos) const;

private:
    void DrawNav(engine::GuiPass& gui, const std::vector<engine::SceneObject*>& enemylists,
                 const engine::SpriteRef& navtexture) const;
    void align(glm::vec2 screen);
    glm::vec2 centre() const { return inposition + glm::vec2(Size * 0.5f); }
    void drawCompass(engine::GuiPass& gui, glm::vec2 screen) const;
    void drawSweep(engine::GuiPass& gui, glm::vec2 screen) const;
};
