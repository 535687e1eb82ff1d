// The renderer: frames per second at 1280 x 720 of the bench's own dressed harbour and of every
// shipped scene, each frame timed through the buffer swap as a window shows it, how each frame
// splits between the game's own update and drawing, and the processor time a frame takes over all
// threads (the software renderer's included). The headline is the slowest of them. The same run
// is then made again in a child process held to two cores. Needs a display; without one (or in a
// build without the window front end) it says why and exits with kSkippedExit.

#include "Benchmarks.h"
#include "Headline.h"

#include <cstdio>

#ifdef PORTSIDE_HAS_RENDERER

#include "app/runner/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Environment.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Precipitation.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapItem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenModel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/SkidMarks.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/VirtualDisplay.h"

#include <GL/glew.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Only runHeldToTwoCores passes this flag, so the usage text leaves it out. It makes the child
// prefix its figures and stops it from starting a child of its own.
constexpr const char* kTwoCoresFlag = "--held-to-two-cores";

// Defaults hold for a plain run and parse overwrites them. postPass is the exception: no flag sets
// it, and runRenderBench works it out once the renderer's name is known.
struct Options {
    std::string content = PORTSIDE_SOURCE_DIR "/content";
    std::string scene;              // empty: every scene of the build list
    std::string screenshot;         // each shipped scene's last frame, as FILE-SCENE.png
    std::string fixtureScreenshot;  // the bench harbour's last frame
    int width = 1280, height = 720;
    int frames = 300;
    int warmup = 30;
    bool shadows = true;
    // Asked of a throwaway device, so the bench follows the engine's own default instead of
    // keeping a second copy of the number here.
    int samples = engine::GraphicsDevice().antiAliasing();
    bool multisample = false;  // on a processor rasteriser too, where the window blends edges after
    bool postPass = false;     // edges smoothed by a pass over the picture: as the window on this renderer
    bool twoCores = false;     // this is the child held to two cores
    std::vector<std::string> args;  // as given, for the child
};

// False means an unknown flag, a flag without its value or a malformed size, and the caller then
// exits with 2. Flags apply from left to right, so "--quick --frames 50" times 50 frames after 5
// warm-up frames, while "--frames 50 --quick" times 20.
bool parse(int argc, char** argv, Options& o) {
    // Copied before the parsing loop, which steps over values as it goes. The child flag is
    // dropped because runHeldToTwoCores puts it in itself.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) != kTwoCoresFlag) o.args.emplace_back(argv[i]);
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == kQuickFlag) {
            o.frames = 20;
            o.warmup = 5;
        } else if (flag == "--scene" && hasValue) {
            o.scene = argv[++i];
        } else if (flag == "--content" && hasValue) {
            o.content = argv[++i];
        } else if (flag == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else if (flag == "--fixture-screenshot" && hasValue) {
            o.fixtureScreenshot = argv[++i];
        } else if (flag == kTwoCoresFlag) {
            o.twoCores = true;
        } else if (flag == "--no-shadows") {
            o.shadows = false;
        } else if (flag == "--multisample") {
            o.multisample = true;
        } else if (flag == "--samples" && hasValue) {
            // atoi gives 0 for text that is not a number, so the floor of 1 also covers a mistyped
            // value.
            o.samples = std::max(1, std::atoi(argv[++i]));
        } else if (flag == "--frames" && hasValue) {
            // At least one frame must be timed, since Timing divides by the frame count and by the
            // time those frames took.
            o.frames = std::max(1, std::atoi(argv[++i]));
        } else if (flag == "--size" && hasValue &&
                   std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height) == 2) {
            // The sscanf in the condition has already stored both numbers, so only the step past
            // the value is left. Something like "800" matches one number instead of two and falls
            // through to the usage text.
            ++i;
        } else {
            std::fprintf(stderr,
                         "usage: portside-bench render [--quick] [--scene NAME] [--content DIR] [--frames N] "
                         "[--size WxH] [--no-shadows] [--samples N] [--multisample] [--screenshot FILE.png] "
                         "[--fixture-screenshot FILE.png]\n");
            return false;
        }
    }
    return true;
}

// Drives its object along +Z and back to `from` past `to`: the convoy keeps moving, so the bench
// pays for surfaces that move as well as for those that stand.
class Drive : public engine::Component {
public:
    // Units a second. At a sixtieth of a second a frame that is 0.1 units, so 30 warm-up and 300
    // timed frames carry a truck 33 units. The front truck starts at z = 42 and so wraps during
    // the first measurement.
    float speed = 6.0f;
    float from = -60.0f, to = 60.0f;

    void onFrame() override {
        // Position is read and written in world space, and only z changes, so each truck stays in
        // its lane. Wrapping sets z to `from` exactly and drops the overshoot.
        glm::vec3 p = transform().position();
        p.z += speed * time().deltaTime();
        if (p.z > to) p.z = from;
        transform().setPosition(p);
    }
};

