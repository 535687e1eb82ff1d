#pragma once

#include "engine/render/PrimitiveGeometry.h"

#include <GL/glew.h>

#include <glm/glm.hpp>

#include <cstddef>

namespace engine {

// What an instanced draw reads per instance: where the surface is and how its material looks, so
// surfaces that differ only in colour share one draw.
struct InstanceData {
    glm::mat4 model;
    glm::vec3 normal0, normal1, normal2;  // columns of the normal matrix
    glm::vec4 color;
    float glossiness;  // 0 to 1
};

// One mesh in GPU buffers: position, normal and texture coordinate per vertex, indexed triangles.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& data);
    void draw() const;
    // Per-instance attributes from `buffer` at `byteOffset`, as InstanceData lays them out: a model
    // matrix (locations 3 to 6), the normal matrix's columns (7 to 9), colour (10), glossiness (11).
    void bindInstances(GLuint buffer, std::size_t byteOffset) const;
    void drawInstanced(GLsizei instances) const;
    GLsizei indexCount() const { return count_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace engine
