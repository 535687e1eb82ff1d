#pragma once

#include "engine/render/EdgeBlendPass.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/MiniMapView.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/SceneView.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPictures.h"

#include "engine/core/Color.h"

#include <memory>
#include <string>

namespace engine {

class AdOverlay;
class Engine;
class GuiPassDrawer;
class UiDrawer;

// One frame of the window: every camera's view of the scene in depth order, then the UI model,
// then the GUI pass's drawing and the ad overlay on top.
class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    bool init(std::string& error);
    void draw(Engine& engine, int width, int height);

private:
    void clearTo(const Color& color, int width, int height);
    void drawCameras(Engine& engine, const SceneLighting& lighting, int width, int height);
    // The UI's draw lists for this frame, laid out but not drawn.
    void buildUi(Engine& engine, int width, int height);

    MultisampleTarget multisample_;
    EdgeBlendPass edgeBlend_;
    TextureCache textures_;
    SceneSnapshot snapshot_;
    SceneView scene_;
    MiniMapView maps_;
    UiPictures pictures_;
    ImGuiLayer imgui_;
    std::unique_ptr<UiDrawer> ui_;
    std::unique_ptr<GuiPassDrawer> gui_;
    std::unique_ptr<AdOverlay> ad_;
    long frames_ = 0;
};

}  // namespace engine
