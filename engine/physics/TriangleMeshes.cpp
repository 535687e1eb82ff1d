/*
 * Turns vertex and index lists into a static Bullet mesh shape that owns its triangles, and
 * appends boxes to such lists.
 */
#include "engine/physics/TriangleMeshes.h"

#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace engine {

namespace {

// Bullet's mesh shape only points at its triangles; this keeps them alive with it.
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>();
};

// The storage base comes first, so the triangles exist before Bullet's constructor reads them and
// outlive its shape.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : MeshStorage{std::move(triangles)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

void boxTriangles(const glm::vec3& c, const glm::vec3& h, std::vector<glm::vec3>& v, std::vector<int>& i) {
    // Indices start after the vertices already there, so a second box in the same lists begins at
    // 8.
    const int base = static_cast<int>(v.size());
    // Each bit of k picks a side: 5 is +x, -y, +z.
    for (int k = 0; k < 8; ++k)
        v.push_back(c + glm::vec3(k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z));
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces)
        for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) i.push_back(base + k);
}

std::unique_ptr<btCollisionShape> makeTriangleMesh(const std::vector<glm::vec3>& v,
                                                   const std::vector<int>& idx, const glm::vec3& scale) {
    // Too few indices for one triangle give an empty shape.
    if (idx.size() < 3) return std::make_unique<btEmptyShape>();
    auto mesh = std::make_unique<btTriangleMesh>();
    // Leftover indices are ignored: 7 make two triangles. Each index must lie within v.
    for (std::size_t k = 0; k + 2 < idx.size(); k += 3)
        mesh->addTriangle(bullet::toBt(v[static_cast<std::size_t>(idx[k])] * scale),
                          bullet::toBt(v[static_cast<std::size_t>(idx[k + 1])] * scale),
                          bullet::toBt(v[static_cast<std::size_t>(idx[k + 2])] * scale));
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
