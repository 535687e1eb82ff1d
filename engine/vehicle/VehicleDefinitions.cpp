#include "engine/vehicle/VehicleDefinitions.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace engine {

namespace {

using nlohmann::json;

std::vector<WheelDefinition> axles(const std::vector<float>& zs, float halfTrack, float y, float radius, int steeredAxles,
                                   bool rearDrive) {
    std::vector<WheelDefinition> wheels;
    for (std::size_t i = 0; i < zs.size(); ++i) {
        const bool front = static_cast<int>(i) < steeredAxles;
        for (float side : {-1.0f, 1.0f}) {
            WheelDefinition w;
            w.position = {side * halfTrack, y, zs[i]};
            w.radius = radius;
            w.steer = front;
            w.drive = rearDrive ? !front : true;
            w.handbrake = !front;
            wheels.push_back(w);
        }
    }
    return wheels;
}

VehicleDefinition truck() {
    VehicleDefinition d;
    d.name = "truck";
    d.mass = 4000.0f;
    d.centerOfMass = {0.0f, -0.5f, 0.0f};
    d.chassisSize = {2.4f, 1.6f, 6.5f};
    d.wheels = axles({2.2f, -2.2f}, 1.05f, -0.5f, 0.55f, 1, true);
    d.suspensionRestLength = 0.4f;
    d.engineTorque = 14000.0f;
    d.brakeTorque = 30000.0f;
    d.handbrakeTorque = 30000.0f;
    d.maxSteerAngle = 32.0f;
    d.maxSpeed = 25.0f;
    return d;
}

VehicleDefinition trailer() {
    VehicleDefinition d;
    d.name = "trailer";
    d.mass = 3000.0f;
    d.centerOfMass = {0.0f, -0.6f, -1.0f};
    d.chassisSize = {2.5f, 2.6f, 9.0f};
    d.wheels = axles({-2.8f, -3.9f}, 1.05f, -1.0f, 0.55f, 0, true);
    for (WheelDefinition& w : d.wheels) w.drive = false;
    d.engineTorque = 0.0f;
    d.brakeTorque = 20000.0f;
    d.maxSteerAngle = 0.0f;
    d.hitchPoint = {0.0f, -0.9f, 4.2f};
    return d;
}

VehicleDefinition trailerTruck() {
    VehicleDefinition d = truck();
    d.name = "trailerTruck";
    d.mass = 5000.0f;
    d.chassisSize = {2.4f, 1.8f, 6.0f};
    d.wheels = axles({2.0f, -1.4f, -2.5f}, 1.05f, -0.5f, 0.55f, 1, true);
    d.engineTorque = 24000.0f;
    d.brakeTorque = 40000.0f;
    d.hitchPoint = {0.0f, 0.2f, -1.9f};
    d.trailer = std::make_shared<const VehicleDefinition>(::engine::trailer());
    return d;
}

VehicleDefinition tankTruck() {
    VehicleDefinition d = truck();
    d.name = "tankTruck";
    d.mass = 7000.0f;
    d.chassisSize = {2.5f, 2.4f, 8.0f};
    d.centerOfMass = {0.0f, -0.3f, 0.0f};
    d.wheels = axles({3.0f, -2.0f, -3.2f}, 1.05f, -0.9f, 0.55f, 1, true);
    d.engineTorque = 26000.0f;
    d.brakeTorque = 50000.0f;
    d.maxSpeed = 22.0f;
    return d;
}

VehicleDefinition jeep() {
    VehicleDefinition d;
    d.name = "jeep";
    d.mass = 1400.0f;
    d.centerOfMass = {0.0f, -0.35f, 0.0f};
    d.chassisSize = {1.8f, 1.0f, 4.0f};
    d.wheels = axles({1.3f, -1.3f}, 0.8f, -0.35f, 0.4f, 1, false);
    d.engineTorque = 3600.0f;
    d.brakeTorque = 7000.0f;
    d.handbrakeTorque = 6000.0f;
    d.maxSteerAngle = 35.0f;
    d.maxSpeed = 32.0f;
    return d;
}

VehicleDefinition hummer() {
    VehicleDefinition d = jeep();
    d.name = "hummer";
    d.mass = 2600.0f;
    d.chassisSize = {2.2f, 1.3f, 4.8f};
    d.wheels = axles({1.6f, -1.6f}, 0.95f, -0.45f, 0.45f, 1, false);
    d.engineTorque = 6500.0f;
    d.brakeTorque = 13000.0f;
    d.handbrakeTorque = 11000.0f;
    return d;
}

VehicleDefinition tank() {
    VehicleDefinition d;
    d.name = "tank";
    d.kind = VehicleKind::Tracked;
    d.mass = 9000.0f;
    d.centerOfMass = {0.0f, -0.5f, 0.0f};
    d.chassisSize = {3.2f, 1.6f, 6.5f};
    d.wheels = axles({2.4f, 1.2f, 0.0f, -1.2f, -2.4f}, 1.35f, -0.6f, 0.45f, 0, false);
    d.suspensionStiffness = 40.0f;
    d.frictionSlip = 1.4f;
    d.engineTorque = 30000.0f;
    d.brakeTorque = 60000.0f;
    d.handbrakeTorque = 60000.0f;
    d.maxSteerAngle = 0.0f;
    d.maxSpeed = 14.0f;
    d.angularDrag = 1.5f;
    d.turnTorque = 60000.0f;
    return d;
}

VehicleDefinition jetSki() {
    VehicleDefinition d;
    d.name = "jetSki";
    d.kind = VehicleKind::Water;
    d.mass = 350.0f;
    d.centerOfMass = {0.0f, -0.2f, 0.0f};
    d.chassisSize = {1.1f, 0.8f, 3.0f};
    d.thrust = 3500.0f;
    d.turnTorque = 1800.0f;
    d.floatDepth = 0.35f;
    d.maxSpeed = 20.0f;
    d.drag = 0.3f;
    d.angularDrag = 2.0f;
    return d;
}

const std::map<std::string, VehicleDefinition, std::less<>>& builtIns() {
    static const std::map<std::string, VehicleDefinition, std::less<>> all = [] {
        std::map<std::string, VehicleDefinition, std::less<>> m;
        for (VehicleDefinition d : {truck(), trailerTruck(), trailer(), tankTruck(), jeep(), hummer(), tank(), jetSki()})
            m.emplace(d.name, d);
        return m;
    }();
    return all;
}

const char* kindName(VehicleKind k) {
    switch (k) {
    case VehicleKind::Tracked: return "tracked";
    case VehicleKind::Water: return "water";
    case VehicleKind::Wheeled: break;
    }
    return "wheeled";
}

json vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

// Reads the keys that are present, naming the first one that has the wrong type.
class Reader {
public:
    Reader(const json& j, std::string& error, std::string where) : j_(j), error_(error), where_(std::move(where)) {}

