#pragma once

namespace engine {

// Video memory in megabytes as the current context's driver tells it, or -1 when it does not:
// NVIDIA's total (GL_NVX_gpu_memory_info), AMD's free texture memory (GL_ATI_meminfo), Mesa's
// renderer query (GLX_MESA_query_renderer), in that order.
int queryGraphicsMemoryMB();

}  // namespace engine
