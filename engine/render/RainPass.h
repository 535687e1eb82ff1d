#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/SceneSnapshot.h"

#include <string>
#include <vector>

namespace engine {

struct SceneLighting;

// Rain as short streaks, each drop placed and timed in the vertex program from its number.
class RainPass {
public:
    ~RainPass();
    bool init(std::string& error);
    void draw(const std::vector<SceneSnapshot::Rain>& showers, const glm::mat4& viewProjection,
              const glm::vec3& cameraPosition, const SceneLighting& lighting, float seconds);

private:
    GlProgram program_;
    GLuint vao_ = 0;
};

}  // namespace engine
