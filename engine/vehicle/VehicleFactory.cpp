/*
 * Assembles a vehicle, and its trailer if it has one, from a definition. Objects are created
 * inactive, given their body, chassis, wheels and controller, and switched on only when complete,
 * so the components start with their final values. The trailer is linked and activated before the
 * vehicle that pulls it.
 */
#include "engine/vehicle/VehicleFactory.h"

#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "engine/vehicle/WheelVisual.h"

namespace engine {

namespace {

SceneObject& build(Scene& scene, const VehicleDefinition& d, std::string name, const glm::vec3& position,
                   const glm::quat& rotation, SceneObject* parent) {
    SceneObject& o = scene.createObject(std::move(name), parent, false);
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    auto& body = o.addComponent<Rigidbody>();
    body.mass = d.mass;
    body.centerOfMass = d.centerOfMass;
    auto& chassis = o.addComponent<BoxCollider>();
    chassis.size = d.chassisSize;
    chassis.center = d.chassisCenter;
    // The wheels must exist before activation, because a controller that finds no WheelCollider
    // children makes its own.
    for (std::size_t i = 0; i < d.wheels.size(); ++i) VehicleFactory::addWheel(o, d, i, nullptr);
    auto& controller = o.addComponent<VehicleController>();
    controller.definition = d.name;
    // The controller uses this definition ahead of a lookup by name, so one built or altered in
    // code works too.
    controller.setDefinition(d);
    return o;
}

}  // namespace

WheelCollider& VehicleFactory::addWheel(SceneObject& vehicle, const VehicleDefinition& d, std::size_t index,
                                        const SceneObject* look) {
    // at() throws std::out_of_range for a bad index, before any child has been created.
    const WheelDefinition& wd = d.wheels.at(index);
    SceneObject& child = vehicle.createChild("Wheel" + std::to_string(index));
    child.transform().setLocalPosition(wd.position);
    auto& w = child.addComponent<WheelCollider>();
    w.radius = wd.radius;
    w.suspensionRestLength = d.suspensionRestLength;
    w.suspensionStiffness = d.suspensionStiffness;
    w.suspensionDamping = d.suspensionDamping;
    w.frictionSlip = d.frictionSlip;
    w.steer = wd.steer;
    w.drive = wd.drive;
    w.handbrake = wd.handbrake;
    WheelVisual::attach(w, look);
    return w;
}

SceneObject& VehicleFactory::spawn(Scene& scene, const VehicleDefinition& d, const std::string& name,
                                   const glm::vec3& position, float headingDegrees, SceneObject* parent) {
    const glm::quat rotation = math::angleAxis(headingDegrees, {0, 1, 0});
    SceneObject& vehicle = build(scene, d, name, position, rotation, parent);
    // The offset is turned with the heading. At heading 0 and position (0, 0, 0), a hitch at z -2
    // and a kingpin at z 4 put the trailer at z -6, so its kingpin lands on -6 + 4 = -2.
    if (d.trailer) {
        // The trailer's kingpin starts on the tractor's hitch.
        const glm::vec3 at = position + rotation * (d.hitchPoint - d.trailer->hitchPoint);
        // build() does not look at a definition's trailer, so a trailer never brings a further
        // one.
        SceneObject& trailer = build(scene, *d.trailer, name + " Trailer", at, rotation, parent);
        if (auto* c = vehicle.getComponent<VehicleController>()) c->trailer.reset(&trailer);
        trailer.setActive(true);
    }
    vehicle.setActive(true);
    return vehicle;
}

}  // namespace engine
