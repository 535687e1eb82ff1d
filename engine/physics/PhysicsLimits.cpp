/*
 * Keeps the allowed range of the physics fields in one table and hands each row to a FieldCodec.
 * install() holds no state of its own, so a new limit is just one more row.
 */
#include "engine/physics/PhysicsLimits.h"

#include "engine/content/FieldCodec.h"

namespace engine {

namespace {

struct PhysicsLimit {
    const char* type;
    const char* field;
    double min;
    double max;
};

// Positions and offsets may be negative, so their range runs both ways from zero; masses, sizes
// and damping start at 0. Rigidbody rows use the field names given in Rigidbody::describe.
constexpr PhysicsLimit kPhysicsLimits[] = {
    {"Rigidbody", "mass", 0.0, 1e6},
    {"Rigidbody", "drag", 0.0, 1e4},
    {"Rigidbody", "angularDrag", 0.0, 1e4},
    {"Rigidbody", "centerOfMass", -1e4, 1e4},
    {"BoxCollider", "center", -1e4, 1e4},  // declared by Collider: one limit for every collider
    {"BoxCollider", "size", 0.0, 1e4},
    {"SphereCollider", "radius", 0.0, 1e4},
    {"CapsuleCollider", "radius", 0.0, 1e4},
    {"CapsuleCollider", "height", 0.0, 1e4},
    {"MeshCollider", "size", 0.0, 1e4},
    {"MeshCollider", "vertices", -1e4, 1e4},
    {"WheelCollider", "radius", 0.0, 100.0},
    {"WheelCollider", "suspensionRestLength", 0.0, 100.0},
    {"WheelCollider", "suspensionStiffness", 0.0, 1e6},
    {"WheelCollider", "suspensionDamping", 0.0, 1e6},
    {"WheelCollider", "frictionSlip", 0.0, 1e4},
};

}  // namespace

void PhysicsLimits::install(FieldCodec& codec) {
    for (const PhysicsLimit& limit : kPhysicsLimits)
        codec.addLimit(limit.type, limit.field, limit.min, limit.max);
}

}  // namespace engine
