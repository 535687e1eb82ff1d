#include "engine/render/FrameRenderer.h"

#include "engine/content/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Environment.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/render/AdOverlay.h"
#include "engine/render/GuiPassDrawer.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/UiDrawer.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/ScreenModel.h"

#include <GL/glew.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kGuiLabelPixels = 16.0f;
constexpr long kSweepEvery = 600;       // frames between drops of textures nobody holds
constexpr double kRainPeriod = 3600.0;  // the rain's clock wraps so floats keep their precision

}  // namespace

FrameRenderer::FrameRenderer() : scene_(textures_), pictures_(textures_) {}
FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::init(std::string& error) {
    if (!scene_.init(error) || !edgeBlend_.init(error) || !imgui_.init(error)) return false;
    ui_ = std::make_unique<UiDrawer>(pictures_, maps_, imgui_.font());
    gui_ = std::make_unique<GuiPassDrawer>(pictures_, imgui_.font(), kGuiLabelPixels);
    ad_ = std::make_unique<AdOverlay>(imgui_.font());
    return true;
}

void FrameRenderer::draw(Engine& engine, int width, int height) {
    snapshot_.collect(engine);
    const SceneLighting lighting = SceneLighting::of(engine.scene().system<Environment>());
    scene_.prepare(snapshot_);
    const GraphicsDevice* found = engine.service<GraphicsDevice>();
    const GraphicsDevice fallback;
    const GraphicsDevice& device = found ? *found : fallback;
    // A screen all UI (a splash, a menu's backdrop) hides the cameras: the frame clears to the
    // backdrop's colour and draws no view under it.
    if (const std::optional<Color> backdrop = ui_->findBackdrop(engine)) {
        clearTo(*backdrop, width, height);
        buildUi(engine, width, height);
    } else {
        const bool blended =
            device.antiAliasing() > 1 && device.postAntiAliasing() && edgeBlend_.begin(width, height);
        const bool sampled = !blended && multisample_.begin(width, height, device.antiAliasing());
        drawCameras(engine, lighting, width, height);
        // A see-through veil first in the UI is laid over the views by the pass over the picture.
        const std::optional<Color> veil = blended ? ui_->veil() : std::nullopt;
        if (veil) ui_->veilLaid();
        // The views go to the rasteriser's threads now, so they draw while this thread lays out
        // the UI; the pass over the picture waits for them.
        glFlush();
        buildUi(engine, width, height);
        if (blended)
            edgeBlend_.finish(veil ? glm::vec4(veil->r, veil->g, veil->b, veil->a) : glm::vec4(0.0f));
        if (sampled) multisample_.resolve();
    }
    imgui_.render();
    if (++frames_ % kSweepEvery == 0) textures_.sweep();
}

void FrameRenderer::clearTo(const Color& color, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FrameRenderer::drawCameras(Engine& engine, const SceneLighting& lighting, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Where no camera looks stays black.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    ViewOptions options;
    options.seconds = static_cast<float>(std::fmod(engine.time().time(), kRainPeriod));
    options.viewportHeight = height;
    const GraphicsDevice* device = engine.service<GraphicsDevice>();
    options.shadows = device ? device->shadows() : true;
    for (const SceneSnapshot::View& view : snapshot_.cameras) {
        const Camera& camera = *view.camera;
        options.sky = camera.clearFlags == CameraClear::Skybox && lighting.sky != nullptr;
        GLbitfield clear = GL_DEPTH_BUFFER_BIT;
        if (camera.clearFlags != CameraClear::DepthOnly && !options.sky) {
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        glClear(clear);
        scene_.draw(snapshot_, ViewPoint::of(view, aspect), lighting, options);
    }
}

void FrameRenderer::buildUi(Engine& engine, int width, int height) {
    const ScreenModel* screen = engine.service<ScreenModel>();
    const glm::vec2 ui = screen ? screen->size() : ScreenModel::kDefaultSize;
    const glm::vec2 framebuffer(static_cast<float>(width), static_cast<float>(height));
    imgui_.beginFrame(ui, framebuffer, engine.time().unscaledDeltaTime());
    pictures_.setLibrary(engine.service<AssetLibrary>());
    ui_->draw(engine, imgui_.background());
    if (const GuiPass* gui = engine.service<GuiPass>()) gui_->draw(gui->lastPass(), imgui_.foreground());
    ad_->draw(engine, imgui_.foreground(), ui);
    maps_.endFrame();
    imgui_.build();
}

}  // namespace engine
