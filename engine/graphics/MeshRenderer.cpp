/*
 * Answers what a renderer draws and with what: parts() gives the shapes, and the material index of
 * each goes through materialFor() to a handle. describe() ties the private fields to scene names,
 * the mesh being spelled as in primitiveMeshName().
 */
#include "engine/graphics/MeshRenderer.h"

namespace engine {

const char* primitiveMeshName(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cube:
            return "Cube";
        case PrimitiveMesh::Sphere:
            return "Sphere";
        case PrimitiveMesh::Cylinder:
            return "Cylinder";
        case PrimitiveMesh::Capsule:
            return "Capsule";
        case PrimitiveMesh::Plane:
            return "Plane";
        case PrimitiveMesh::Quad:
            return "Quad";
        case PrimitiveMesh::Hull:
            return "Hull";
        case PrimitiveMesh::Blade:
            return "Blade";
        case PrimitiveMesh::Taper:
            return "Taper";
    }
    // Reached by a value outside the enum. The switch has no default, so a compiler can warn when
    // a new shape lacks its case.
    return "Cube";
}

const EnumInfo& MeshRenderer::meshEnum() {
    // Built on the first call and shared afterwards. A new shape must join this list as well as
    // primitiveMeshName(), or the table has no entry for it.
    static const EnumInfo info = [] {
        EnumInfo e;
        for (PrimitiveMesh m : {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder,
                                PrimitiveMesh::Capsule, PrimitiveMesh::Plane, PrimitiveMesh::Quad,
                                PrimitiveMesh::Hull, PrimitiveMesh::Blade, PrimitiveMesh::Taper})
            e.values.emplace_back(primitiveMeshName(m), static_cast<int>(m));
        return e;
    }();
    return info;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.name("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh_, &meshEnum())
        .field("model", &MeshRenderer::model_)
        .field("materials", &MeshRenderer::materials_)
        .field("castShadows", &MeshRenderer::castShadows_);
}

MaterialRef MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? MaterialRef() : materials_.front();
}

void MeshRenderer::setSharedMaterial(MaterialRef material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

MaterialRef MeshRenderer::materialFor(int index) const {
    if (materials_.empty()) return {};
    // With two materials, index 1 gives the second, while -1 and 2 both give the first. The sign
    // is tested before the cast, which would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= materials_.size()) return materials_.front();
    return materials_[static_cast<std::size_t>(index)];
}

std::vector<ModelPart> MeshRenderer::parts() const {
    if (model_) return model_->parts;
    // The lone part keeps ModelPart's defaults: no offset or rotation, scale 1 and material 0.
    ModelPart single;
    single.mesh = mesh_;
    return {single};
}

}  // namespace engine
