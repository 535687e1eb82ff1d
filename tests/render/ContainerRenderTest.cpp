// Shipping containers read as corrugated steel: upright ribs along their walls and a door end with
// the seam between its two leaves, from the generated container texture.

#include "RenderFixture.h"

#include "engine/graphics/Environment.h"

#include <algorithm>
#include <vector>

using namespace engine;
using render_test::Frame;
using render_test::RenderTest;

namespace {

constexpr glm::vec3 kBox{2.44f, 2.59f, 12.2f};  // a forty-foot box, its length along z

class ContainerRender : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Environment& e = engine_.scene().system<Environment>();
        e.ambientMode = AmbientMode::Flat;
        e.ambientLight = {0.9f, 0.9f, 0.9f, 1};
    }

    MaterialRef containerPaint(bool corrugated) {
        MaterialRef m = material({0.85f, 0.45f, 0.1f, 1});
        if (corrugated) m->setFloat("_Corrugation", 1.0f);
        return m;
    }

    // How many times the brightness along the line dips from bright to dark and back: hysteresis
    // between 92 % and 82 % of the brightest pixel, so grime and filtering count for nothing.
    static int dips(const std::vector<int>& line) {
        const int most = *std::max_element(line.begin(), line.end());
        int count = 0;
        bool dark = false;
        for (const int b : line) {
            if (!dark && b < most * 82 / 100) {
                dark = true;
                ++count;
            } else if (dark && b > most * 92 / 100) {
                dark = false;
            }
        }
        return count;
    }
    static std::vector<int> row(const Frame& f, int y, int x0, int x1) {
        std::vector<int> line;
        for (int x = x0; x < x1; ++x) line.push_back(f.brightness(x, y));
        return line;
    }
    static std::vector<int> column(const Frame& f, int x, int y0, int y1) {
        std::vector<int> line;
        for (int y = y0; y < y1; ++y) line.push_back(f.brightness(x, y));
        return line;
    }
};

TEST_F(ContainerRender, WallsShowUprightRibsWherePlainPaintShowsNone) {
    struct Case {
        const char* name;
        glm::vec3 eye, turn;
        bool corrugated;
        int fewestRibs, mostRibs;
    };
    // The ribbed wall has 32 ribs a face; the view holds most of each face.
    const Case cases[] = {
        {"long side", {-10.5f, 1.3f, 0}, {0, 90, 0}, true, 20, 40},
        {"front end", {0, 1.3f, 8.6f}, {0, 180, 0}, true, 20, 40},
        {"roof, ribs across it", {0, 11.8f, 0}, {90, 0, 0}, true, 20, 40},
        {"plain paint", {-10.5f, 1.3f, 0}, {0, 90, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = addCamera(c.eye, c.turn);
        MeshRenderer& box =
            addMesh("Box", PrimitiveMesh::Cube, {0, kBox.y / 2, 0}, containerPaint(c.corrugated), kBox);
        const Frame f = draw();
        ASSERT_GT(f.centre().g, 60) << "the face fills the middle of the view";
        // A row across the middle of the face and a column down it, clear of its frame.
        const bool roof = c.turn.x > 45.0f;
        const std::vector<int> across = roof ? column(f, f.width / 2, f.height / 8, f.height * 7 / 8)
                                             : row(f, f.height / 2, f.width / 4, f.width * 3 / 4);
        const std::vector<int> along = roof ? row(f, f.height / 2, f.width * 15 / 32, f.width * 17 / 32)
                                            : column(f, f.width / 2, f.height * 7 / 16, f.height * 9 / 16);
        const int ribs = dips(across);
        EXPECT_GE(ribs, c.fewestRibs / 2) << "ribs across the face";  // half the face is in the line
        EXPECT_LE(ribs, c.mostRibs);
        EXPECT_EQ(dips(along), 0) << "each rib runs the whole way";
        box.object().setActive(false);
        camera.object().setActive(false);
    }
}

TEST_F(ContainerRender, TheDoorEndShowsTheSeamBetweenItsLeaves) {
    addCamera({0, 1.3f, -6.1f - 3.2f}, {0, 0, 0});  // behind it, where a trailer's doors are
    addMesh("Box", PrimitiveMesh::Cube, {0, kBox.y / 2, 0}, containerPaint(true), kBox);
    const Frame f = draw();
    // A third of the way down the doors, above the handles: the leaves, their locking bars and,
    // darkest of all, the seam where the leaves meet in the middle.
    const std::vector<int> line = row(f, f.height * 2 / 5, f.width * 3 / 8, f.width * 5 / 8);
    const auto darkest = std::min_element(line.begin(), line.end());
    const int at = static_cast<int>(darkest - line.begin()) + f.width * 3 / 8;
    EXPECT_NEAR(at, f.width / 2, 4) << "the seam in the middle of the end";
    const int leaf = *std::max_element(line.begin(), line.end());
    EXPECT_LT(*darkest, leaf * 6 / 10) << "and clearly darker than the leaves";
    EXPECT_LT(dips(line), 12) << "no wall of ribs on the door end";
}

// A yard is seen from across the quay: the program fades a texture to its mean once its texels
// shrink below a pixel, so a texture too fine for the distance shows flat paint there.
TEST_F(ContainerRender, RibsAndDoorsStillShowFromAcrossTheYard) {
    constexpr int kWidth = 1280, kHeight = 720;
    {
        SCOPED_TRACE("long side from 60 m");
        Camera& camera = addCamera({-kBox.x / 2 - 60.0f, kBox.y / 2, 0}, {0, 90, 0});
        MeshRenderer& box =
            addMesh("Box", PrimitiveMesh::Cube, {0, kBox.y / 2, 0}, containerPaint(true), kBox);
        const Frame f = draw(kWidth, kHeight);
        ASSERT_GT(f.centre().g, 60) << "the wall is in the middle of the view";
        // The middle half of the wall, some 15 ribs, four pixels each.
        const int ribs = dips(row(f, kHeight / 2, kWidth / 2 - 30, kWidth / 2 + 30));
        EXPECT_GE(ribs, 8);
        EXPECT_LE(ribs, 25);
        box.object().setActive(false);
        camera.object().setActive(false);
    }
    {
        SCOPED_TRACE("door end from 20 m");
        addCamera({0, kBox.y / 2, -kBox.z / 2 - 20.0f}, {0, 0, 0});
        addMesh("Box", PrimitiveMesh::Cube, {0, kBox.y / 2, 0}, containerPaint(true), kBox);
        const Frame f = draw(kWidth, kHeight);
        ASSERT_GT(f.centre().g, 40) << "the doors are in the middle of the view";
        // Above the handles, across the middle two thirds of the doors.
        const int y = kHeight / 2 - 13, x0 = kWidth / 2 - 20;
        const std::vector<int> line = row(f, y, x0, kWidth / 2 + 20);
        const auto darkest = std::min_element(line.begin(), line.end());
        EXPECT_NEAR(static_cast<int>(darkest - line.begin()) + x0, kWidth / 2, 2)
            << "the seam between the leaves";
        EXPECT_LT(*darkest, *std::max_element(line.begin(), line.end()) * 6 / 10);
    }
}

}  // namespace
