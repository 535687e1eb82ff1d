#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/WakeTrail.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneSnapshot;
class Wake;
struct SceneLighting;
struct Surface;

// The foam of every `Wake` in the frame, drawn on the water after the see-through surfaces. The
// trails live here, one per wake, fed once a frame; a wake no longer in the frame loses its trail.
class WakePass {
public:
    ~WakePass();
    bool init(std::string& error);
    // Once a frame: moves each trail on and builds the ribbons every view then draws.
    void update(const SceneSnapshot& snapshot, const std::vector<Surface>& surfaces);
    // `light`: what lights the foam (ambient and sun).
    void draw(const glm::mat4& viewProjection, const glm::vec3& cameraPosition, const SceneLighting& lighting,
              const glm::vec3& light, float seconds);

    // The height of the water surface (a "Water" plane) straight under `point`, if any.
    static std::optional<float> waterUnder(const glm::vec3& point, const std::vector<Surface>& surfaces);

private:
    static constexpr int kNoiseSize = 64;  // texels a side; the shader's noise repeats every 64 m

    void makeNoise();

    std::unordered_map<const Wake*, WakeTrail> trails_;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, noise_ = 0;
    std::vector<WakeTrail::Vertex> vertices_;
};

}  // namespace engine