class Spin : public engine::Component {
public:
    // Two turns a second, which is 12 degrees for a frame of a sixtieth of a second.
    float degreesPerSecond = 720.0f;

    void onFrame() override {
        glm::vec3 e = transform().localEulerAngles();
        // The remainder keeps the angle below a full turn, so it does not grow over a long run and
        // lose float precision.
        e.y = std::fmod(e.y + degreesPerSecond * time().deltaTime(), 360.0f);
        transform().setLocalEulerAngles(e);
    }
};

// A harbour as busy as a dressed level: quay, water, roads with their markings, docks, two
// container yards, cranes, buildings with windows, lamps, bollards, fences and trees (all standing
// still), a convoy driving on its wheels, two liveried ships, a helicopter with a turning rotor,
// rain, skid marks and a HUD with a minimap. Only the bench builds it, so its figure means the
// same whatever content ships.
class FixtureHarbour {
public:
    // Keeps a reference only, so the scene must outlive this builder. The builder itself may go as
    // soon as build returns, because the objects belong to the scene.
    explicit FixtureHarbour(engine::Scene& scene) : scene_(scene) {}

    // Call it once on an empty scene. The order matters in one place: camera() stores the object
    // that hud() gives the minimap as its target, so it has to come first.
    void build() {
        sky();
        ground();
        roadMarkings();
        // The yards hold 6 rows x 10 columns x 3 levels = 180 containers and 6 x 8 x 3 = 144, so
        // these 324 objects are a large share of the scene's draw load.
        containers({-70, 0, 20}, 10);
        containers({20, 0, 20}, 8);
        for (int i = 0; i < 4; ++i) crane({-60.0f + 40.0f * i, 0, 60});
        buildings();
        streetFurniture();
        convoy();
        ship({-40, -6, 130}, stripes(0.95f, 0.95f, 0.95f, 0.12f, 0.31f, 0.66f));
        ship({40, -6, 130}, stripes(0.78f, 0.06f, 0.18f, 0.95f, 0.95f, 0.95f));
        helicopter();
        camera();
        hud();
    }

private:
    // Each call makes a new material. Builders that keep the result in a variable share one
    // material among many objects, while a call inside a loop gives each object its own, so moving
    // a call changes how many materials the renderer handles.
    engine::MaterialRef paint(float r, float g, float b, float a = 1.0f) {
        auto m = engine::makeAsset<engine::Material>("Paint");
        m->setColor({r, g, b, a});
        m->setFloat("_Glossiness", 0.3f);
        return m;
    }
    engine::MaterialRef glass() { return paint(0.15f, 0.2f, 0.25f, 0.7f); }
    // The first three numbers are the base colour and the last three the stripe colour. The
    // material's own colour is white, leaving the colouring to the texture.
    engine::MaterialRef stripes(float r, float g, float b, float sr, float sg, float sb) {
        auto t = engine::makeAsset<engine::Texture>();
        t->pattern = engine::TexturePattern::Stripes;
        t->base = {r, g, b, 1};
        t->stripe = {sr, sg, sb, 1};
        t->stripes = 3;
        engine::MaterialRef m = paint(1, 1, 1);
        m->setMainTexture(t);
        return m;
    }
    static engine::ModelRef model(std::vector<engine::ModelPart> parts) {
        auto m = engine::makeAsset<engine::Model>();
        m->parts = std::move(parts);
        return m;
    }
    // Position and scale are local, so with a parent `at` counts from the parent's origin, as for
    // wheels and the rotor. An empty model leaves just the primitive mesh. The object is returned
    // so that the caller can turn it or add a component.
    engine::SceneObject& place(const char* name, const engine::ModelRef& m, glm::vec3 at, glm::vec3 scale,
                               std::vector<engine::MaterialRef> materials,
                               engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Cube,
                               engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = scene_.createObject(name, parent);
        o.transform().setLocalPosition(at);
        o.transform().setLocalScale(scale);
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.setMesh(mesh);
        if (m) r.setModel(m);
        r.setMaterials(std::move(materials));
        return o;
    }

    void sky() {
        auto skyMaterial = engine::makeAsset<engine::Material>("HarbourSky");
        skyMaterial->setShader("Skybox");
        skyMaterial->setColor({0.42f, 0.62f, 0.86f, 1});
        // Taken by reference, so the settings below land in the scene's own environment and not in
        // a copy.
        engine::Environment& e = scene_.system<engine::Environment>();
        e.skybox = skyMaterial;
        e.fog = true;
        e.fogColor = {0.7f, 0.75f, 0.8f, 1};
        // Fog is complete at 500 units, short of the camera's far plane at 600, so distant objects
        // fade out before they are cut off.
        e.fogStart = 80.0f;
        e.fogEnd = 500.0f;
        engine::SceneObject& sun = scene_.createObject("Sun");
        sun.transform().setEulerAngles({50, 30, 0});
        auto& light = sun.addComponent<engine::Light>();
        light.intensity = 1.1f;
        // Stays on for the whole run. The passes without shadows switch them off at the graphics
        // device and leave the light alone.
        light.castShadows = true;
    }

