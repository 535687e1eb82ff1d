/*
 * Asks the driver for video memory by three vendor routes and returns the first positive answer in
 * megabytes. Each route checks that its extension or entry point exists and gives -1 when it has
 * nothing to tell, which passes the question to the next. It needs a current GL context with GLEW
 * initialised.
 */
#include "engine/render/GraphicsMemory.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstring>
#include <initializer_list>

namespace engine {
namespace {

// From GLX_MESA_query_renderer; asked through SDL so we link no GLX of our own.
constexpr int kGlxRendererVideoMemoryMesa = 0x8187;
using QueryRendererInteger = int (*)(int attribute, unsigned int* value);

bool hasExtension(const char* name) {
    // Core profiles offer no single extension string, so names are compared one by one.
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}

int fromNvidia() {
    if (!hasExtension("GL_NVX_gpu_memory_info")) return -1;
    GLint kb = 0;
    glGetIntegerv(GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX, &kb);
    // The driver answers in kilobytes: 8388608 becomes 8192. Less than 1024 becomes 0, which the
    // caller also rejects.
    return kb > 0 ? kb / 1024 : -1;
}

int fromAmd() {
    if (!hasExtension("GL_ATI_meminfo")) return -1;
    GLint info[4] = {0, 0, 0, 0};
    // This query writes four integers, so the array must hold four; the first is the pool's total
    // free memory.
    glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, info);
    return info[0] > 0 ? info[0] / 1024 : -1;
}

int fromMesa() {
    auto query =
        reinterpret_cast<QueryRendererInteger>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    if (!query) return -1;
    unsigned int mb = 0;
    if (!query(kGlxRendererVideoMemoryMesa, &mb) || mb == 0) return -1;
    return static_cast<int>(mb);
}

}  // namespace

int queryGraphicsMemoryMB() {
    for (int (*source)() : {fromNvidia, fromAmd, fromMesa}) {
        const int mb = source();
        if (mb > 0) return mb;
    }
    return -1;
}

}  // namespace engine
