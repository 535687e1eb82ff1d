/*
 * Draws small scenes with the real renderer and checks a few pixels against colours worked out by
 * hand. A test builds its objects, calls draw(), and looks at points whose place follows from the
 * camera: 320 x 240 pixels and 60 degrees from top to bottom put 207.8 / depth pixels on a metre.
 * Table tests keep one scene and change it between draws, so they also show that the renderer
 * follows live changes. The engine is new for each test, so nothing set on the environment or a
 * camera carries over to the next one.
 */
#include "RenderFixture.h"

#include "engine/graphics/Environment.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Precipitation.h"
#include "engine/vehicle/SkidMarks.h"

#include <GL/glew.h>

#include <string>

using namespace engine;
using render_test::bytes;
using render_test::Frame;
using render_test::near;
using render_test::RenderTest;

namespace {

class SceneRender : public RenderTest {
protected:
    // Without rotation the light shines along +Z, the way an unturned camera looks. The object is
    // returned rather than the light, so a caller that wants to change the light later fetches it
    // with require<Light>().
    SceneObject& addSun(glm::vec3 rotation, float intensity) {
        SceneObject& sun = engine_.scene().createObject("Sun");
        sun.transform().setEulerAngles(rotation);
        sun.addComponent<Light>().intensity = intensity;
        return sun;
    }
    Environment& environment() { return engine_.scene().system<Environment>(); }
};

// Turned by 45 degrees, the cube points an edge at the camera and shows one face on either side of
// it. The left face meets the light at 45 degrees and gets about 0.71 of it; the right one faces
// away and has ambient light alone, hence the lower margin of 5 in its redness check.
TEST_F(SceneRender, BoxInFrontOfTheCameraIsInTheMiddleAndLitOnOneFace) {
    addCamera({0, 1, -5});
    MeshRenderer& box =
        addMesh("Box", PrimitiveMesh::Cube, {0, 1, 0}, material({0.9f, 0.2f, 0.2f, 1}), glm::vec3(2.0f));
    box.transform().setEulerAngles({0, 45, 0});
    addSun({0, 90, 0}, 1.0f);  // shining toward +X: on the box's left face

    const Frame f = draw();
    // The cube's side corners lie 1.41 m from the axis at 5 m depth, about 59 pixels from the
    // middle, so 20 pixels to either side is well inside a face.
    const glm::ivec3 left = f.at(f.width / 2 - 20, f.height / 2),
                     right = f.at(f.width / 2 + 20, f.height / 2);
    EXPECT_GT(left.r, left.g + 20) << "the red box covers the middle";
    EXPECT_GT(right.r, right.g + 5) << "the red box covers the middle";
    EXPECT_GT(left.r, right.r + 60) << "the face turned to the light is brighter";
    EXPECT_TRUE(near(f.at(2, 2), {0, 0, 0})) << "the corner shows the background";
    EXPECT_TRUE(near(f.at(f.width / 2, 5), {0, 0, 0})) << "nothing above the box";
}

TEST_F(SceneRender, LightIntensityScalesTheLitFaceAndNegativeCountsAsNone) {
    addCamera({0, 0, -5});
    addMesh("Wall", PrimitiveMesh::Quad, {0, 0, 0}, material({1, 1, 1, 1}), glm::vec3(4.0f));
    environment().ambientMode = AmbientMode::Flat;
    environment().ambientLight = {0.1f, 0.1f, 0.1f, 1};
    Light& sun = addSun({0, 0, 0}, 0.0f).require<Light>();  // straight onto the quad's face
    sun.color = {1, 1, 1, 1};
    struct Case {
        float intensity;
        int expected;  // grey level: ambient + intensity, capped
    };
    // The quad is white and faces the light squarely, so grey is (0.1 + intensity) * 255: 0.4
    // gives 0.5 * 255 = 128, and 2.0 would give 535 and is capped at 255. At -1 the light must not
    // eat into the ambient 26.
    for (const Case c : {Case{-1.0f, 26}, Case{0.0f, 26}, Case{0.4f, 128}, Case{2.0f, 255}}) {
        SCOPED_TRACE(c.intensity);
        sun.intensity = c.intensity;
        EXPECT_TRUE(near(draw().centre(), glm::ivec3(c.expected), 3));
    }
}

TEST_F(SceneRender, AmbientComesFromTheFlatColourTheGradientOrTheSky) {
    // No light: a white box seen from above shows the ambient light on its top face.
    addCamera({0, 5, 0}, {90, 0, 0});
    addMesh("Box", PrimitiveMesh::Cube, {0, 0, 0}, material({1, 1, 1, 1}), glm::vec3(3.0f));
    Environment& e = environment();
    // The sources differ in their strongest channel or its level, so light taken from the wrong
    // one misses the expected colour. A blend of sky and equator would show as well, since red and
    // green swap between them.
    e.ambientSkyColor = {0.6f, 0.2f, 0.2f, 1};
    e.ambientEquatorColor = {0.2f, 0.6f, 0.2f, 1};
    e.ambientLight = {0.3f, 0.3f, 0.7f, 1};
    auto sky = makeAsset<Material>("Sky");
    sky->setShader("Skybox");
    sky->setColor({0.4f, 0.8f, 0.6f, 1});

    struct Case {
        const char* name;
        AmbientMode mode;
        MaterialRef skybox;
        float intensity;
        Color expected;
    };
    // On a white surface with no light the pixel is the ambient colour itself: 0.6 becomes 153 and
    // 0.2 becomes 51. The last case leaves the skybox empty while the mode still asks for it,
    // which must fall back to the gradient and not to black.
    const Case cases[] = {
        {"flat", AmbientMode::Flat, {}, 1.0f, {0.3f, 0.3f, 0.7f, 1}},
        {"flat, half intensity", AmbientMode::Flat, {}, 0.5f, {0.15f, 0.15f, 0.35f, 1}},
        {"gradient, top face sees the sky colour", AmbientMode::Gradient, {}, 1.0f, {0.6f, 0.2f, 0.2f, 1}},
        {"skybox: half the sky's colour overhead", AmbientMode::Skybox, sky, 1.0f, {0.2f, 0.4f, 0.3f, 1}},
        {"skybox without a sky material: the gradient", AmbientMode::Skybox, {}, 1.0f, {0.6f, 0.2f, 0.2f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.ambientMode = c.mode;
        e.skybox = c.skybox;
        e.ambientIntensity = c.intensity;
        EXPECT_TRUE(near(draw().centre(), bytes(c.expected), 3));
    }
}

TEST_F(SceneRender, FarClipCutsAFarObject) {
    Camera& camera = addCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1});
    addMesh("Far", PrimitiveMesh::Cube, {0, 0, 60}, material({1, 1, 1, 1}, "Unlit"), glm::vec3(10.0f));
    struct Case {
        float far;
        bool seen;
    };
    // The cube is 10 m deep around z = 60, so its near face is at 55 m. A far plane at 50 removes
    // it and the blue background shows; at 56 the face is still in view although the cube's middle
    // is beyond the plane, so a test of the middle alone would wrongly drop it.
    for (const Case c : {Case{100.0f, true}, Case{50.0f, false}, Case{56.0f, true}}) {
        SCOPED_TRACE(c.far);
        camera.farClipPlane = c.far;
        const glm::ivec3 expected = c.seen ? glm::ivec3(255) : glm::ivec3(0, 0, 255);
        EXPECT_TRUE(near(draw().centre(), expected));
    }
}

TEST_F(SceneRender, FogTurnsFarSurfacesToTheFogColourAndLeavesNearOnes) {
    addCamera({0, 0, 0});
    MeshRenderer& box =
        addMesh("Box", PrimitiveMesh::Cube, {0, 0, 10}, material({1, 1, 1, 1}, "Unlit"), glm::vec3(4.0f));
    Environment& e = environment();
    e.fog = true;
    e.fogColor = {0.5f, 0.0f, 0.5f, 1};
    e.fogStart = 0.0f;
    e.fogEnd = 100.0f;
    e.fogDensity = 0.05f;
    struct Case {
        const char* name;
        FogMode mode;
        float distance;  // to the box's near face
        float keep;      // share of the surface's own colour
    };
    // Linear fog keeps (fogEnd - distance) / (fogEnd - fogStart): 10 m gives 90 / 100 = 0.9, and
    // past the end it stops at 0 instead of going negative. Exponential fog keeps e^(-density *
    // distance), here e^(-0.05 * 20) = e^-1 = 0.3679, and does not use start and end.
    const Case cases[] = {
        {"linear, near", FogMode::Linear, 10.0f, 0.9f},
        {"linear, half way", FogMode::Linear, 50.0f, 0.5f},
        {"linear, past the end", FogMode::Linear, 150.0f, 0.0f},
        {"exponential", FogMode::Exponential, 20.0f, 0.3679f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.fogMode = c.mode;
        // Adding half the cube's 4 m depth puts its near face, not its middle, at the case's
        // distance.
        box.transform().setPosition({0, 0, c.distance + 2.0f});
        const float k = c.keep;
        // White * k + fog * (1 - k), simplified per channel: at k = 0.5 red and blue are 0.75 and
        // green is 0.5.
        const Color expected{0.5f + 0.5f * k, k, 0.5f + 0.5f * k, 1};
        EXPECT_TRUE(near(draw().centre(), bytes(expected), 4));
    }
}

TEST_F(SceneRender, SkyShowsAtTheEdgesAndItsRotationTurnsItsTexture) {
    Camera& camera = addCamera({0, 0, 0});
    camera.clearFlags = CameraClear::Skybox;
    addMesh("Box", PrimitiveMesh::Cube, {0, 0, 5}, material({1, 1, 1, 1}, "Unlit"));
    auto checker = makeAsset<Texture>();
    checker->pattern = TexturePattern::Checker;
    checker->base = {1, 1, 1, 1};
    checker->stripe = {0, 0, 0, 1};
    checker->stripes = 8;  // cells 45 degrees wide around the horizon
    auto sky = makeAsset<Material>("Sky");
    sky->setShader("Skybox");
    sky->setColor({0.2f, 0.4f, 0.9f, 1});
    sky->setFloat("_CloudCover", 0.0f);  // the gradient alone
    environment().skybox = sky;

    Frame f = draw();
    EXPECT_TRUE(near(f.centre(), {255, 255, 255})) << "the box stands in front of the sky";
    // The top row looks about 30 degrees up, not at the zenith, so its colour is already mixed
    // with the pale horizon.
    const glm::ivec3 top = f.at(f.width / 2, 1);
    EXPECT_GT(top.b, top.r + 40) << "blue sky above";
    EXPECT_GT(f.brightness(f.width / 2, 1), 400) << "paler than the zenith colour (382) toward the horizon";

    sky->setMainTexture(checker);
    // The box's near face is 4.5 m away and reaches 23 pixels from the middle, so 40 pixels to the
    // side shows sky. The same pixel is read before and after the turn.
    const int x = f.width / 2 + 40, y = f.height / 2 - 10;  // just above the horizon, beside the box
    const int before = draw().brightness(x, y);
    sky->setFloat("_Rotation", 45.0f);  // one checker cell on
    const int after = draw().brightness(x, y);
    EXPECT_GT(std::abs(before - after), 200) << "the turned panorama puts the other cell colour there";
}

TEST_F(SceneRender, MaterialListPicksEachPartsMaterialAndThemesReplaceSlots) {
    addCamera({0, 0, -6});
    auto model = makeAsset<Model>();
    // The last number of a part is its slot in the renderer's material list: the left cube takes
    // slot 0 and the right one slot 1.
    model->parts = {ModelPart{PrimitiveMesh::Cube, {-1, 0, 0}, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, 0},
                    ModelPart{PrimitiveMesh::Cube, {1, 0, 0}, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, 1}};
    MeshRenderer& r = addMesh("Truck", PrimitiveMesh::Cube, {0, 0, 0}, material({1, 0, 0, 1}, "Unlit"));
    r.setModel(model);
    r.setMaterials({material({1, 0, 0, 1}, "Unlit"), material({0, 0, 1, 1}, "Unlit")});
    const int leftX = 160 - 40, rightX = 160 + 40;

    Frame f = draw();
    EXPECT_TRUE(near(f.at(leftX, 120), {255, 0, 0}));
    EXPECT_TRUE(near(f.at(rightX, 120), {0, 0, 255}));

    // This is a copy of the list, so replacing an entry changes nothing on screen until
    // setMaterials hands it back. Slot 1 keeps its old material, which the last check relies on.
    std::vector<MaterialRef> theme = r.materials();
    theme[0] = material({0, 1, 0, 1}, "Unlit");
    r.setMaterials(theme);
    f = draw();
    EXPECT_TRUE(near(f.at(leftX, 120), {0, 255, 0})) << "the theme's slot 0";
    EXPECT_TRUE(near(f.at(rightX, 120), {0, 0, 255}));
}

TEST_F(SceneRender, LiveryTextureShowsBothColoursAndFollowsChanges) {
    addCamera({0, 0, -3});
    auto livery = makeAsset<Texture>();
    livery->pattern = TexturePattern::Stripes;
    livery->base = {1, 1, 1, 1};
    livery->stripe = {0, 0, 1, 1};
    livery->stripes = 2;
    MaterialRef hull = material({1, 1, 1, 1}, "Unlit");
    hull->setMainTexture(livery);
    addMesh("Hull", PrimitiveMesh::Quad, {0, 0, 0}, hull, glm::vec3(3.0f));

    // Rows of the quad: four bands, white and blue, top to bottom.
    const auto bands = [&](const Frame& f) {
        std::vector<glm::ivec3> out;
        // The quad is 3 m high at 3 m, so it fills rows 16 to 224 and a band is 52 rows high. The
        // factor 0.9 roughly fits the shares to that height: they land on rows 55, 98, 141 and
        // 184, one inside each band.
        for (float share : {0.2f, 0.4f, 0.6f, 0.8f})
            out.push_back(f.at(f.width / 2, static_cast<int>(f.height * (0.5f + (share - 0.5f) * 0.9f))));
        return out;
    };
    std::vector<glm::ivec3> seen = bands(draw());
    EXPECT_TRUE(near(seen[0], {255, 255, 255}, 8));
    EXPECT_TRUE(near(seen[1], {0, 0, 255}, 8));
    EXPECT_TRUE(near(seen[2], {255, 255, 255}, 8));
    EXPECT_TRUE(near(seen[3], {0, 0, 255}, 8));

    // The texture is changed in place after it has been drawn once, with no new call on the
    // material. A renderer that kept the first picture would still show blue here.
    livery->stripe = {1, 0, 0, 1};  // a livery recoloured at run time
    seen = bands(draw());
    EXPECT_TRUE(near(seen[1], {255, 0, 0}, 8));
}

TEST_F(SceneRender, SeeThroughMaterialBlendsOverWhatIsBehind) {
    addCamera({0, 0, -5});
    addMesh("Back", PrimitiveMesh::Quad, {0, 0, 2}, material({0, 0, 1, 1}, "Unlit"), glm::vec3(4.0f));
    addMesh("Glass", PrimitiveMesh::Quad, {0, 0, 0}, material({1, 0, 0, 0.5f}, "Unlit"), glm::vec3(2.0f));
    // Half of the red glass plus half of the blue behind it. If the back quad were missing or
    // hidden by the glass, the blue channel would be 0.
    EXPECT_TRUE(near(draw().centre(), {128, 0, 127}, 3));
}

TEST_F(SceneRender, RainFallsAroundItsCameraWhileEnabled) {
    Camera& camera = addCamera({0, 0, 0}, {20, 0, 0});
    SceneObject& rig = engine_.scene().createObject("Rain", &camera.object());
    // The shower is a child of the camera, so its place 6 m ahead follows the camera's position
    // and its 20 degree tilt.
    rig.transform().setLocalPosition({0, 0, 6});
    Precipitation& rain = rig.addComponent<Precipitation>();
    rain.dropCount = 3000;
    rain.radius = 6.0f;
    rain.color = {1, 1, 1, 1};
    // Every second pixel in both directions is counted, 19200 samples in all, so the 200 asked for
    // below is about one in a hundred. The background is black and the scene has no other surface,
    // which is why a disabled shower can be held to exactly 0.
    const auto lit = [](const Frame& f) {
        int count = 0;
        for (int y = 0; y < f.height; y += 2)
            for (int x = 0; x < f.width; x += 2) count += f.brightness(x, y) > 60 ? 1 : 0;
        return count;
    };
    engine_.frame(0.5);
    const int raining = lit(draw());
    EXPECT_GT(raining, 200) << "streaks across the view";
    rain.setEnabled(false);
    EXPECT_EQ(lit(draw()), 0) << "a disabled shower draws nothing";
}

TEST_F(SceneRender, SkidMarksDarkenTheGroundWhereTheWheelsSlipped) {
    addCamera({0, 6, -6}, {45, 0, 0});
    addMesh("Road", PrimitiveMesh::Plane, {0, 0, 0}, material({0.8f, 0.8f, 0.8f, 1}, "Unlit"));
    SkidMarks& marks = engine_.scene().createObject("SkidMarks").addComponent<SkidMarks>();
    marks.width = 1.0f;
    static const int wheel = 0;
    // Both points are added with the same address, which ties them to one wheel. The checked pixel
    // is the origin, 3 m from either point, so it is dark only if the two are joined into a strip.
    marks.addMark(&wheel, {-3, 0, 0}, {0, 1, 0}, 1.0f);
    marks.addMark(&wheel, {3, 0, 0}, {0, 1, 0}, 1.0f);
    const Frame f = draw();
    EXPECT_LT(f.brightness(f.width / 2, f.height / 2), 300) << "the mark across the middle of the road";
    // Forty pixels lower the view meets the ground about 1.9 m nearer to the camera, outside the
    // strip's half metre. Plain road has a brightness of 3 * 0.8 * 255 = 612.
    EXPECT_GT(f.brightness(f.width / 2, f.height / 2 + 40), 550) << "plain road beside it";
}

TEST_F(SceneRender, PointAndSpotLightsLightWhatIsInTheirReachOnly) {
    // Looking straight down onto a white floor in the dark: only the local light shows it.
    addCamera({0, 10, 0}, {90, 0, 0});
    environment().ambientMode = AmbientMode::Flat;
    environment().ambientLight = {0, 0, 0, 1};
    MeshRenderer& floor =
        addMesh("Floor", PrimitiveMesh::Plane, {0, 0, 0}, material({1, 1, 1, 1}), glm::vec3(2.0f));
    SceneObject& lamp = engine_.scene().createObject("Lamp");
    Light& light = lamp.addComponent<Light>();
    light.color = {1, 1, 1, 1};
    // 320 x 240 at 10 m with 60 degrees: 20.8 pixels a metre; +X is to the right, +Z up the screen.
    const auto pixel = [](float x, float z) {
        // Z is subtracted because rows count downward. For example (-3, 0) becomes pixel (98, 120)
        // and (1.5, 0) becomes (191, 120).
        return glm::ivec2(160 + static_cast<int>(x * 20.8f), 120 - static_cast<int>(z * 20.8f));
    };
    struct Case {
        const char* name;
        LightType type;
        glm::vec3 position;
        float range;
        glm::vec2 lit, dark;  // floor points (x, z)
        int level;            // grey level at `lit`: falloff (1 - d / range)^2 times the light's slant
    };
    // Both lit points are straight below the lamp, so the slant is 1 and falloff alone sets the
    // level: 0.44 * 255 = 113, and for the spot light (1 - 2/10)^2 = 0.64, giving 163. The spot's
    // dark point is within its range but outside its cone, so it checks the angle and not the
    // distance.
    const Case cases[] = {
        // Point light 1 m above (-3, 0), range 3: straight below it (1 - 1/3)^2 = 0.44; 6 m away, nothing.
        {"point light", LightType::Point, {-3, 1, 0}, 3.0f, {-3, 0}, {3, 0}, 113},
        // Spot light 2 m above the middle, pointing down with a 40 degree cone: 0.73 m around the middle.
        {"spot light", LightType::Spot, {0, 2, 0}, 10.0f, {0, 0}, {1.5f, 0}, 163},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        light.type = c.type;
        light.range = c.range;
        light.spotAngle = 40.0f;
        lamp.transform().setPosition(c.position);
        lamp.transform().setEulerAngles({90, 0, 0});  // pointing down
        const Frame f = draw();
        const glm::ivec2 lit = pixel(c.lit.x, c.lit.y), dark = pixel(c.dark.x, c.dark.y);
        EXPECT_TRUE(near(f.at(lit.x, lit.y), glm::ivec3(c.level), 4));
        EXPECT_TRUE(near(f.at(dark.x, dark.y), {0, 0, 0}, 2));
    }
    // The lamp is still the spot light of the last case, so the middle of the floor keeps its
    // level of 163, now in the red channel alone. The final check reads the point that was dark
    // for that same light.
    auto checker = makeAsset<Texture>();
    checker->base = {1, 0, 0, 1};  // one colour all over
    floor.sharedMaterial()->setMainTexture(checker);
    EXPECT_TRUE(near(draw().centre(), {163, 0, 0}, 4)) << "a textured floor under the spot light";
    floor.setMaterials({material({1, 1, 1, 1}, "Unlit")});
    EXPECT_TRUE(near(draw().at(pixel(1.5f, 0).x, 120), {255, 255, 255})) << "unlit surfaces ignore the light";
}

TEST_F(SceneRender, ManySurfacesOfOneShapeEachShowTheirOwnColour) {
    addCamera({0, 0, -10});
    struct Case {
        PrimitiveMesh mesh;
        float x, y;
        Color color;
    };
    const Case cases[] = {
        {PrimitiveMesh::Cube, -3, 1.5f, {1, 0, 0, 1}},   {PrimitiveMesh::Cube, 0, 1.5f, {0, 1, 0, 1}},
        {PrimitiveMesh::Cube, 3, 1.5f, {0, 0, 1, 1}},    {PrimitiveMesh::Sphere, -3, -1.5f, {1, 1, 0, 1}},
        {PrimitiveMesh::Sphere, 0, -1.5f, {0, 1, 1, 1}}, {PrimitiveMesh::Sphere, 3, -1.5f, {1, 0, 1, 1}},
    };
    // Three surfaces share a shape but have materials of their own, so a colour carried over from
    // one to the next of the same shape shows up as a wrong pixel.
    for (const Case& c : cases)
        addMesh("Shape", c.mesh, {c.x, c.y, 0}, material(c.color, "Unlit"), glm::vec3(1.5f));
    const Frame f = draw();
    // 240 pixels over 60 degrees at 10 m: 20.8 pixels a metre.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_TRUE(near(f.at(160 + static_cast<int>(c.x * 20.8f), 120 - static_cast<int>(c.y * 20.8f)),
                         bytes(c.color)));
    }
}

