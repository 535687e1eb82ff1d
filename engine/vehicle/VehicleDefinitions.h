#pragma once

#include "engine/vehicle/VehicleDefinition.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FieldCodec;
class SceneLoader;

// The vehicle definitions of a content folder: every vehicles/*.json, each a scene file whose root
// objects are definitions (a VehicleData component, WheelData children; docs/physics.md). The
// session provides them as an engine service, where a VehicleController finds its `definition`.
class VehicleDefinitions {
public:
    static constexpr const char* kFolder = "vehicles";

    // Bounds the definition fields that reach Bullet as the physics limits bound the same values
    // on bodies and wheels.
    static void addLimits(FieldCodec& codec);

    // Reads every definition file through the loader, with the checks and messages of scene files;
    // a content folder without vehicles/ has none. nullopt and one line naming file, object and
    // field when a file is refused.
    static std::optional<VehicleDefinitions> load(const SceneLoader& loader, std::string& error);
    // The same through a loader of the vehicle kit's types alone, for tests and tools; throws
    // std::runtime_error with the message.
    static VehicleDefinitions read(const std::filesystem::path& contentRoot);

    const VehicleDefinition* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, VehicleDefinition, std::less<>> byName_;
};

}  // namespace engine
