// How surfaces read as what they are: highlights on glossy paint and none on matte concrete, and
// textures that turn to their mean colour far away instead of shimmering.

#include "RenderFixture.h"

#include "engine/content/AssetLibrary.h"
#include "engine/graphics/Environment.h"
#include "engine/graphics/Light.h"

#include <algorithm>
#include <string>

using namespace engine;
using render_test::Frame;
using render_test::RenderTest;

namespace {

class MaterialRender : public RenderTest {
protected:
    // The brightest pixel in the rectangle [x0, x1) x [y0, y1).
    static int brightest(const Frame& f, int x0, int x1, int y0, int y1) {
        int most = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) most = std::max(most, f.brightness(x, y));
        return most;
    }
};

TEST_F(MaterialRender, GlossyPaintShowsTheSunsHighlightAndMatteConcreteNone) {
    addCamera({0, 0, -5});
    // Shining the way the camera looks: the highlight sits where each sphere faces the camera.
    SceneObject& sun = engine_.scene().createObject("Sun");
    sun.addComponent<Light>().intensity = 1.0f;
    Environment& e = engine_.scene().system<Environment>();
    e.ambientMode = AmbientMode::Flat;
    e.ambientLight = {0.1f, 0.1f, 0.1f, 1};
    struct Case {
        const char* name;
        float glossiness;
        bool highlight;
    };
    const Case cases[] = {{"paint", 0.4f, true}, {"concrete", 0.05f, false}, {"rubber", 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialRef m = material({0.4f, 0.4f, 0.4f, 1});
        m->setFloat("_Glossiness", c.glossiness);
        MeshRenderer& ball = addMesh(c.name, PrimitiveMesh::Sphere, {0, 0, 0}, m, glm::vec3(2.5f));
        const Frame f = draw();
        const int peak = brightest(f, f.width / 3, f.width * 2 / 3, f.height / 3, f.height * 2 / 3);
        // Lambert alone at most: 0.4 * (0.1 + 1) of full white in each channel.
        const int diffuse = 3 * static_cast<int>(0.4f * 1.1f * 255.0f + 0.5f);
        if (c.highlight) {
            EXPECT_GT(peak, diffuse + 3 * 25) << "a highlight above what diffuse light gives";
        } else {
            EXPECT_LE(peak, diffuse + 3 * 6) << "no highlight";
        }
        ball.object().setActive(false);
    }
}

TEST_F(MaterialRender, ShippedPaintGlassAndMetalShowAHighlightAndRubberNone) {
    AssetLibrary assets;
    std::string error;
    ASSERT_TRUE(assets.loadFile(PORTSIDE_SOURCE_DIR "/content/assets.json", error)) << error;
    addCamera({0, 0, -10});
    // The sun shines the way the camera looks, so a face turned to the camera mirrors it.
    SceneObject& sun = engine_.scene().createObject("Sun");
    sun.addComponent<Light>().intensity = 0.6f;
    Environment& e = engine_.scene().system<Environment>();
    e.ambientMode = AmbientMode::Flat;
    e.ambientLight = {0.1f, 0.1f, 0.1f, 1};
    struct Case {
        const char* material;
        bool highlight;
    };
    const Case cases[] = {{"TruckPaint", true},   {"TrailerTruckPaint", true},
                          {"TankTruckCab", true}, {"HeliPaint", true},
                          {"BoatHull", true},     {"CargoShipLivery2", true},
                          {"WindowGlass", true},  {"Metal", true},
                          {"Rim", true},          {"Tyre", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        const MaterialRef shipped = assets.material(c.material);
        ASSERT_TRUE(shipped);
        // The same surface without any gloss gives the light it would show without a highlight.
        MaterialRef matte = material(shipped->color());
        matte->setMainTexture(shipped->mainTexture());
        int face[2] = {};
        for (int pass = 0; pass < 2; ++pass) {
            MeshRenderer& box = addMesh(c.material, PrimitiveMesh::Cube, {0, 0, 0},
                                        pass == 0 ? shipped : matte, glm::vec3(1.5f));
            face[pass] = draw().centre().g;
            box.object().setActive(false);
        }
        if (c.highlight) {
            EXPECT_GT(face[0], face[1] + 12) << "a highlight over the paint's own colour";
        } else {
            EXPECT_LE(face[0], face[1] + 3) << "matte";
        }
    }
}

TEST_F(MaterialRender, FarTextureTurnsToItsMeanColourInsteadOfShimmering) {
    // Standing 2 m over a 500 m board of fine black and white squares, looking 10 degrees down.
    addCamera({0, 2, -240}, {10, 0, 0});
    auto squares = makeAsset<Texture>();
    squares->pattern = TexturePattern::Checker;
    squares->width = squares->height = 256;
    squares->stripes = 128;
    squares->base = {0, 0, 0, 1};
    squares->stripe = {1, 1, 1, 1};
    MaterialRef board = material({1, 1, 1, 1}, "Unlit");
    board->setMainTexture(squares);
    addMesh("Board", PrimitiveMesh::Plane, {0, 0, 0}, board, glm::vec3(50.0f));
    const Frame f = draw();
    // The board's far edge, about 10 degrees over the middle, is its first row under the black.
    int edge = 0;
    while (edge < f.height && brightest(f, 0, f.width, edge, edge + 1) < 3 * 10) ++edge;
    ASSERT_LT(edge, f.height / 2);
    int nearBlack = 0, nearWhite = 0, farExtremes = 0, farPixels = 0;
    for (int x = 0; x < f.width; ++x) {
        const int near = f.brightness(x, f.height - 3);
        nearBlack += near < 3 * 40 ? 1 : 0;
        nearWhite += near > 3 * 215 ? 1 : 0;
        for (int y = edge + 2; y < edge + 8; ++y) {  // the farthest rows
            const int far = f.brightness(x, y);
            farExtremes += far < 3 * 70 || far > 3 * 185 ? 1 : 0;
            ++farPixels;
        }
    }
    EXPECT_GT(nearBlack, 20) << "near, the squares show black";
    EXPECT_GT(nearWhite, 20) << "and white";
    EXPECT_LT(farExtremes, farPixels / 50) << "far, an even grey, no black or white specks";
}

}  // namespace
