#pragma once

#include <glm/glm.hpp>

#include <deque>
#include <optional>
#include <vector>

namespace engine {

class Wake;

// The foam one vehicle leaves on the water: points dropped behind its stern while it moves, each
// fading and widening with age, and the foam line along its sides while it moves. Fed once a
// frame with game time, so a paused game holds the trail as it is.
class WakeTrail {
public:
    static constexpr float kSpacing = 1.5f;  // metres between points of the trail
    static constexpr float kJump = 25.0f;    // a move this far in one frame is a teleport, not a wake

    struct Point {
        glm::vec2 at;    // on the water, world x and z
        glm::vec2 side;  // unit, to the vehicle's right
        float height;    // of the water surface
        double born;
        float strength;    // 0 to 1, from the speed
        bool startsStrip;  // not joined to the point before it
    };
    // One corner of the ribbon the renderer draws.
    struct Vertex {
        glm::vec3 position;
        float across;  // -1 at the left edge, 1 at the right
        float alpha;   // strength times what age has left of it
        float wash;    // 1 behind the stern (churned water), 0 along the hull
    };

    // `surface`: the height of the water under the vehicle, none off the water.
    void update(double time, const glm::vec3& position, const glm::vec3& forward,
                std::optional<float> surface, const Wake& settings);
    // Appends the ribbon's triangles as seen at `time`.
    void ribbon(double time, const Wake& settings, std::vector<Vertex>& out) const;

    bool moving() const { return moving_; }
    float speed() const { return speed_; }
    const std::deque<Point>& points() const { return points_; }

private:
    struct Live {
        glm::vec2 stern, bow, side;
        float height, strength;
    };

    float halfWidth(const Wake& settings, float age) const;

    std::deque<Point> points_;  // oldest first
    std::optional<double> lastTime_;
    glm::vec2 last_{0.0f};
    glm::vec2 heading_{0.0f, 1.0f};
    float speed_ = 0.0f;  // m/s over the water, smoothed
    bool moving_ = false;
    bool astern_ = false;  // moving backwards along its heading
    Live live_{};
};

}  // namespace engine
