#pragma once

#include "engine/render/GlProgram.h"

namespace engine {

// Draws flat strips laid on a surface (tyre marks, foam): blended over what is there, seen from
// either side, and never hiding what is drawn after them.
inline void drawDecalTriangles(GLuint vao, GLsizei vertexCount) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
