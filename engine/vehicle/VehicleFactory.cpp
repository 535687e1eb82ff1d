#include "engine/vehicle/VehicleFactory.h"

#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"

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
    for (std::size_t i = 0; i < d.wheels.size(); ++i) {
        SceneObject& child = o.createChild("Wheel" + std::to_string(i));
        child.transform().setLocalPosition(d.wheels[i].position);
        auto& w = child.addComponent<WheelCollider>();
        w.radius = d.wheels[i].radius;
        w.suspensionRestLength = d.suspensionRestLength;
        w.suspensionStiffness = d.suspensionStiffness;
        w.suspensionDamping = d.suspensionDamping;
        w.frictionSlip = d.frictionSlip;
        w.steer = d.wheels[i].steer;
        w.drive = d.wheels[i].drive;
        w.handbrake = d.wheels[i].handbrake;
    }
    auto& controller = o.addComponent<VehicleController>();
    controller.definition = d.name;
    controller.setDefinition(d);
    return o;
}

}  // namespace

SceneObject& VehicleFactory::spawn(Scene& scene, const VehicleDefinition& d, std::string name, const glm::vec3& position,
                                   float headingDegrees, SceneObject* parent) {
    const glm::quat rotation = math::angleAxis(headingDegrees, {0, 1, 0});
    SceneObject& vehicle = build(scene, d, name, position, rotation, parent);
    if (d.trailer) {
        // The trailer's kingpin starts on the tractor's hitch.
        const glm::vec3 at = position + rotation * (d.hitchPoint - d.trailer->hitchPoint);
        SceneObject& trailer = build(scene, *d.trailer, name + " Trailer", at, rotation, parent);
        if (auto* c = vehicle.getComponent<VehicleController>()) c->trailer.reset(&trailer);
        trailer.setActive(true);
    }
    vehicle.setActive(true);
    return vehicle;
}

}  // namespace engine
