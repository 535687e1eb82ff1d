#pragma once

#include "engine/render/PrimitiveGeometry.h"

#include <GL/glew.h>

namespace engine {

// One mesh in GPU buffers: position, normal and texture coordinate per vertex, indexed triangles.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& data);
    void draw() const;
    GLsizei indexCount() const { return count_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace engine