    void ground() {
        place("Quay", {}, {0, 0, -50}, {40, 1, 20}, {paint(0.45f, 0.45f, 0.42f)},
              engine::PrimitiveMesh::Plane);
        place("Water", {}, {0, -6.5f, 200}, {60, 1, 30}, {paint(0.1f, 0.3f, 0.45f, 0.85f)},
              engine::PrimitiveMesh::Plane);
        // A slab 0.02 thick centred at 0.01 rests on the quay at height 0 with its top at 0.02.
        // The markings are centred at 0.03, so their undersides meet that top and they do not sink
        // into the road.
        place("MainRoad", {}, {0, 0.01f, -50}, {12, 0.02f, 280}, {paint(0.2f, 0.2f, 0.22f)});
        place("QuayRoad", {}, {0, 0.01f, 90}, {300, 0.02f, 10}, {paint(0.2f, 0.2f, 0.22f)});
        for (float x : {-40.0f, 40.0f})
            place("Dock", {}, {x, -3, 120}, {30, 6, 40}, {paint(0.5f, 0.48f, 0.44f)});
    }

    // Dashes down the middle of both roads and a kerb line along each side of the main road.
    void roadMarkings() {
        const engine::MaterialRef white = paint(0.92f, 0.92f, 0.88f);
        // Dash centres run from z = -185 to 85, inside the main road's span of -190 to 90. Those
        // of the quay road run from x = -147 to 147, inside -150 to 150.
        for (int i = 0; i < 46; ++i)
            place("Dash", {}, {0, 0.03f, -185.0f + 6.0f * i}, {0.25f, 0.02f, 3}, {white});
        for (int i = 0; i < 50; ++i)
            place("Dash", {}, {-147.0f + 6.0f * i, 0.03f, 90}, {3, 0.02f, 0.25f}, {white});
        for (float x : {-5.6f, 5.6f}) place("Edge", {}, {x, 0.03f, -50}, {0.2f, 0.02f, 280}, {white});
    }

    void buildings() {
        // One model serves all the buildings: a 12 unit block standing on the ground and a
        // slightly wider roof slab from 12 to 13. Only the object's y scale varies, through 1,
        // 1.5, 2 and 2.5, giving heights of 13, 19.5, 26 and 32.5.
        const engine::ModelRef block =
            model({{engine::PrimitiveMesh::Cube, {0, 6, 0}, {0, 0, 0}, {12, 12, 12}, 0},
                   {engine::PrimitiveMesh::Cube, {0, 12.5f, 0}, {0, 0, 0}, {12.5f, 1, 12.5f}, 0}});
        const engine::MaterialRef window = paint(0.2f, 0.28f, 0.35f);
        for (int i = 0; i < 16; ++i) {
            const glm::vec3 at{-150.0f + 20.0f * i, 0, -90};
            place("Building", block, at, {1, 1.0f + (i % 4) * 0.5f, 1}, {paint(0.75f, 0.72f, 0.66f)});
            // Windows are objects of their own and not children, so the building's y scale does
            // not stretch them. The wall face lies 6 units out, and a pane 0.1 thick centred at
            // 6.05 sits just in front of it.
            for (int w = 0; w < 4; ++w)
                place("Window", {}, at + glm::vec3(-4.5f + 3.0f * w, 4, 6.05f), {1.6f, 2, 0.1f}, {window});
        }
    }

    void streetFurniture() {
        const engine::MaterialRef steel = paint(0.35f, 0.36f, 0.38f), lamp = paint(1, 0.95f, 0.7f);
        const engine::MaterialRef bollard = paint(0.15f, 0.15f, 0.15f), fence = paint(0.3f, 0.5f, 0.3f);
        const engine::MaterialRef trunk = paint(0.35f, 0.25f, 0.15f), leaves = paint(0.2f, 0.45f, 0.2f);
        for (int i = 0; i < 14; ++i)
            for (float x : {-8.0f, 8.0f}) {
                // Eight units out on either side clears the main road, which reaches 6 units from
                // its middle.
                const glm::vec3 at{x, 0, -170.0f + 20.0f * i};
                place("LampPost", {}, at + glm::vec3(0, 3, 0), {0.25f, 3, 0.25f}, {steel},
                      engine::PrimitiveMesh::Cylinder);
                place("Lamp", {}, at + glm::vec3(0, 6.2f, 0), glm::vec3(0.6f), {lamp},
                      engine::PrimitiveMesh::Sphere);
            }
        for (int i = 0; i < 40; ++i)
            place("Bollard", {}, {-100.0f + 5.0f * i, 0.5f, 99}, {0.5f, 0.5f, 0.5f}, {bollard},
                  engine::PrimitiveMesh::Cylinder);
        // Panels 3.8 wide are set 4 apart, leaving a gap of 0.2 between neighbours. The centre
        // height of 1 puts the foot of a panel 2 high on the ground.
        for (int i = 0; i < 40; ++i) place("Fence", {}, {-80.0f + 4.0f * i, 1, 5}, {3.8f, 2, 0.1f}, {fence});
        for (int i = 0; i < 20; ++i) {
            const glm::vec3 at{-120.0f + 12.0f * i, 0, -75};
            place("Trunk", {}, at + glm::vec3(0, 1.5f, 0), {0.4f, 1.5f, 0.4f}, {trunk},
                  engine::PrimitiveMesh::Cylinder);
            place("Crown", {}, at + glm::vec3(0, 4, 0), glm::vec3(3), {leaves},
                  engine::PrimitiveMesh::Sphere);
        }
    }

