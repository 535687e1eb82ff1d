/*
 * Tests where UI rectangles end up. Anchors, pivot, size and offset give a layout rectangle in
 * canvas units with y up; local scale changes only the drawn rectangle; the canvas then maps that
 * to screen pixels with y down. Expected numbers follow from the fixture's 800 x 600 screen. The
 * scale factor is also tested alone, without a scene, and scrolling is checked by where the
 * content's rectangle lands.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScrollRect.h"

using engine::Rect;
using testing_support::UiWorld;

namespace {

TEST_F(UiWorld, RectFollowsAnchorsPivotAndSize) {
    engine::SceneObject& panel = root.createChild("Panel");
    auto& p = panel.addComponent<engine::RectTransform>();
    p.setAnchorMin({0.0f, 0.0f});
    p.setAnchorMax({1.0f, 1.0f});
    p.setSizeDelta({-100.0f, -100.0f});  // stretched with a 50-unit margin
    EXPECT_EQ(p.rectInCanvas(), (Rect{50, 50, 700, 500}));

    auto& c = panel.createChild("Child").addComponent<engine::RectTransform>();
    c.setAnchors({1.0f, 1.0f});  // top-right corner of the panel
    c.setPivot({1.0f, 1.0f});
    c.setSizeDelta({40.0f, 20.0f});
    c.setAnchoredPosition({-10.0f, -5.0f});
    // The panel's top-right corner is (750, 550). The offset puts the child's pivot at (740, 545),
    // and the rectangle reaches 40 left and 20 down from there.
    EXPECT_EQ(c.rectInCanvas(), (Rect{700, 525, 40, 20}));
    // On screen y points down: 600 - (525 + 20).
    EXPECT_EQ(c.screenRect(), (Rect{700, 55, 40, 20}));
    EXPECT_EQ(c.positionInCanvas(), glm::vec2(740.0f, 545.0f));
    // Setting works backward to the offset from the anchor: (700, 500) - (750, 550) = (-50, -50).
    c.setPositionInCanvas({700.0f, 500.0f});
    EXPECT_EQ(c.anchoredPosition(), glm::vec2(-50.0f, -50.0f));
}

TEST_F(UiWorld, ScaleShrinksWhatIsDrawnAboutEachPivotButNotTheLayout) {
    engine::SceneObject& panel = root.createChild("Panel");
    auto& p = panel.addComponent<engine::RectTransform>();
    p.setAnchors({0.5f, 0.5f});
    p.setSizeDelta({200.0f, 100.0f});  // centred on (400, 300), pivot in the middle
    auto& c = panel.createChild("Child").addComponent<engine::RectTransform>();
    c.setAnchors({1.0f, 1.0f});
    c.setPivot({1.0f, 1.0f});
    c.setSizeDelta({40.0f, 20.0f});  // in the panel's top-right corner: (460, 330)..(500, 350)

    // Everything halves its distance to (400, 300). The child's corners, (60, 30) and (100, 50)
    // away from it, move to (30, 15) and (50, 25) away, which is (430, 315) to (450, 325).
    panel.transform().setLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(p.rectInCanvas(), (Rect{300, 250, 200, 100})) << "layout ignores scale";
    EXPECT_EQ(p.drawnRectInCanvas(), (Rect{350, 275, 100, 50}));
    // The child shrinks with its parent, toward the parent's pivot.
    EXPECT_EQ(c.drawnRectInCanvas(), (Rect{430, 315, 20, 10}));
    // Its own scale then works about its own pivot, the top-right corner.
    c.object().transform().setLocalScale({0.5f, 2.0f, 1.0f});
    // Both scales multiply: 40 x 0.5 x 0.5 = 10 wide and 20 x 0.5 x 2 = 20 high, hung from the
    // corner (450, 325), which stays put.
    EXPECT_EQ(c.drawnRectInCanvas(), (Rect{440, 305, 10, 20}));
    EXPECT_EQ(c.screenRect(), (Rect{440, 600 - 325, 10, 20}));
}

struct ScalerCase {
    glm::vec2 screen;
    float match;
    float expected;
};

class ScalerFactor : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerFactor, BlendsWidthAndHeightInLogSpace) {
    engine::CanvasScaler scaler;
    scaler.setReferenceResolution({960.0f, 640.0f});
    scaler.setMatchWidthOrHeight(GetParam().match);
    EXPECT_NEAR(scaler.scaleFor(GetParam().screen), GetParam().expected, 1e-4f);
}

// The ratios are 1920 / 960 = 2 and 1080 / 640 = 1.6875. Match 0 takes the width's, 1 the
// height's, and 0.5 their geometric mean, about 1.8371; the plain average, 1.84375, would fail. A
// screen equal to the reference gives 1 whatever the match.
INSTANTIATE_TEST_SUITE_P(Ui, ScalerFactor,
                         ::testing::Values(ScalerCase{{1920, 1080}, 0.0f, 2.0f},
                                           ScalerCase{{1920, 1080}, 1.0f, 1.6875f},
                                           ScalerCase{{1920, 1080}, 0.5f, std::sqrt(2.0f * 1.6875f)},
                                           ScalerCase{{960, 640}, 0.3f, 1.0f}));

TEST_F(UiWorld, ScaledCanvasMapsToPixelsAndSnapsWhenPixelPerfect) {
    auto& scaler = root.addComponent<engine::CanvasScaler>();
    scaler.setReferenceResolution({400.0f, 300.0f});  // 800 x 600 screen: two pixels a unit
    auto* canvas = root.getComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas->size(), glm::vec2(400.0f, 300.0f));
    // The top edge is at 20 + 40 = 60 units, or 120 pixels above the bottom of the screen.
    auto& rect = rectOf(element(root, "E", 10, 20, 30, 40));
    EXPECT_EQ(rect.screenRect(), (Rect{20, 600 - 120, 60, 80}));

    EXPECT_EQ(canvas->snapToPixel({10.3f, 7.74f}), glm::vec2(10.3f, 7.74f));  // not pixel-perfect
    canvas->setPixelPerfect(true);
    // Whole pixels are half units here: 10.3 units are 20.6 pixels, rounded to 21, which is 10.5
    // units; 7.74 are 15.48, rounded to 15, which is 7.5.
    EXPECT_EQ(canvas->snapToPixel({10.3f, 7.74f}), glm::vec2(10.5f, 7.5f));
}

TEST_F(UiWorld, ScrollRectMovesItsContentByNormalizedPosition) {
    engine::SceneObject& view = element(root, "View", 0, 0, 100, 100);
    auto& content = rectOf(element(view, "Content", 0, 0, 300, 100));
    auto& scroll = view.addComponent<engine::ScrollRect>();
    scroll.setContent(&content);
    // Content 300 wide in a view of 100 has 200 units to travel, so position 1 puts its left edge
    // at -200.
    scroll.setNormalizedPosition({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(content.rectInCanvas().xMax(), 100.0f);  // right edges meet
    EXPECT_FLOAT_EQ(content.rectInCanvas().y, 0.0f);         // no vertical room: unmoved
    // A quarter of the 200 units of travel is 50 to the left.
    scroll.setNormalizedPosition({0.25f, 0.0f});
    EXPECT_FLOAT_EQ(content.rectInCanvas().x, -50.0f);
    EXPECT_NEAR(scroll.normalizedPosition().x, 0.25f, 1e-5f);
}

}  // namespace
