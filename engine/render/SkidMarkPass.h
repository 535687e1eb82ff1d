#pragma once

#include "engine/render/GlProgram.h"

#include <string>
#include <vector>

namespace engine {

class SkidMarks;
struct SceneLighting;

// The skid marks' segments as dark strips lying on the ground, faded by each mark's intensity.
class SkidMarkPass {
public:
    ~SkidMarkPass();
    bool init(std::string& error);
    // Builds the strips once a frame; draw() then shows them from every camera.
    void update(const std::vector<const SkidMarks*>& marks);
    void draw(const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
              const SceneLighting& lighting);

private:
    struct Vertex {
        glm::vec3 position;
        float alpha;
    };

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
