#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <deque>
#include <unordered_map>

namespace engine {

// Records the marks slipping wheels leave: each mark is a segment from the wheel's previous
// contact point to its current one. Disabled, it records nothing. The oldest marks go first once
// maxMarks is reached.
class SkidMarks : public Component {
public:
    struct Segment {
        glm::vec3 from, to, normal;
        float width;
        float intensity;  // 0..1
    };

    int maxMarks = 1024;
    float width = 0.35f;

    static void describe(TypeBuilder<SkidMarks>& t) {
        t.name("SkidMarks")
            .field("maxMarks", &SkidMarks::maxMarks)
            .field("width", &SkidMarks::width)
            .op("clear", &SkidMarks::clear);
    }

    // The first SkidMarks of the scene that is active and enabled, or nullptr.
    static SkidMarks* findIn(Scene& scene);

    // A wheel touching at `point` while slipping; `key` tells the wheels apart.
    void addMark(const void* key, const glm::vec3& point, const glm::vec3& normal, float intensity);
    // The wheel stopped slipping: its next mark starts a new trail.
    void endMark(const void* key);
    void clear();
    const std::deque<Segment>& segments() const { return segments_; }

    void onDeactivate() override;

private:
    std::deque<Segment> segments_;
    std::unordered_map<const void*, glm::vec3> last_;
};

}  // namespace engine
