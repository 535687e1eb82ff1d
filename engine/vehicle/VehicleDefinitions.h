#pragma once

#include "engine/vehicle/VehicleDefinition.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The built-in vehicles (truck, trailerTruck, trailer, tankTruck, jeep, hummer, tank, jetSki) and
// their JSON form. JSON keys are the member names; missing keys keep the defaults.
class VehicleDefinitions {
public:
    static const VehicleDefinition* find(std::string_view name);
    static std::vector<std::string> names();

    // nullopt and a message naming the key on bad input.
    static std::optional<VehicleDefinition> fromJson(const nlohmann::json& json, std::string& error);
    static nlohmann::json toJson(const VehicleDefinition& definition);
    static std::optional<VehicleDefinition> loadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
