/*
 * Turns the .json files of a content folder's vehicles/ into a map of vehicle definitions by name.
 * Each file is built as a short-lived Scene, and its objects are copied into Read records that
 * keep the trailer as a name, because the towed definition may sit in a file read later. Once
 * every file is in, load() looks those names up and gives each towing definition its own copy of
 * what it tows. The helpers report failure through their result and `error`, and the first failure
 * ends the load, so a caller gets all definitions or none.
 */
#include "engine/vehicle/VehicleDefinitions.h"

#include "engine/content/ContentFile.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/vehicle/VehicleData.h"
#include "engine/vehicle/VehicleTypes.h"
#include "engine/vehicle/WheelData.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string inQuotes(const std::string& s) {
    return FieldCodec::describe(nlohmann::json(s));
}

// The definition files, in name order so every run reads them alike.
bool definitionFiles(const fs::path& root, std::vector<std::string>& files, std::string& error) {
    const fs::path folder = root / VehicleDefinitions::kFolder;
    const std::string label = ContentFile::label(root, VehicleDefinitions::kFolder);
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    // Tested ahead of `ec`, since status() may set an error code for a missing path too; a missing
    // folder is a success with an empty list.
    if (status.type() == fs::file_type::not_found) return true;
    if (ec || !fs::is_directory(status)) {
        error = label + (ec ? ": cannot be read (" + ec.message() + ")" : ": is not a folder");
        return false;
    }
    // increment(ec) reports a failure in `ec` instead of throwing, which also ends the loop, so
    // `ec` has to be tested again afterwards. Subfolders are not entered.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json")
            files.push_back(std::string(VehicleDefinitions::kFolder) + "/" + it->path().filename().string());
    if (ec) {
        error = label + ": cannot be listed (" + ec.message() + ")";
        return false;
    }
    // Directory order is unspecified. With a name defined in both a.json and b.json, sorting makes
    // the message blame b.json on every run.
    std::sort(files.begin(), files.end());
    return true;
}

// The one component of type T on `what` (a definition, a wheel); any other is refused.
template <typename T>
const T* onlyComponent(const SceneObject& o, const char* what, const std::string& where, std::string& error) {
    const std::string wanted = typeOf<T>().name;
    const T* found = nullptr;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        const Component* c = o.component(i);
        const T* t = dynamic_cast<const T*>(c);
        // One test covers both refusals: a component of another type, and a second T after the
        // first. An object without components skips the loop and fails below instead.
        if (!t || found) {
            error = fmt::format("{}: {} does not belong in {} (it takes one {})", where, c->type().name, what,
                                wanted);
            return nullptr;
        }
        found = t;
    }
    if (!found) error = fmt::format("{}: {} needs a {} component", where, what, wanted);
    return found;
}

// A definition as read, its trailer still a name.
struct Read {
    VehicleDefinition definition;
    std::string trailer;
    std::string where;  // file and object, for messages
};

bool wheelOf(const SceneObject& o, const std::string& label, WheelDefinition& out, std::string& error) {
    const std::string where = label + ": " + o.path();
    const WheelData* data = onlyComponent<WheelData>(o, "a wheel", where, error);
    if (!data) return false;
    if (o.childCount() > 0) {
        error = where + ": a wheel of a vehicle definition has no children";
        return false;
    }
    out = *data;
    // Has to follow the whole-struct assignment, which would overwrite it: the mount is where the
    // wheel object sits relative to its vehicle object, not a field of the component.
    out.position = o.transform().localPosition();
    return true;
}

bool definitionOf(const SceneObject& o, const std::string& label, Read& out, std::string& error) {
    out.where = label + ": " + o.path();
    const VehicleData* data = onlyComponent<VehicleData>(o, "a vehicle definition", out.where, error);
    if (!data) return false;
    // Copies just the VehicleDefinition base of the component. The object's name is set
    // afterwards, so it replaces any name the component carried.
    out.definition = *data;
    out.definition.name = o.name();
    out.trailer = data->trailerDefinition;
    // Child order becomes wheel order, and VehicleFactory::addWheel indexes the same list. A
    // definition without children is accepted and simply has no wheels.
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        WheelDefinition wheel;
        if (!wheelOf(*o.child(i), label, wheel, error)) return false;
        out.definition.wheels.push_back(wheel);
    }
    return true;
}

// Adds the root objects of one file to `all`. On failure the entries added so far stay in the map;
// load() then drops the whole map.
bool readFile(const SceneLoader& loader, Engine& engine, const std::string& file,
              std::map<std::string, Read>& all, std::string& error) {
    Scene scene(engine, file, 0);
    if (!loader.build(scene, {0, file, file}, error)) return false;
    const std::string label = ContentFile::label(loader.contentRoot(), file);
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        Read read;
        if (!definitionOf(*scene.root(i), label, read, error)) return false;
        // `all` spans the files read so far and this one, so two roots with the same name in a
        // single file are refused as well.
        if (auto it = all.find(read.definition.name); it != all.end()) {
            error = read.where + ": vehicle definition " + inQuotes(read.definition.name) + " is also in " +
                    it->second.where;
            return false;
        }
        // The pair builds its key first, so the name is copied before `read` is moved from.
        all.emplace(read.definition.name, std::move(read));
    }
    return true;
}

}  // namespace

