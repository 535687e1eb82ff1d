/*
 * Tests the immediate-mode GUI pass: a component's onGui makes draw calls on a GuiPass, which
 * records them as GuiCommands. A command carries the tint, rotation, group offset and clip in
 * force when it was made, so the tests run a frame and read lastPass instead of looking at pixels.
 * Tint and rotation hold from call to call within a pass and start afresh in the next. Tests that
 * draw put their code into the fixture's Drawer.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/ScreenModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using engine::GuiCommand;
using engine::GuiPass;
using engine::Rect;

namespace {

// Only the name is filled in; it is what a recorded command keeps as its texture and what the size
// source is asked for.
engine::SpriteRef blip() {
    engine::Sprite sprite;
    sprite.name = "blip";
    return engine::makeAsset<engine::Sprite>(sprite);
}

class Drawer : public engine::Component {
public:
    std::function<void(GuiPass&)> draw;
    void onGui(GuiPass& gui) override {
        // Calling an empty std::function throws, so a Drawer without a draw function has to be
        // skipped.
        if (draw) draw(gui);
    }
};

struct GuiWorld : ::testing::Test {
    engine::Engine engine;
    // makeGui uses engine, so this must be declared after it.
    GuiPass& gui = makeGui();
    Drawer& drawer = engine.scene().createObject("D").addComponent<Drawer>();

    GuiPass& makeGui() {
        // Provided before the pass is installed. Its 960 x 640 comes back as screenSize and as the
        // clip outside any group.
        engine.provide(std::make_shared<engine::ScreenModel>(glm::vec2(960.0f, 640.0f)));
        return GuiPass::install(engine);
    }
    void frame() { engine.frame(1.0 / 60.0); }
};

glm::vec2 mapped(const GuiCommand& c, glm::vec2 p) {
    // The third coordinate of 1 makes the matrix's translation count, which a turn about a pivot
    // away from the origin needs.
    return glm::vec2(c.matrix * glm::vec3(p, 1.0f));
}

TEST_F(GuiWorld, RotationsAddUpWithinAPassAndEveryPassStartsUnrotated) {
    drawer.draw = [](GuiPass& g) {
        g.drawTexture(Rect{0, 0, 10, 10}, "a");
        g.rotateAroundPivot(30.0f, {100, 100});
        g.drawTexture(Rect{0, 0, 10, 10}, "b");
        g.rotateAroundPivot(60.0f, {100, 100});
        g.drawTexture(Rect{0, 0, 10, 10}, "c");
    };
    frame();
    // The second frame shows the reset: if rotation carried over, its first command would start at
    // 90 degrees.
    frame();
    const auto& pass = gui.lastPass();
    ASSERT_EQ(pass.size(), 3u);
    EXPECT_FLOAT_EQ(pass[0].rotation, 0.0f);
    EXPECT_EQ(pass[0].matrix, glm::mat3(1.0f));
    EXPECT_FLOAT_EQ(pass[1].rotation, 30.0f);
    EXPECT_FLOAT_EQ(pass[2].rotation, 90.0f);
    // A quarter turn clockwise about (100, 100): the point to its right ends up below it.
    const glm::vec2 p = mapped(pass[2], {110, 100});
    EXPECT_NEAR(p.x, 100.0f, 1e-4f);
    EXPECT_NEAR(p.y, 110.0f, 1e-4f);
    EXPECT_EQ(gui.passCount(), 2u);
}

TEST_F(GuiWorld, GroupsOffsetAndClipWhatIsDrawnInThem) {
    drawer.draw = [](GuiPass& g) {
        g.setColor({1, 0, 0, 0.5f});
        g.beginGroup(Rect{100, 50, 200, 100});
        g.drawTexture(Rect{10, 10, 20, 20}, blip());
        g.beginGroup(Rect{150, 80, 100, 100});  // reaches past the outer group
        g.drawLabel(Rect{0, 0, 40, 10}, "inner");
        g.endGroup();
        g.endGroup();
        g.drawTexture(Rect{1, 2, 3, 4}, "");  // no picture: nothing drawn
        g.drawTexture(Rect{1, 2, 3, 4}, "top");
    };
    frame();
    const auto& pass = gui.lastPass();
    ASSERT_EQ(pass.size(), 3u);
    EXPECT_EQ(pass[0].kind, GuiCommand::Kind::Texture);
    EXPECT_EQ(pass[0].texture, "blip");
    EXPECT_EQ(pass[0].rect, (Rect{110, 60, 20, 20}));
    EXPECT_EQ(pass[0].clip, (Rect{100, 50, 200, 100}));
    EXPECT_EQ(pass[0].color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(pass[1].kind, GuiCommand::Kind::Label);
    EXPECT_EQ(pass[1].text, "inner");
    EXPECT_EQ(pass[1].rect, (Rect{250, 130, 40, 10}));
    // The inner group starts at (100 + 150, 50 + 80) = (250, 130) and the outer one ends at (300,
    // 150), which leaves 50 x 20 of the inner 100 x 100.
    EXPECT_EQ(pass[1].clip, (Rect{250, 130, 50, 20}));
    EXPECT_EQ(pass[2].rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(pass[2].clip, (Rect{0, 0, 960, 640}));
}

TEST_F(GuiWorld, APivotInsideAGroupIsInTheGroupsCoordinates) {
    drawer.draw = [](GuiPass& g) {
        g.beginGroup(Rect{100, 100, 50, 50});
        // The pivot lies at (110, 100) on screen, so the half turn carries the corner from 10 left
        // of it to 10 right, x 120. Read as a screen position, {10, 0} would send the corner to
        // (-80, -100).
        g.rotateAroundPivot(180.0f, {10, 0});
        g.drawTexture(Rect{0, 0, 1, 1}, "x");
        g.endGroup();
    };
    frame();
    const glm::vec2 p = mapped(gui.lastPass().at(0), {100, 100});  // the group's corner
    EXPECT_NEAR(p.x, 120.0f, 1e-3f);
    EXPECT_NEAR(p.y, 100.0f, 1e-3f);
}

TEST_F(GuiWorld, TheTintResetsEachPassAndStrayCallsAreIgnored) {
    int pass = 0;
    drawer.draw = [&](GuiPass& g) {
        // Only the first pass sets black, so the second has to draw with the default colour.
        if (pass++ == 0) g.setColor({0, 0, 0, 1});
        g.drawLabel(Rect{}, "t");
        g.endGroup();  // unmatched: ignored
    };
    frame();
    frame();
    EXPECT_EQ(gui.lastPass().at(0).color, engine::Color{});
    // No frame is running, so there is no pass to record this into.
    gui.drawLabel(Rect{}, "outside");
    EXPECT_TRUE(gui.currentPass().empty());
    EXPECT_EQ(gui.screenSize(), glm::vec2(960.0f, 640.0f));
}

TEST_F(GuiWorld, TextureSizesComeFromTheSource) {
    // Until a source is set, sizes are zero.
    EXPECT_EQ(gui.textureSize(blip()), glm::vec2(0.0f));
    gui.setTextureSizeSource(
        [](const std::string& name) { return name == "blip" ? glm::vec2(16, 8) : glm::vec2(0); });
    EXPECT_EQ(gui.textureSize(blip()), glm::vec2(16.0f, 8.0f));
}

}  // namespace