    bool ok() const { return error_.empty(); }

    void number(const char* key, float& out) {
        if (!has(key)) return;
        if (!j_[key].is_number()) return fail(key, "a number");
        out = j_[key].get<float>();
    }
    void flag(const char* key, bool& out) {
        if (!has(key)) return;
        if (!j_[key].is_boolean()) return fail(key, "true or false");
        out = j_[key].get<bool>();
    }
    void text(const char* key, std::string& out) {
        if (!has(key)) return;
        if (!j_[key].is_string()) return fail(key, "a string");
        out = j_[key].get<std::string>();
    }
    void vector(const char* key, glm::vec3& out) {
        if (!has(key)) return;
        const json& v = j_[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return fail(key, "an array of 3 numbers");
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    void fail(const char* key, const char* expected) {
        if (error_.empty()) error_ = "vehicle definition: '" + where_ + key + "' must be " + expected;
    }
    bool has(const char* key) const { return ok() && j_.contains(key); }
    const json& at(const char* key) const { return j_[key]; }

private:
    const json& j_;
    std::string& error_;
    std::string where_;
};

}  // namespace

const VehicleDefinition* VehicleDefinitions::find(std::string_view name) {
    const auto& all = builtIns();
    auto it = all.find(name);
    return it == all.end() ? nullptr : &it->second;
}

std::vector<std::string> VehicleDefinitions::names() {
    std::vector<std::string> out;
    for (const auto& [name, d] : builtIns()) out.push_back(name);
    return out;
}

json VehicleDefinitions::toJson(const VehicleDefinition& d) {
    json wheels = json::array();
    for (const WheelDefinition& w : d.wheels)
        wheels.push_back({{"position", vec(w.position)}, {"radius", w.radius}, {"steer", w.steer}, {"drive", w.drive},
                          {"handbrake", w.handbrake}});
    json j = {{"name", d.name},
              {"kind", kindName(d.kind)},
              {"mass", d.mass},
              {"centerOfMass", vec(d.centerOfMass)},
              {"chassisSize", vec(d.chassisSize)},
              {"chassisCenter", vec(d.chassisCenter)},
              {"wheels", wheels},
              {"suspensionStiffness", d.suspensionStiffness},
              {"suspensionDamping", d.suspensionDamping},
              {"suspensionCompression", d.suspensionCompression},
              {"suspensionRestLength", d.suspensionRestLength},
              {"maxSuspensionTravel", d.maxSuspensionTravel},
              {"frictionSlip", d.frictionSlip},
              {"rollInfluence", d.rollInfluence},
              {"engineTorque", d.engineTorque},
              {"brakeTorque", d.brakeTorque},
              {"handbrakeTorque", d.handbrakeTorque},
              {"maxSteerAngle", d.maxSteerAngle},
              {"maxSpeed", d.maxSpeed},
              {"drag", d.drag},
              {"angularDrag", d.angularDrag},
              {"thrust", d.thrust},
              {"turnTorque", d.turnTorque},
              {"floatDepth", d.floatDepth},
              {"hitchPoint", vec(d.hitchPoint)}};
    if (d.trailer) j["trailer"] = toJson(*d.trailer);
    return j;
}

std::optional<VehicleDefinition> VehicleDefinitions::fromJson(const json& j, std::string& error) {
    error.clear();
    if (!j.is_object()) {
        error = "vehicle definition: expected a JSON object";
        return std::nullopt;
    }
    VehicleDefinition d;
    Reader r(j, error, "");
    r.text("name", d.name);
    if (r.has("kind")) {
        const json& k = r.at("kind");
        if (k == "wheeled") d.kind = VehicleKind::Wheeled;
        else if (k == "tracked") d.kind = VehicleKind::Tracked;
        else if (k == "water") d.kind = VehicleKind::Water;
        else r.fail("kind", "\"wheeled\", \"tracked\" or \"water\"");
    }
    r.number("mass", d.mass);
    r.vector("centerOfMass", d.centerOfMass);
    r.vector("chassisSize", d.chassisSize);
    r.vector("chassisCenter", d.chassisCenter);
    for (auto [key, field] : {std::pair{"suspensionStiffness", &d.suspensionStiffness},
                              {"suspensionDamping", &d.suspensionDamping},
                              {"suspensionCompression", &d.suspensionCompression},
                              {"suspensionRestLength", &d.suspensionRestLength},
                              {"maxSuspensionTravel", &d.maxSuspensionTravel},
                              {"frictionSlip", &d.frictionSlip},
                              {"rollInfluence", &d.rollInfluence},
                              {"engineTorque", &d.engineTorque},
                              {"brakeTorque", &d.brakeTorque},
                              {"handbrakeTorque", &d.handbrakeTorque},
                              {"maxSteerAngle", &d.maxSteerAngle},
                              {"maxSpeed", &d.maxSpeed},
                              {"drag", &d.drag},
                              {"angularDrag", &d.angularDrag},
                              {"thrust", &d.thrust},
                              {"turnTorque", &d.turnTorque},
                              {"floatDepth", &d.floatDepth}})
        r.number(key, *field);
    r.vector("hitchPoint", d.hitchPoint);
    if (r.has("wheels")) {
        if (!r.at("wheels").is_array()) {
            r.fail("wheels", "an array");
        } else {
            for (std::size_t i = 0; i < r.at("wheels").size() && r.ok(); ++i) {
                const json& wj = r.at("wheels")[i];
                if (!wj.is_object()) {
                    error = "vehicle definition: 'wheels[" + std::to_string(i) + "]' must be an object";
                    break;
                }
                WheelDefinition w;
                Reader wr(wj, error, "wheels[" + std::to_string(i) + "].");
                wr.vector("position", w.position);
                wr.number("radius", w.radius);
                wr.flag("steer", w.steer);
                wr.flag("drive", w.drive);
                wr.flag("handbrake", w.handbrake);
                d.wheels.push_back(w);
            }
        }
    }
    if (r.has("trailer")) {
        std::string inner;
        auto t = fromJson(r.at("trailer"), inner);
        if (!t) error = "trailer: " + inner;
        else d.trailer = std::make_shared<const VehicleDefinition>(std::move(*t));
    }
    if (!error.empty()) return std::nullopt;
    if (d.mass <= 0.0f) {
        error = "vehicle definition: 'mass' must be positive";
        return std::nullopt;
    }
    return d;
}

std::optional<VehicleDefinition> VehicleDefinitions::loadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read vehicle definition " + file.string();
        return std::nullopt;
    }
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = file.string() + ": not valid JSON";
        return std::nullopt;
    }
    auto d = fromJson(j, error);
    if (!d) error = file.string() + ": " + error;
    return d;
}

}  // namespace engine