    // Trucks driving up the main road, each body a model and each wheel a renderer of its own.
    void convoy() {
        // The last number of each part lines up with the material list given to place: 0 is the
        // truck's paint, 1 the glass of the cab.
        const engine::ModelRef body =
            model({{engine::PrimitiveMesh::Cube, {0, 1.2f, 0}, {0, 0, 0}, {2.4f, 1.4f, 6}, 0},
                   {engine::PrimitiveMesh::Cube, {0, 2.3f, 2.2f}, {0, 0, 0}, {2.2f, 1.0f, 1.4f}, 1}});
        const engine::MaterialRef tyre = paint(0.1f, 0.1f, 0.1f);
        for (int i = 0; i < 7; ++i) {
            engine::SceneObject& truck =
                place("Truck", body, {i % 2 ? 2.5f : -2.5f, 0, -60.0f + 17.0f * i}, glm::vec3(1),
                      {paint(0.1f + 0.12f * i, 0.3f, 0.7f - 0.08f * i), glass()});
            // Only the truck drives. Its four wheels are children and move with it, so the convoy
            // has 35 moving renderers for 7 driving components.
            truck.addComponent<Drive>();
            for (float x : {-1.2f, 1.2f})
                for (float z : {-2.0f, 2.0f}) {
                    engine::SceneObject& wheel = place("Wheel", {}, {x, 0.5f, z}, {1, 0.2f, 1}, {tyre},
                                                       engine::PrimitiveMesh::Cylinder, &truck);
                    // The cylinder stands along y, so a quarter turn about z lays it along x as a
                    // wheel on its axle. The scale applies before the turn, which makes 0.2 the
                    // width of the tyre.
                    wheel.transform().setLocalEulerAngles({0, 0, 90});
                }
        }
    }

    void helicopter() {
        const engine::ModelRef body =
            model({{engine::PrimitiveMesh::Capsule, {0, 0, 0}, {90, 0, 0}, {2.5f, 2.5f, 2.5f}, 0},
                   {engine::PrimitiveMesh::Sphere, {0, 0.3f, 1.8f}, {0, 0, 0}, {1.8f, 1.4f, 1.6f}, 1},
                   {engine::PrimitiveMesh::Cube, {0, 0.5f, -5}, {0, 0, 0}, {0.4f, 0.4f, 5}, 0}});
        // Two bars at 30 and 120 degrees are a right angle apart and form a four-bladed cross. The
        // rotor is a separate child of the body so that Spin turns it alone.
        const engine::ModelRef blades =
            model({{engine::PrimitiveMesh::Cube, {0, 0, 0}, {0, 30, 0}, {10, 0.08f, 0.4f}, 0},
                   {engine::PrimitiveMesh::Cube, {0, 0, 0}, {0, 120, 0}, {10, 0.08f, 0.4f}, 0}});
        engine::SceneObject& heli =
            place("Helicopter", body, {0, 25, 20}, glm::vec3(1), {paint(0.9f, 0.55f, 0.1f), glass()});
        place("Rotor", blades, {0, 1.8f, 0}, glm::vec3(1), {paint(0.2f, 0.2f, 0.2f)},
              engine::PrimitiveMesh::Cube, &heli)
            .addComponent<Spin>();
    }

