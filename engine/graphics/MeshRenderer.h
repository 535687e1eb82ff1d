#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Model.h"

#include <vector>

namespace engine {

// Draws a primitive, or a model made of primitives, with a list of materials (a model part picks
// its material by index; a part whose index is outside the list draws with the first material).
class MeshRenderer : public Component {
public:
    static void describe(TypeBuilder<MeshRenderer>& t);
    static const EnumInfo& meshEnum();

    PrimitiveMesh mesh() const { return mesh_; }
    void setMesh(PrimitiveMesh mesh) { mesh_ = mesh; }
    // When set, the model's parts are drawn instead of `mesh`.
    const ModelRef& model() const { return model_; }
    void setModel(ModelRef model) { model_ = std::move(model); }

    // A copy of the list: changing it changes nothing until it is given back.
    std::vector<MaterialRef> materials() const { return materials_; }
    void setMaterials(std::vector<MaterialRef> materials) { materials_ = std::move(materials); }
    std::size_t materialCount() const { return materials_.size(); }
    // The first material; setting it replaces the first slot (or fills an empty list).
    MaterialRef sharedMaterial() const;
    void setSharedMaterial(MaterialRef material);
    // The material a part with this index draws with; empty when the list is.
    MaterialRef materialFor(int index) const;

    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool on) { castShadows_ = on; }

    // What to draw: the model's parts, or one part for the plain primitive.
    std::vector<ModelPart> parts() const;

private:
    PrimitiveMesh mesh_ = PrimitiveMesh::Cube;
    ModelRef model_;
    std::vector<MaterialRef> materials_;
    bool castShadows_ = true;
};

}  // namespace engine
