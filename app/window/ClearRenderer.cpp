/*
 * Clears the whole drawable to the main camera's background colour, or to black when the engine
 * has no main camera, with alpha fixed at 1 whatever the camera's colour holds.
 */
#include "app/window/ClearRenderer.h"

#include "engine/graphics/Camera.h"

#include <SDL_opengl.h>

namespace window {

bool ClearRenderer::init(std::string&) {
    return true;
}

void ClearRenderer::drawFrame(engine::Engine& engine, int width, int height) {
    const engine::Camera* camera = engine::Camera::findMain(engine);
    const engine::Color c = camera ? camera->backgroundColor : engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    glViewport(0, 0, width, height);
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace window