void VehicleDefinitions::addLimits(FieldCodec& codec) {
    // Every number of a definition, bounded so that no mix of them can make the simulation leave
    // finite values: no weightless body, no wheel without a size, no force that flings a body out
    // of the float range in a step. Lower bounds above 0 are the smallest sizes that still simulate.
    const auto bound = [&codec](const char* type, std::initializer_list<const char*> fields, double min,
                                double max) {
        for (const char* field : fields) codec.addLimit(type, field, min, max);
    };
    bound("VehicleData", {"mass"}, 1.0, 1e6);
    bound("VehicleData", {"chassisSize"}, 0.05, 1e3);
    // Points in the vehicle's own axes may lie on either side of its origin, so these are the
    // fields that may go below zero.
    bound("VehicleData", {"centerOfMass", "chassisCenter", "hitchPoint"}, -1e3, 1e3);
    bound("VehicleData", {"suspensionStiffness"}, 0.0, 1e3);
    bound("VehicleData", {"suspensionDamping", "suspensionCompression"}, 0.0, 100.0);
    bound("VehicleData", {"suspensionRestLength", "maxSuspensionTravel"}, 0.0, 10.0);
    bound("VehicleData", {"frictionSlip"}, 0.0, 100.0);
    bound("VehicleData", {"rollInfluence"}, 0.0, 1.0);
    bound("VehicleData", {"engineTorque", "brakeTorque", "handbrakeTorque"}, 0.0, 1e6);
    bound("VehicleData", {"maxSteerAngle"}, 0.0, 80.0);
    bound("VehicleData", {"maxSpeed"}, 0.0, 300.0);
    bound("VehicleData", {"drag", "angularDrag"}, 0.0, 100.0);
    bound("VehicleData", {"thrust"}, 0.0, 1e7);
    bound("VehicleData", {"turnTorque"}, 0.0, 1e8);
    bound("VehicleData", {"floatDepth"}, 0.01, 100.0);
    bound("WheelData", {"radius"}, 0.05, 10.0);
}

std::optional<VehicleDefinitions> VehicleDefinitions::load(const SceneLoader& loader, std::string& error) {
    std::vector<std::string> files;
    if (!definitionFiles(loader.contentRoot(), files, error)) return std::nullopt;
    // Hosts the temporary scenes and has to outlive them; each scene ends within readFile.
    Engine engine;
    std::map<std::string, Read> all;
    for (const std::string& file : files)
        if (!readFile(loader, engine, file, all, error)) return std::nullopt;
    VehicleDefinitions out;
    // Runs only after all files are read, so a trailer may be defined in any file, before or after
    // its tractor.
    for (auto& [name, read] : all) {
        if (!read.trailer.empty()) {
            auto towed = all.find(read.trailer);
            if (towed == all.end()) {
                error = read.where + ": VehicleData.trailerDefinition: no vehicle definition " +
                        inQuotes(read.trailer);
                return std::nullopt;
            }
            // One trailer a vehicle: the towed copy pulls nothing itself.
            VehicleDefinition trailer = towed->second.definition;
            // The towed entry may already have been given its own trailer by this loop, depending
            // on name order. If Z pulls B and B pulls C, B is handled first and holds C; the reset
            // strips C from Z's copy while B's own entry keeps it. A definition that names itself
            // gets one plain copy, not an ownership cycle.
            trailer.trailer.reset();
            read.definition.trailer = std::make_shared<const VehicleDefinition>(std::move(trailer));
        }
        out.byName_.emplace(name, read.definition);
    }
    return out;
}

VehicleDefinitions VehicleDefinitions::read(const std::filesystem::path& contentRoot) {
    TypeRegistry types;
    registerVehicleTypes(types);
    SceneLoader loader(types, contentRoot);
    // The limits go on the codec before load() builds any file through this loader; added later
    // they could not bound what was already read.
    addLimits(loader.codec());
    std::string error;
    std::optional<VehicleDefinitions> all = load(loader, error);
    if (!all) throw std::runtime_error(error);
    // Dereferencing the optional gives an lvalue, so without the move the whole map would be
    // copied.
    return std::move(*all);
}

// Null for an unknown name. The pointer leads into byName_, so it must not outlive the map;
// std::less<> lets the string_view be looked up without making a string.
const VehicleDefinition* VehicleDefinitions::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> VehicleDefinitions::names() const {
    std::vector<std::string> out;
    for (const auto& [name, d] : byName_) out.push_back(name);
    return out;
}

}  // namespace engine
