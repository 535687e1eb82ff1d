/*
 * Holds one indexed triangle mesh in a vertex array with its vertex and index buffers, and draws
 * it singly or instanced. upload has to come first: it creates the GL names, records the
 * per-vertex layout at locations 0 to 2 and stores the index count both draws read. bindInstances
 * adds the per-instance layout to the same vertex array, so it precedes drawInstanced and is
 * repeated when the instance data moves to another buffer or offset.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>

namespace engine {

GpuMesh::~GpuMesh() {
    // A mesh that was never uploaded has only zero names, so destroying it makes no GL call.
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

void GpuMesh::upload(const MeshData& data) {
    // Names are made once; a later upload refills the same buffers, so the vertex array and its
    // recorded bindings stay valid.
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array itself records this element buffer binding, so it must be made while vao_
    // is bound; the draws depend on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Unbound so that a later element buffer bind elsewhere cannot replace the one recorded here.
    glBindVertexArray(0);
    count_ = static_cast<GLsizei>(data.indices.size());
}

void GpuMesh::bindInstances(GLuint buffer, std::size_t byteOffset) const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument as a byte offset into
    // it.
    const auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(byteOffset + offset); };
    // A mat4 attribute fills four consecutive locations, one column each: column 2 goes to
    // location 5, 32 bytes into `model`.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
        // Divisor 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(3 + column, 1);
    }
    const std::size_t normals[3] = {offsetof(InstanceData, normal0), offsetof(InstanceData, normal1),
                                    offsetof(InstanceData, normal2)};
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(7 + column);
        glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride, at(normals[column]));
        glVertexAttribDivisor(7 + column, 1);
    }
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
    glVertexAttribDivisor(10, 1);
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, glossiness)));
    glVertexAttribDivisor(11, 1);
}

void GpuMesh::drawInstanced(GLsizei instances) const {
    glBindVertexArray(vao_);
    // The null pointer means offset 0 in the element buffer recorded by upload.
    glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, instances);
}

void GpuMesh::draw() const {
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
