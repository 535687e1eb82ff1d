#pragma once

#include "engine/render/GpuMesh.h"
#include "engine/render/PrimitiveGeometry.h"

#include <array>
#include <vector>

namespace engine {

class Material;
class SceneSnapshot;

// One mesh of the frame as every view draws it: its instance record, the sphere that holds it and
// what its batch and program depend on.
struct Surface {
    InstanceData instance;
    glm::vec3 centre;
    float radius;
    const Material* material;  // its main texture is the batch's
    PrimitiveMesh mesh;
    bool lit;  // "Standard"; anything else shows its colour as it is
    bool textured;
    bool container;   // "_Corrugation" without a main texture: the generated container walls
    bool mirrored;    // a transform that turns the mesh inside out
    bool seeThrough;  // colour alpha below 1: blended, drawn after the opaque ones
    bool castsShadow;
    bool water;  // "Water": waves, the sky's reflection, drawn see-through
};

// The frame's surfaces, made once from the snapshot and shared by every view (the main cameras
// and the minimaps), so normal matrices and material lookups are not redone per view.
class SurfaceList {
public:
    // Per mesh, the radius about its origin that holds every vertex (boundingRadius).
    explicit SurfaceList(const std::array<float, kPrimitiveMeshCount>& meshRadius)
        : meshRadius_(meshRadius) {}

    // A draw without a material takes `fallback`; one whose transform collapses an axis is left out.
    void build(const SceneSnapshot& snapshot, const Material& fallback);
    const std::vector<Surface>& surfaces() const { return surfaces_; }

private:
    std::array<float, kPrimitiveMeshCount> meshRadius_;
    std::vector<Surface> surfaces_;
};

}  // namespace engine
