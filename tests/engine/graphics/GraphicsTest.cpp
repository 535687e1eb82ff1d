/*
 * Checks the data side of graphics: materials and meshes on renderers, generated texture pixels,
 * the choice of main camera, a scene's environment and the registered field descriptions. Nothing
 * is drawn; each test sets values on components or assets and reads them back. Tests that need a
 * scene build their own Engine, so no state passes from one to another.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Environment.h"
#include "engine/graphics/EnvironmentSettings.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

MaterialRef named(const std::string& name) {
    return makeAsset<Material>(name);
}

TEST(MeshRenderer, MaterialListReadIsACopyUntilGivenBack) {
    Engine engine;
    MeshRenderer& r = engine.scene().createObject("Truck").addComponent<MeshRenderer>();
    MaterialRef body = named("Body"), glass = named("Glass"), red = named("Red");
    r.setMaterials({body, glass});

    // materials() hands out a copy of the list, so replacing an entry takes three steps: read,
    // change, set. The copied entries are still references to the same shared materials.
    std::vector<MaterialRef> mats = r.materials();
    mats[0] = red;
    EXPECT_EQ(r.materials()[0], body) << "changing the copy changes nothing";
    EXPECT_EQ(r.sharedMaterial(), body);

    r.setMaterials(mats);
    EXPECT_EQ(r.materials()[0], red);
    EXPECT_EQ(r.materials()[1], glass);
    EXPECT_EQ(r.sharedMaterial(), red);
}

TEST(MeshRenderer, MaterialsAreSharedBetweenRenderers) {
    Engine engine;
    MaterialRef ship = named("Ship");
    MeshRenderer& a = engine.scene().createObject("A").addComponent<MeshRenderer>();
    MeshRenderer& b = engine.scene().createObject("B").addComponent<MeshRenderer>();
    a.setSharedMaterial(ship);
    b.setSharedMaterial(ship);
    TextureRef livery = makeAsset<Texture>();
    // The change goes through the material itself, and b sees it because both renderers refer to
    // that one object. Changing a shared material therefore changes every renderer that uses it.
    ship->setMainTexture(livery);
    EXPECT_EQ(b.sharedMaterial()->mainTexture(), livery);
}

TEST(MeshRenderer, PartsComeFromTheModelOrThePrimitive) {
    Engine engine;
    MeshRenderer& r = engine.scene().createObject("Door").addComponent<MeshRenderer>();
    // With no model set, the primitive mesh alone makes up a single part.
    r.setMesh(PrimitiveMesh::Cylinder);
    ASSERT_EQ(r.parts().size(), 1u);
    EXPECT_EQ(r.parts()[0].mesh, PrimitiveMesh::Cylinder);

    Model model;
    // The last value of each part is its material index. The second part asks for 5, which the
    // two-entry list below does not have.
    model.parts = {ModelPart{PrimitiveMesh::Cube, {0, 1, 0}, {}, {2, 1, 4}, 0},
                   ModelPart{PrimitiveMesh::Sphere, {}, {}, {1, 1, 1}, 5}};
    // Once a model is set its parts take the place of the cylinder, so the count goes from one to
    // two.
    r.setModel(makeAsset<Model>(model));
    r.setMaterials({named("Paint"), named("Chrome")});
    ASSERT_EQ(r.parts().size(), 2u);
    EXPECT_EQ(r.materialFor(1)->name(), "Chrome");
    EXPECT_EQ(r.materialFor(5)->name(), "Paint") << "an index outside the list draws with the first";
}

// The writes are applied in order to a new material, then one name is read; expected equals
// fallback where that exact name was never written.
struct FloatCase {
    const char* name;
    std::vector<std::pair<std::string, float>> writes;
    std::string read;
    float fallback;
    float expected;
};

class MaterialFloats : public ::testing::TestWithParam<FloatCase> {};

TEST_P(MaterialFloats, ReadWhatWasLastWrittenOrTheFallback) {
    Material m("Sky");
    for (const auto& [name, value] : GetParam().writes) m.setFloat(name, value);
    EXPECT_FLOAT_EQ(m.getFloat(GetParam().read, GetParam().fallback), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Graphics, MaterialFloats,
    ::testing::Values(FloatCase{"Written", {{"_Rotation", 12.5f}}, "_Rotation", 0.0f, 12.5f},
                      FloatCase{
                          "Overwritten", {{"_Rotation", 1.0f}, {"_Rotation", 2.0f}}, "_Rotation", 0.0f, 2.0f},
                      FloatCase{"NeverWritten", {{"_Exposure", 1.3f}}, "_Rotation", -1.0f, -1.0f},
                      FloatCase{"NamesAreCaseSensitive", {{"_rotation", 5.0f}}, "_Rotation", 0.0f, 0.0f}),
    [](const auto& c) { return std::string(c.param.name); });

Texture livery(TexturePattern pattern, Color base, Color stripe) {
    Texture t;
    t.width = 16;
    t.height = 16;
    t.pattern = pattern;
    t.base = base;
    t.stripe = stripe;
    return t;
}

TEST(Texture, LiveryPixelsFollowTheirDescription) {
    // White base and red stripe both have a full red channel, so only green and blue tell them
    // apart.
    const Color white{1, 1, 1, 1}, red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const auto solid = livery(TexturePattern::Solid, white, red).generatePixels();
    const auto stripes = livery(TexturePattern::Stripes, white, red).generatePixels();
    const auto blueStripes = livery(TexturePattern::Stripes, white, blue).generatePixels();
    const auto checker = livery(TexturePattern::Checker, white, red).generatePixels();
    // Four bytes for each of the 16 x 16 texels.
    ASSERT_EQ(solid.size(), 16u * 16u * 4u);
    EXPECT_NE(solid, stripes);
    EXPECT_NE(stripes, blueStripes);
    EXPECT_NE(stripes, checker);
    EXPECT_EQ(stripes, livery(TexturePattern::Stripes, white, red).generatePixels())
        << "the same description, the same pixels";
    EXPECT_EQ(solid[0], 255);
    // The green byte is the telling one: a red stripe texel here would give 0.
    EXPECT_EQ(solid[1], 255) << "solid is all base colour";
}

TEST(Camera, FarClipIsAFieldTheSceneAndCodeCanSet) {
    Engine engine;
    Camera& cam = engine.scene().createObject("Main Camera").addComponent<Camera>();
    EXPECT_FLOAT_EQ(cam.farClipPlane, 1000.0f);
    // The description is found by name and turned into an untyped address inside this very camera.
    // The cast below must match the field's real type, since void* carries no check.
    const FieldInfo* far = typeOf<Camera>().findField("farClipPlane");
    ASSERT_NE(far, nullptr);
    *static_cast<float*>(far->address(cam)) = 250.0f;
    EXPECT_FLOAT_EQ(cam.farClipPlane, 250.0f);
}

// The main camera's tag is the game's: the device holds whatever the session names.
TEST(Camera, FindMainTakesTheEnabledCameraCarryingTheDevicesTag) {
    // Two different tags show that the lookup depends on what the device holds and not on one
    // fixed name.
    for (const char* tag : {"MainCamera", "Eye"}) {
        Engine engine;
        auto device = std::make_shared<GraphicsDevice>();
        engine.provide(device);
        // An enabled camera without the tag is made first, so taking simply the first camera found
        // would fail.
        engine.scene().createObject("Other").addComponent<Camera>();
        SceneObject& main = engine.scene().createObject("Main");
        main.setTag(tag);
        Camera& cam = main.addComponent<Camera>();
        EXPECT_EQ(Camera::findMain(engine), nullptr) << "no tag named yet";
        device->setMainCameraTag(tag);
        EXPECT_EQ(Camera::findMain(engine), &cam) << tag;
        // A matching tag is not enough: once disabled, the camera is passed over and the untagged
        // one does not stand in for it.
        cam.setEnabled(false);
        EXPECT_EQ(Camera::findMain(engine), nullptr) << tag;
    }
    Engine bare;
    // This engine has no device provided, so there is no tag to look for and the result is null
    // even though a camera exists.
    bare.scene().createObject("Main").addComponent<Camera>();
    EXPECT_EQ(Camera::findMain(bare), nullptr) << "without a device";
}

TEST(GraphicsDevice, MemorySizeDefaultsAndIsSettable) {
    GraphicsDevice device;
    EXPECT_EQ(device.memorySizeMB(), GraphicsDevice::kDefaultMemorySizeMB);
    device.setMemorySizeMB(257);
    EXPECT_EQ(device.memorySizeMB(), 257);
}

TEST(Environment, SettingsBecomeTheScenesOnCreationAndLeaveWithTheScene) {
    Engine engine;
    engine.scenes().setBuildList({{0, "Night", ""}});
    MaterialRef sky = named("Night");
    // The builder fills in the component's fields while the scene is being made; the values are
    // then read from the scene's Environment system, not from the component.
    engine.scenes().setBuilder([&](Scene& scene, const BuildEntry&, std::string&) {
        auto& s = scene.createObject("Lighting").addComponent<EnvironmentSettings>();
        s.skybox = sky;
        s.ambientMode = AmbientMode::Gradient;
        s.ambientEquatorColor = {0.2f, 0.3f, 0.4f, 1.0f};
        return true;
    });
    ASSERT_TRUE(engine.scenes().loadNow(0));
    engine.frame(1.0 / 60.0);
    Environment& env = engine.scene().system<Environment>();
    EXPECT_EQ(env.skybox, sky);
    EXPECT_EQ(env.ambientMode, AmbientMode::Gradient);
    EXPECT_EQ(env.ambientEquatorColor, (Color{0.2f, 0.3f, 0.4f, 1.0f}));

    // The same build entry is loaded again with a builder that adds nothing, so a skybox seen
    // afterwards could only have been carried over from the scene before.
    engine.scenes().setBuilder([](Scene&, const BuildEntry&, std::string&) { return true; });
    ASSERT_TRUE(engine.scenes().loadNow(0));
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(engine.scene().system<Environment>().skybox, nullptr) << "a new scene starts from the defaults";
}

TEST(GraphicsTypes, RegisterWithAssetFields) {
    TypeRegistry registry;
    registerGraphicsTypes(registry);
    const ComponentType* renderer = registry.find("MeshRenderer");
    ASSERT_NE(renderer, nullptr);
    // Fields are looked up by the name given at registration. An array field reports its element's
    // asset type, and an enum field is told apart by its kind.
    const FieldInfo* materials = renderer->findField("materials");
    ASSERT_NE(materials, nullptr);
    EXPECT_TRUE(materials->isArray);
    EXPECT_EQ(materials->assetType, "Material");
    EXPECT_EQ(renderer->findField("mesh")->kind, FieldKind::Enum);
    for (const char* name : {"Camera", "Light", "EnvironmentSettings"})
        EXPECT_NE(registry.find(name), nullptr) << name;
}

}  // namespace
