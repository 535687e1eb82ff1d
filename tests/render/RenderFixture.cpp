/*
 * Sets up one display, window and renderer for the test program and gives tests the helpers to
 * build a scene and read it back. The shared set is created by the first suite and kept until the
 * global environment's teardown, while the engine and screen model belong to a single test. A
 * failed setup is stored as a reason text, which SetUp turns into a skip, so the helpers run only
 * with a working renderer.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace render_test {

std::unique_ptr<RenderTest::Shared> RenderTest::shared_;

void RenderTest::SetUpTestSuite() {
    if (shared_) return;
    shared_ = std::make_unique<Shared>();
    std::string why;
    // The order matters: `||` stops at the first failure, so no window is opened without a display
    // and the renderer never starts without a window. A failure that gives no reason still needs a
    // text, because an empty `why` means ready.
    if (!shared_->display.ensure(why) || !shared_->window.open(320, 240, why) || !shared_->renderer.init(why))
        shared_->why = why.empty() ? "no display" : why;
}

void RenderTest::closeShared() {
    shared_.reset();
}

namespace {

// Every suite of the program draws into the one window; it closes after the last of them.
class SharedWindowEnvironment : public ::testing::Environment {
public:
    void TearDown() override { RenderTest::closeShared(); }
};

// GoogleTest takes ownership of the environment, so nothing here deletes it. Registration happens
// during static initialisation, before the tests run.
[[maybe_unused]] ::testing::Environment* const kSharedWindow =
    ::testing::AddGlobalTestEnvironment(new SharedWindowEnvironment);

}  // namespace

void RenderTest::SetUp() {
    if (!shared_->why.empty()) GTEST_SKIP() << "render tests need a display: " << shared_->why;
    engine_.provide(screen_);
}

Frame RenderTest::draw(int width, int height) {
    screen_->setSize({static_cast<float>(width), static_cast<float>(height)});
    shared_->window.resize(width, height);
    // The frame takes the size the window reports, not the one asked for, so that `Frame::at`
    // steps through the pixels with the right row length.
    const glm::ivec2 size = shared_->window.size();
    shared_->renderer.drawFrame(engine_, size.x, size.y);
    Frame f;
    f.width = size.x;
    f.height = size.y;
    f.rgba = shared_->window.readPixels();
    if (const char* folder = std::getenv("PORTSIDE_RENDER_TEST_PNG")) {
        // A developer's look at what a test drew: one picture per test, its last frame.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string why;
        std::string file = std::string(info->test_suite_name()) + "." + info->name() + ".png";
        std::replace(file.begin(), file.end(), '/', '_');  // a parameterised test's name holds slashes
        if (!shared_->window.savePng(std::filesystem::path(folder) / file, why)) ADD_FAILURE() << why;
    }
    return f;
}

engine::Camera& RenderTest::addCamera(glm::vec3 position, glm::vec3 rotation, engine::Color background) {
    engine::SceneObject& o = engine_.scene().createObject("Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(position);
    o.transform().setEulerAngles(rotation);
    auto& camera = o.addComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.backgroundColor = background;
    return camera;
}

engine::MeshRenderer& RenderTest::addMesh(const std::string& name, engine::PrimitiveMesh mesh,
                                          glm::vec3 position, engine::MaterialRef material, glm::vec3 scale) {
    engine::SceneObject& o = engine_.scene().createObject(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.setMesh(mesh);
    r.setMaterials({std::move(material)});
    return r;
}

engine::MaterialRef RenderTest::material(engine::Color color, const std::string& shader) {
    auto m = engine::makeAsset<engine::Material>("Test");
    m->setColor(color);
    m->setShader(shader);
    return m;
}

}  // namespace render_test