    // Six rows of `columns` stacks, three high.
    void containers(glm::vec3 corner, int columns) {
        // Made once per yard and shared by its containers. The index is row + col + level modulo
        // 4, so direct neighbours along a row, across rows or up a stack always differ: row 1, col
        // 2, level 2 gives 5 % 4 = 1, the second colour.
        const engine::MaterialRef colours[] = {paint(0.9f, 0.32f, 0), paint(0.01f, 0.47f, 0.74f),
                                               paint(0.2f, 0.55f, 0.25f), paint(0.7f, 0.1f, 0.1f)};
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < columns; ++col)
                for (int level = 0; level < 3; ++level)
                    place("Container", {}, corner + glm::vec3(col * 7.0f, 1.3f + level * 2.6f, row * 3.0f),
                          {6, 2.5f, 2.5f}, {colours[(row + col + level) % 4]});
    }

    void crane(glm::vec3 at) {
        const engine::MaterialRef yellow = paint(0.98f, 0.75f, 0.18f);
        for (float x : {-4.0f, 4.0f})
            for (float z : {-4.0f, 4.0f})
                place("CraneLeg", {}, at + glm::vec3(x, 15, z), {1, 30, 1}, {yellow});
        // The legs end at height 30 and the boom is 2 thick, so its centre at 31 rests it on them.
        // Its middle lies 15 units forward, so it reaches 40 units ahead of the crane and 10
        // behind.
        place("CraneBoom", {}, at + glm::vec3(0, 31, 15), {2, 2, 50}, {yellow});
    }

    void ship(glm::vec3 at, engine::MaterialRef livery) {
        engine::SceneObject& hull = place(
            "Ship",
            model({{engine::PrimitiveMesh::Cube, {0, 3, 0}, {0, 0, 0}, {14, 6, 60}, 0},
                   {engine::PrimitiveMesh::Cube, {0, 9, -20}, {0, 0, 0}, {12, 6, 10}, 1},
                   {engine::PrimitiveMesh::Cylinder, {0, 14, -24}, {0, 0, 0}, {2, 3, 2}, 2}}),
            at, glm::vec3(1), {std::move(livery), paint(0.95f, 0.95f, 0.95f), paint(0.15f, 0.15f, 0.15f)});
        // The model is 60 long along z. The quarter turn about y lays that length along x,
        // parallel to the quay.
        hull.transform().setEulerAngles({0, 90, 0});
    }

    // Besides the camera this makes the rain and the skid marks. The camera looks along +Z, tilted
    // down by 12 degrees, towards the yards and ships.
    void camera() {
        engine::SceneObject& o = scene_.createObject("Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({0, 18, -60});
        o.transform().setEulerAngles({12, 0, 0});
        auto& cam = o.addComponent<engine::Camera>();
        cam.farClipPlane = 600.0f;
        // A child of the camera, so the rain stays 8 units in front of it wherever the camera
        // goes.
        engine::SceneObject& rain = scene_.createObject("Rain", &o);
        rain.transform().setLocalPosition({0, 0, 8});
        rain.addComponent<engine::Precipitation>().dropCount = 1500;
        // Two trails of 60 marks each are laid once at build time, from z = -40 to 7.2. They run 2
        // units apart and weave together by the sine term.
        auto& marks = scene_.createObject("SkidMarks").addComponent<engine::SkidMarks>();
        // addMark gets the address of an entry, a different one for each wheel, which keeps the
        // two trails apart. Static storage keeps those addresses valid after this function
        // returns.
        static const int wheels[2] = {0, 1};
        for (int i = 0; i < 60; ++i)
            for (int w = 0; w < 2; ++w)
                marks.addMark(&wheels[w], {-1.0f + 2.0f * w + std::sin(i * 0.2f), 0.02f, -40.0f + i * 0.8f},
                              {0, 1, 0}, 0.8f);
        player_ = &o;
    }

    // The position is an offset from the anchor, with y pointing up. Anchor {0.5, 1} and position
    // {0, -60} mean 60 units below the middle of the top edge.
    engine::SceneObject& element(engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                                 glm::vec2 size) {
        engine::SceneObject& o = scene_.createObject("Element", &parent);
        auto& r = o.addComponent<engine::RectTransform>();
        r.setAnchors(anchor);
        r.setAnchoredPosition(position);
        r.setSizeDelta(size);
        return o;
    }

    void hud() {
        engine::SceneObject& canvas = scene_.createObject("HUD");
        canvas.addComponent<engine::RectTransform>();
        canvas.addComponent<engine::Canvas>();
        auto& scaler = canvas.addComponent<engine::CanvasScaler>();
        // HUD sizes are in units of a 1920 x 1080 screen. At 1280 x 720 width and height both ask
        // for a scale of two thirds, so a 170 unit button covers about 113 pixels. The match value
        // matters only for other aspect ratios.
        scaler.setReferenceResolution({1920, 1080});
        scaler.setMatchWidthOrHeight(0.5f);
        const char* labels[] = {"Accelerate", "Brake", "Left", "Right", "Horn", "Reset"};
        for (int i = 0; i < 6; ++i) {
            // The first two buttons hang off the right edge at -130 and -330, the other four off
            // the left edge at 130, 330, 530 and 730.
            engine::SceneObject& button =
                element(canvas, {i < 2 ? 1.0f : 0.0f, 0},
                        {i < 2 ? -130.0f - 200.0f * i : 130.0f + 200.0f * (i - 2), 120}, {170, 170});
            button.addComponent<engine::Image>().setColor({0.12f, 0.31f, 0.66f, 0.85f});
            auto& text = element(button, {0.5f, 0.5f}, {0, 0}, {170, 60}).addComponent<engine::Text>();
            text.setText(labels[i]);
            text.setFontSize(28);
            text.setColor({1, 1, 1, 1});
            text.setAlignment(engine::Text::Alignment::MiddleCenter);
        }
        auto& timer = element(canvas, {0.5f, 1}, {0, -60}, {400, 80}).addComponent<engine::Text>();
        timer.setText("02:45");
        timer.setFontSize(64);
        timer.setColor({1, 1, 1, 1});
        timer.setAlignment(engine::Text::Alignment::MiddleCenter);
        auto& bar = element(canvas, {0.5f, 1}, {0, -140}, {600, 24}).addComponent<engine::Image>();
        bar.setColor({0, 0.9f, 0.46f, 1});
        bar.setImageType(engine::Image::ImageType::Filled);
        bar.setFillAmount(0.6f);
        element(canvas, {0, 1}, {300, -80}, {400, 40}).addComponent<engine::Slider>().setValue(0.7f);
        engine::SceneObject& mapObject = element(canvas, {1, 1}, {-190, -190}, {320, 320});
        auto& map = mapObject.addComponent<engine::MiniMap>();
        // Needs camera() to have run, as player_ is null until then.
        map.target.reset(player_);
        map.range = 150.0f;
        for (int i = 0; i < 7; ++i) {
            engine::SceneObject& marker = scene_.createObject("Marker");
            marker.transform().setPosition({-60.0f + 20.0f * i, 0, 20.0f * (i % 3)});
            marker.addComponent<engine::MiniMapItem>();
        }
    }

    engine::Scene& scene_;
    // Set by camera() and read by hud(). It does not own the object, which the scene keeps.
    engine::SceneObject* player_ = nullptr;
};

