/*
 * Turns the snapshot's draws into Surface records, settling material, normal matrix, bounding
 * sphere and flags in a single pass. Every build empties and refills the same vector, so
 * references into an earlier result no longer hold. Surfaces keep plain pointers to materials,
 * which must outlive their use.
 */
#include "engine/render/SurfaceList.h"

#include "engine/graphics/Material.h"
#include "engine/render/SceneSnapshot.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SurfaceList::build(const SceneSnapshot& snapshot, const Material& fallback) {
    surfaces_.clear();
    surfaces_.reserve(snapshot.draws.size());
    for (const SceneSnapshot::Draw& d : snapshot.draws) {
        const glm::mat3 linear(d.model);
        const float det = glm::determinant(linear);
        if (std::abs(det) < 1e-12f || !std::isfinite(det)) continue;  // a collapsed axis shows nothing
        // The inverse transpose keeps normals perpendicular under uneven scale; the determinant
        // check above makes the inverse possible.
        const glm::mat3 normal = glm::transpose(glm::inverse(linear));
        const Material& m = d.material ? *d.material : fallback;
        const Color& c = m.color();
        // The longest column is the largest axis scale: scales 1, 2 and 3 turn a radius of 0.5
        // into 1.5.
        const float stretch =
            std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        Surface s;
        s.instance = {d.model,
                      normal[0],
                      normal[1],
                      normal[2],
                      {c.r, c.g, c.b, c.a},
                      std::clamp(m.getFloat("_Glossiness", 0.0f), 0.0f, 1.0f)};
        s.centre = glm::vec3(d.model[3]);
        s.radius = meshRadius_[static_cast<std::size_t>(d.mesh)] * stretch;
        s.material = &m;
        s.mesh = d.mesh;
        s.lit = m.shader() == "Standard";
        s.container = !m.mainTexture() && m.getFloat("_Corrugation", 0.0f) > 0.5f;
        s.textured = static_cast<bool>(m.mainTexture()) || s.container;
        s.mirrored = det < 0.0f;
        s.water = m.shader() == "Water";
        s.seeThrough = c.a < 0.999f || s.water;
        // Water casts no shadow whatever its alpha.
        s.castsShadow = d.castShadows && !s.seeThrough;
        surfaces_.push_back(s);
    }
}

}  // namespace engine
