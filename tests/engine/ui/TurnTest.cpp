#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"

#include <ostream>
#include <vector>

using testing_support::UiWorld;

namespace {

// A 100 x 100 square centred on the screen's middle, (400, 300), turned or scaled about its centre.
struct TurnWorld : UiWorld {
    engine::SceneObject& square = element(root, "Square", 400, 300, 100, 100);
    engine::RectTransform& rect = rectOf(square);

    TurnWorld() { rect.setPivot({0.5f, 0.5f}); }
    bool hitAt(glm::vec2 fromCentre) const { return rect.screenContains(glm::vec2(400, 300) + fromCentre); }
};

struct Point {
    glm::vec2 fromCentre;  // screen pixels, y down
    bool inside;
};

struct TurnCase {
    const char* name;
    glm::vec3 euler;
    glm::vec3 scale;
    glm::vec2 bounds;  // width and height of the screen box around it
    std::vector<Point> points;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class Turned : public TurnWorld, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turned, HitsWhereItIsDrawnAndBoxesWhatItCovers) {
    square.transform().setLocalEulerAngles(GetParam().euler);
    square.transform().setLocalScale(GetParam().scale);
    const engine::Rect box = rect.screenRect();
    EXPECT_NEAR(box.width, GetParam().bounds.x, 0.01f);
    EXPECT_NEAR(box.height, GetParam().bounds.y, 0.01f);
    EXPECT_NEAR(box.center().x, 400.0f, 0.01f);
    EXPECT_NEAR(box.center().y, 300.0f, 0.01f);
    for (const Point& p : GetParam().points)
        EXPECT_EQ(hitAt(p.fromCentre), p.inside) << "at " << p.fromCentre.x << ", " << p.fromCentre.y;
}

const float kDiagonal = 100.0f * std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Ui, Turned,
    ::testing::Values(
        // Upright: the corners are in, past the edges is out.
        TurnCase{"Upright", {0, 0, 0}, {1, 1, 1}, {100, 100}, {{{45, 45}, true}, {{0, 65}, false}}},
        // A diamond: the square's corners are out, its tips reach past the old edges.
        TurnCase{"Wiggle45",
                 {0, 0, 45},
                 {1, 1, 1},
                 {kDiagonal, kDiagonal},
                 {{{45, 45}, false}, {{-45, -45}, false}, {{0, 65}, true}, {{-65, 0}, true}, {{0, 0}, true}}},
        // Tilted back about x it shows half its height, its full width.
        TurnCase{"TiltX60",
                 {60, 0, 0},
                 {1, 1, 1},
                 {100, 50},
                 {{{0, 30}, false}, {{0, -30}, false}, {{45, 20}, true}}},
        // Turned about y it narrows.
        TurnCase{"TurnY45",
                 {0, -45, 0},
                 {1, 1, 1},
                 {100 * std::sqrt(0.5f), 100},
                 {{{40, 0}, false}, {{30, 45}, true}}},
        // Scale and turn together: twice the size, then a quarter turn.
        TurnCase{"GrownAndTurned",
                 {0, 0, 90},
                 {2, 1, 1},
                 {100, 200},
                 {{{0, 95}, true}, {{60, 0}, false}, {{45, -95}, true}}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TurnWorld, AChildTurnsWithItsParentAboutTheParentsPivot) {
    // A marker on the square's right edge; a quarter turn counter-clockwise carries it to the top.
    engine::SceneObject& marker = square.createChild("Marker");
    auto& m = marker.addComponent<engine::RectTransform>();
    m.setAnchors({1.0f, 0.5f});
    m.setSizeDelta({20.0f, 20.0f});
    square.transform().setLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(m.turned());
    EXPECT_TRUE(m.screenContains({400, 250}));
    EXPECT_FALSE(m.screenContains({450, 300}));
    const engine::Rect box = m.screenRect();
    EXPECT_NEAR(box.center().x, 400.0f, 0.01f);
    EXPECT_NEAR(box.center().y, 250.0f, 0.01f);
    // The quad keeps the corners apart: the marker's top-left went to the bottom-left on screen.
    const engine::Quad q = m.screenQuad();
    EXPECT_NEAR(q.corner.x, 390.0f, 0.01f);
    EXPECT_NEAR(q.corner.y, 260.0f, 0.01f);
}

TEST_F(TurnWorld, ATurnedButtonTakesTheTapsThatLandOnIt) {
    square.addComponent<engine::Image>();
    auto& button = square.addComponent<engine::Button>();
    engine::UiEvents events{engine};
    square.transform().setLocalEulerAngles({0, 0, 45});
    EXPECT_EQ(events.hitTest({400, 365}), &button) << "the diamond's tip, past the upright square";
    EXPECT_EQ(events.hitTest({445, 345}), nullptr) << "the upright square's corner";
}

TEST_F(TurnWorld, NotTurnedTheQuadIsTheDrawnRectangle) {
    square.transform().setLocalScale({0.5f, 2.0f, 1.0f});
    EXPECT_FALSE(rect.turned());
    const engine::Quad q = rect.screenQuad();
    EXPECT_EQ(q.bounds(), rect.screenRect());
    EXPECT_EQ(rect.screenRect(), rect.drawnScreenRect());
    EXPECT_EQ(rect.screenRect(), (engine::Rect{375, 200, 50, 200}));
}

}  // namespace