// Counts renderers and not objects, and only on objects that are active together with their
// parents. A model of several parts counts once. The report alone uses the number; nothing timed
// depends on it.
int meshRenderers(engine::Engine& engine) {
    int count = 0;
    engine.scene().forEachObject([&](engine::SceneObject& o) {
        if (o.activeInHierarchy()) count += static_cast<int>(o.getComponents<engine::MeshRenderer>().size());
    });
    return count;
}

// Processor time of the whole process, every thread: the software renderer's workers included.
std::chrono::duration<double> processorTime() {
    // Zeroed first, so a failed call reads as no time used. RUSAGE_SELF leaves child processes
    // out, and user and system time are added below.
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return std::chrono::duration<double>(seconds(use.ru_utime) + seconds(use.ru_stime));
}

// Sums over the counted frames, from which the methods derive averages. With 300 frames, 0.5 s of
// update and 2.5 s of drawing, fps is 100 and updateShare is one sixth. The methods need at least
// one timed frame, as a default Timing would divide zero by zero.
struct Timing {
    std::chrono::duration<double> update{}, draw{};
    // May exceed update plus draw, since time on parallel threads adds up: four threads busy for
    // 10 ms count as 40 ms.
    std::chrono::duration<double> processor{};  // all threads, over the counted frames
    int frames = 0;

    double fps() const { return frames / (update + draw).count(); }
    double processorMs() const { return 1000.0 * processor.count() / frames; }
    double updateShare() const { return update / (update + draw); }
};

// Frames of game update then drawing and the swap, the drawing waited for; the warm-up frames are
// not counted. The last frame is drawn once more unswapped, so a screenshot reads what it shows.
template <typename Update>
Timing measure(engine::Engine& engine, testing_support::HiddenWindow& window, engine::Renderer& renderer,
               const Options& o, Update update) {
    const glm::ivec2 size = window.size();
    // The size comes from the open window and not from the options, so the HUD is laid out for the
    // same picture that drawFrame fills.
    if (auto* screen = engine.service<engine::ScreenModel>()) screen->setSize(glm::vec2(size));
    // First frames carry one-off costs such as shader compiling and uploads, which would pull the
    // average down. The loop body matches the timed one, so the timed frames begin in a steady
    // state.
    for (int i = 0; i < o.warmup; ++i) {
        update();
        renderer.drawFrame(engine, size.x, size.y);
        window.swap();
        window.finish();
    }
    Timing t;
    const auto processorBefore = processorTime();
    for (int i = 0; i < o.frames; ++i) {
        const auto t0 = Clock::now();
        update();
        // This one reading ends the update and starts the drawing, so the two shares add up to the
        // whole frame with no gap.
        const auto t1 = Clock::now();
        renderer.drawFrame(engine, size.x, size.y);
        window.swap();
        // OpenGL queues its commands and returns early. Without this wait the clock would stop at
        // submission, and the cost would slip into a later frame's update.
        window.finish();
        const auto t2 = Clock::now();
        t.update += t1 - t0;
        t.draw += t2 - t1;
    }
    // Read before the extra unswapped draw below, so that draw enters neither the processor time
    // nor the frame count.
    t.processor = processorTime() - processorBefore;
    t.frames = o.frames;
    renderer.drawFrame(engine, size.x, size.y);
    window.finish();
    return t;
}

