#include "engine/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Environment.h"

#include <GL/glew.h>

namespace engine {

bool FrameRenderer::init() { return true; }

void FrameRenderer::draw(Engine& engine, int width, int height) {
    Color clear{0.0f, 0.0f, 0.0f, 1.0f};
    if (const Camera* camera = Camera::findMain(engine)) {
        clear = camera->backgroundColor;
        const Environment& env = engine.scene().system<Environment>();
        if (camera->clearFlags == CameraClear::Skybox && env.skybox) clear = env.skybox->color();
    }
    glViewport(0, 0, width, height);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
