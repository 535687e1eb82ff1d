#pragma once

#include <cstdint>

namespace engine {
class Scene;
}

namespace autopilot {

// A chain of hashes, one a frame, of where every body of the scene is and how it is turned, bit
// for bit: two runs that ever differ in one body's place end on different values.
class WorldHash {
public:
    // Folds the scene as it stands into the chain and returns the new value.
    std::uint64_t add(const engine::Scene& scene);
    std::uint64_t value() const { return value_; }

    // The scene's bodies alone, without the chain.
    static std::uint64_t of(const engine::Scene& scene);

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace autopilot