void report(const char* what, const std::string& name, engine::Engine& engine, const Timing& t) {
    std::printf(
        "render: %s %s, %zu objects, %d mesh renderers: %.1f fps, %.2f ms a frame, the game's update %.1f%% "
        "and rendering %.1f%% of it; %.2f ms of processor time a frame over all threads\n",
        what, name.c_str(), engine.scene().objectCount(), meshRenderers(engine), t.fps(), 1000.0 / t.fps(),
        100.0 * t.updateShare(), 100.0 * (1.0 - t.updateShare()), t.processorMs());
}

// The device settings the run asked for.
void applyLooks(engine::Engine& engine, const Options& o) {
    // An engine without a graphics device is left as it is. Call this before measuring, since
    // measure reads none of these settings itself.
    if (auto* device = engine.service<engine::GraphicsDevice>()) {
        device->setShadows(o.shadows);
        device->setAntiAliasing(o.samples);
        device->setPostAntiAliasing(o.postPass);
    }
}

// An empty name means no picture was asked for. A failed save is only reported and does not change
// the bench's exit code.
void screenshot(const testing_support::HiddenWindow& window, const std::string& file) {
    std::string why;
    if (!file.empty() && !window.savePng(file, why)) std::fprintf(stderr, "render: %s\n", why.c_str());
}

// FILE.png for the scene NAME: FILE-NAME.png.
std::string sceneShot(const std::string& file, const std::string& scene) {
    // An empty name must stay empty, because screenshot takes that as "none". Otherwise
    // "out/shot.png" with the scene "Dawn" becomes "out/shot-Dawn.png", so the scenes do not
    // overwrite each other's pictures.
    if (file.empty()) return file;
    const std::filesystem::path p(file);
    return (p.parent_path() / (p.stem().string() + "-" + scene + p.extension().string())).string();
}

struct Run {
    std::string name;
    Timing timing;
    Timing unshadowed;  // the same frames again with shadows off, side by side
};

// The frames with the run's settings, then again with shadows off when they were on.
template <typename Update>
Run measureBoth(std::string name, engine::Engine& engine, testing_support::HiddenWindow& window,
                engine::Renderer& renderer, const Options& o, Update update) {
    // The pass with the run's own settings comes first. The scene is not reset for the second one,
    // so moving objects carry on from where they were.
    Run r{std::move(name), measure(engine, window, renderer, o, update), {}};
    auto* device = engine.service<engine::GraphicsDevice>();
    // Here `unshadowed` stays at its zero default, so its fps must not be read. runRenderBench
    // prints those figures only when shadows are on.
    if (!o.shadows || !device) return r;
    device->setShadows(false);
    r.unshadowed = measure(engine, window, renderer, o, update);
    // The next scene of a session uses the same device, so the setting has to be put back. The
    // frame is then drawn again, because the caller saves its screenshot after this returns and
    // would otherwise get the picture without shadows.
    device->setShadows(true);
    renderer.drawFrame(engine, window.size().x, window.size().y);
    window.finish();
    return r;
}

