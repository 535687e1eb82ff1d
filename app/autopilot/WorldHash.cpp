/*
 * Reduces the position and rotation of a scene's active rigid bodies to one 64-bit number, and
 * chains such numbers frame after frame so that two runs can be compared by their last value.
 */
#include "app/autopilot/WorldHash.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>

namespace autopilot {

namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// FNV-1a: xor the byte in first, then multiply. The result depends on byte order.
void fold(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * kFnvPrime;
}

}  // namespace

std::uint64_t WorldHash::of(const engine::Scene& scene) {
    std::uint64_t h = kFnvOffset;
    // Bodies are folded in visiting order, so the same bodies visited in another order give
    // another hash.
    scene.forEachObject([&h](engine::SceneObject& o) {
        if (!o.alive() || !o.activeInHierarchy() || !o.getComponent<engine::Rigidbody>()) return;
        const glm::vec3 p = o.transform().position();
        const glm::quat r = o.transform().rotation();
        const float values[] = {p.x, p.y, p.z, r.w, r.x, r.y, r.z};
        fold(h, values, sizeof values);
    });
    return h;
}

std::uint64_t WorldHash::add(const engine::Scene& scene) {
    const std::uint64_t frame = of(scene);
    fold(value_, &frame, sizeof frame);
    return value_;
}

}  // namespace autopilot
