#pragma once

// The renderer the window draws with: engine/render's where the build has it, else a plain clear.
#if PORTSIDE_HAS_RENDERER
#include "engine/render/Renderer.h"
namespace window {
using FrameRenderer = engine::Renderer;
}
#else
#include "app/window/ClearRenderer.h"
namespace window {
using FrameRenderer = ClearRenderer;
}
#endif