// This program again, its area's flags and the child flag, on cores 0 and 1 only; its lines go to
// our standard output as they come. False when it could not be run there.
bool runHeldToTwoCores(const Options& o) {
    // Made before the fork: the child of a threaded process may only make async-signal-safe calls.
    std::vector<std::string> args = {"portside-bench", "render", kTwoCoresFlag};
    args.insert(args.end(), o.args.begin(), o.args.end());
    // These pointers lead into the strings of `args`, so `args` must not change or go away before
    // execv. The closing null is how execv finds the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(0, &cores);
    CPU_SET(1, &cores);
    // The child writes to the same output. Text still in our buffers would otherwise appear after
    // the child's lines when output goes to a file or pipe.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // Set before execv because the limit survives it, so the new program and all its threads
        // start on the two cores. _exit skips the parent's exit handlers and buffers, which the
        // fork has copied. Reaching the last _exit means execv failed.
        if (::sched_setaffinity(0, sizeof cores, &cores) != 0) ::_exit(kSkippedExit);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, in which case it is simply
    // started again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal and any exit code but 0 count as failure, including the two codes the
    // child sets above.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Returns 2 for bad arguments, kSkippedExit without a usable display, 1 when the session or a
// scene fails to load, and otherwise what printFigure returned for the headline.
int runRenderBench(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    // Locals are destroyed in reverse order, so the renderer goes first, then the window and then
    // the display. Each one needs those declared before it.
    testing_support::VirtualDisplay display;
    testing_support::HiddenWindow window;
    engine::Renderer renderer;
    std::string why;
    // The chain stops at the first failure, so `why` holds that step's reason. The window needs
    // the display, and the renderer needs the window's OpenGL context.
    if (!display.ensure(why) || !window.open(o.width, o.height, why) || !renderer.init(why)) {
        std::fprintf(stderr, "render: skipped: %s\n", why.c_str());
        return kSkippedExit;
    }
    // Only valid with a current context, hence after the window has opened. It can return null,
    // which the lines below allow for.
    const auto* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string glName = gl ? gl : "";
    // As the window chooses: Mesa's processor rasterisers blend edges after the picture is drawn.
    o.postPass = !o.multisample &&
                 (glName.find("llvmpipe") != std::string::npos ||
                  glName.find("softpipe") != std::string::npos || glName.find("swrast") != std::string::npos);
    std::printf(
        "render: %dx%d, %d frames on %s; graphics memory %d MB as the driver tells (-1: it does not)\n",
        window.size().x, window.size().y, o.frames, gl ? gl : "?", renderer.graphicsMemoryMB());

    // The bench's own harbour.
    std::vector<Run> runs;
    engine::Engine fixture;
    // Both services must be in place before applyLooks and measure look them up, as each of those
    // passes over a missing service without a word.
    fixture.provide(std::make_shared<engine::ScreenModel>());
    fixture.provide(std::make_shared<engine::GraphicsDevice>());
    applyLooks(fixture, o);
    FixtureHarbour(fixture.scene()).build();
    runs.push_back(
        measureBoth("bench harbour", fixture, window, renderer, o, [&] { fixture.frame(1.0 / 60.0); }));
    report("bench", "harbour", fixture, runs.back().timing);
    screenshot(window, o.fixtureScreenshot);

    // Every shipped scene (or the one asked for).
    runner::SessionOptions options;
    options.contentRoot = o.content;
    // The process id in the name keeps runs side by side, and parent and child, out of each
    // other's data. Each way out from here on removes the directory.
    options.dataDir =
        std::filesystem::temp_directory_path() / ("portside-render-bench-" + std::to_string(::getpid()));
    runner::GameSession session(options);
    std::string error;
    if (!session.start(error)) {
        std::fprintf(stderr, "render: %s\n", error.c_str());
        std::filesystem::remove_all(options.dataDir);
        return 1;
    }
    std::vector<std::string> scenes;
    if (!o.scene.empty())
        scenes.push_back(o.scene);
    else
        for (const engine::BuildEntry& entry : session.engine().scenes().buildList())
            scenes.push_back(entry.name);
    applyLooks(session.engine(), o);
    for (const std::string& name : scenes) {
        // One scene that does not load ends the whole run, since a slowest figure taken from the
        // remaining scenes would be misleading.
        if (!session.engine().scenes().loadNow(name)) {
            std::fprintf(stderr, "render: scene %s does not load\n", name.c_str());
            std::filesystem::remove_all(options.dataDir);
            return 1;
        }
        runs.push_back(measureBoth(name, session.engine(), window, renderer, o, [&] { session.frame(); }));
        report("scene", name, session.engine(), runs.back().timing);
        // Has to come before the next scene is measured, because it saves what the window holds at
        // this moment.
        screenshot(window, sceneShot(o.screenshot, name));
    }
    std::filesystem::remove_all(options.dataDir);

    // The list is never empty, as the bench harbour is always its first entry, so the result can
    // be dereferenced.
    const Run& slowest = *std::min_element(
        runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.timing.fps() < b.timing.fps(); });
    // Gives the child's figures names of their own, such as "two cores fps" beside "fps", so the
    // two sets do not mix in one output.
    const std::string prefix = o.twoCores ? "two cores " : "";
    std::printf("render: %sshadows %s, samples a pixel %d%s; the headline is the slowest: the %s\n",
                prefix.c_str(), o.shadows ? "on" : "off", o.samples,
                o.samples > 1 && o.postPass ? " (edges blended by a pass over the picture)" : "",
                slowest.name.c_str());
    // Only the headline decides the exit code. The results of the other printFigure calls are
    // dropped.
    const int status = printFigure("render", (prefix + "fps").c_str(), slowest.timing.fps());
    for (const Run& r : runs) printFigure("render", (prefix + r.name + " fps").c_str(), r.timing.fps());
    if (o.shadows) {
        // Searched for separately, because the scene that is slowest without shadows need not be
        // the one that is slowest with them.
        const Run& slowestOff = *std::min_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
            return a.unshadowed.fps() < b.unshadowed.fps();
        });
        printFigure("render", (prefix + "shadows off fps").c_str(), slowestOff.unshadowed.fps());
        for (const Run& r : runs)
            printFigure("render", (prefix + r.name + " shadows off fps").c_str(), r.unshadowed.fps());
    }
    printFigure("render", (prefix + "processor ms a frame").c_str(), slowest.timing.processorMs());
    // The child must stop here, or it would start a child of its own and so on without end. A
    // headline that did not return 0 also skips the second run.
    if (status != 0 || o.twoCores) return status;
    std::fflush(stdout);
    // A failed child is only mentioned, so a machine without these two cores can still pass on its
    // main figures.
    if (!runHeldToTwoCores(o)) std::printf("render: the run held to two cores did not finish\n");
    return status;
}

#else

// Same signature as the real bench, so callers link and run unchanged in either build.
int runRenderBench(int, char**) {
    std::fprintf(stderr,
                 "render: skipped: this build has no renderer (configure with -DPORTSIDE_WINDOW=ON)\n");
    return kSkippedExit;
}

#endif