TEST_F(SceneRender, SurfaceWhoseMiddleIsOutOfViewStillShowsThePartInIt) {
    // A 40 m wall across the view 10 m ahead, its middle 22 m to the right of the view's edge at 7.7 m.
    addCamera({0, 0, -10});
    // The wall runs from x = 2 to x = 42, while the view ends at 7.7 m. Deciding visibility by the
    // object's middle would drop it although 5.7 m of it are on screen.
    addMesh("Wall", PrimitiveMesh::Quad, {22, 0, 0}, material({1, 1, 1, 1}, "Unlit"), {40, 2, 1});
    const Frame f = draw();
    // 20.8 pixels a metre: the wall's end at x = 2 m is 42 pixels right of the middle.
    EXPECT_TRUE(near(f.at(f.width - 5, f.height / 2), {255, 255, 255})) << "the wall at the right edge";
    EXPECT_TRUE(near(f.at(f.width / 2 + 50, f.height / 2), {255, 255, 255})) << "just past its end";
    EXPECT_TRUE(near(f.at(f.width / 2, f.height / 2), {0, 0, 0})) << "nothing in the middle";
}

TEST_F(SceneRender, SkyLooksTheSameThroughPerspectiveAndOrthographicCameras) {
    Camera& camera = addCamera({0, 0, 0});
    camera.clearFlags = CameraClear::Skybox;
    auto sky = makeAsset<Material>("Sky");
    sky->setShader("Skybox");
    sky->setColor({0.2f, 0.4f, 0.8f, 1});
    sky->setFloat("_CloudCover", 0.0f);  // the gradient alone: clouds show in perspective only
    environment().skybox = sky;
    const glm::vec3 zenith{0.2f, 0.4f, 0.8f};
    // These colours repeat the sky gradient's own mixing, so a change to that gradient has to be
    // made here too. For red, the horizon is 0.2 * 0.55 + 0.45 = 0.56, thirty degrees up gives
    // 0.56 * 0.34 + 0.2 * 0.66 = 0.32, and the band below the horizon is 0.2 * 0.35 + 0.04 = 0.11.
    const glm::vec3 horizon = glm::mix(zenith, glm::vec3(1.0f), 0.45f);
    const glm::vec3 thirtyUp = glm::mix(horizon, zenith, 0.66f);  // two thirds of the way up at sin 30 = 0.5
    // The dark band under the horizon, from 15 degrees down.
    const glm::vec3 below = zenith * 0.35f + glm::vec3(0.04f);
    struct Case {
        const char* name;
        bool orthographic;
        float pitch;  // degrees, down positive
        glm::vec3 middle;
    };
    const Case cases[] = {
        {"perspective, 30 degrees up", false, -30, thirtyUp},
        {"perspective, straight up", false, -90, zenith},
        {"perspective, 30 degrees down", false, 30, below},
        {"orthographic, level", true, 0, horizon},
        {"orthographic, 30 degrees up", true, -30, thirtyUp},
        {"orthographic, straight up", true, -90, zenith},
        {"orthographic, 30 degrees down", true, 30, below},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.orthographic = c.orthographic;
        camera.transform().setEulerAngles({c.pitch, 0, 0});
        const Frame f = draw();
        EXPECT_TRUE(near(f.centre(), bytes({c.middle.r, c.middle.g, c.middle.b, 1}), 3));
        // Parallel rays see a single sky direction, so a corner must match the middle. In
        // perspective the corner looks another way, and the check would not hold.
        if (c.orthographic) {
            EXPECT_TRUE(near(f.at(3, 3), f.centre(), 1)) << "every ray of the view runs the same way";
        }
    }
}

TEST_F(SceneRender, GraphicsMemoryComesFromTheDriverWhereItTells) {
    const int mb = graphicsMemoryMB();
    // glGetString needs a current OpenGL context, here that of the shared window, and returns null
    // without one. Null becomes an empty name, which leads to the looser check below.
    const auto* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = gl ? gl : "";
    if (renderer.find("llvmpipe") != std::string::npos) {
        EXPECT_GT(mb, 0) << "Mesa tells its renderer's memory";
    } else {
        // Where the driver does not tell, -1 is the accepted answer; 0 is refused on every
        // renderer.
        EXPECT_TRUE(mb == -1 || mb > 0) << mb << " MB on " << renderer;
    }
}

}  // namespace
