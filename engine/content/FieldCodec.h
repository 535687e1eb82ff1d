#pragma once

#include "engine/core/ComponentType.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class TypeRegistry;

// How a reference written as text finds its target: scene files name objects by "/path" or "#id",
// the headless runner by its selectors. `component` is for names that denote a component directly
// (a component id); leave it empty when there are none.
struct ObjectResolver {
    std::function<SceneObject*(std::string_view name)> object;
    std::function<Component*(std::string_view name)> component;
};

// The numbers a field may hold (every part of a vector, every element of an array).
struct FieldLimit {
    double min;
    double max;
};

// A field, optionally one element of it, and members of the records inside it:
// weathers[0].skyGradient is {weathers, 0, {{skyGradient, -1}}}.
struct FieldPath {
    struct Member {
        const FieldInfo* field = nullptr;
        int index = -1;
    };
    const FieldInfo* field = nullptr;
    int index = -1;
    std::vector<Member> members;
};

// Reads and writes any component field as JSON, by its FieldInfo, in the scene-file notation
// (docs/content-format.md). Shared by the scene loader and the headless runner.
class FieldCodec {
public:
    // Fills the asset at fieldAddress from its JSON; false with a message when the value is wrong.
    using AssetDecoder =
        std::function<bool(const nlohmann::json& value, void* fieldAddress, std::string& error)>;
    using AssetEncoder = std::function<nlohmann::json(const void* fieldAddress)>;

    explicit FieldCodec(const TypeRegistry& types) : types_(types) {}

    void addAssetDecoder(std::string assetType, AssetDecoder decoder);
    void addAssetEncoder(std::string assetType, AssetEncoder encoder);
    bool hasAssetDecoder(std::string_view assetType) const {
        return decoders_.find(assetType) != decoders_.end();
    }

    // Refuses values of a field (declared by typeName or inherited from it) outside min..max, for
    // numbers a system behind the field cannot take. Throws std::invalid_argument for a field that
    // does not exist or holds no numbers.
    void addLimit(std::string_view typeName, std::string_view fieldName, double min, double max);
    const FieldLimit* limitOf(const FieldInfo& field) const;

    // References read as the target object's path (or null), enums by name, bindings as objects.
    nlohmann::json readField(Component& component, const FieldInfo& field) const;
    // One element of an array field; nullopt outside the array or for a field that is not one.
    std::optional<nlohmann::json> readElement(Component& component, const FieldInfo& field,
                                              std::size_t index) const;

    // False with a message such as `Body.mass: expected a number, found "heavy"`; the field keeps
    // its old value then (asset decoders excepted: they write as they go).
    bool writeField(Component& component, const FieldInfo& field, const nlohmann::json& value,
                    const ObjectResolver& resolver, std::string& error) const;
    bool writeElement(Component& component, const FieldInfo& field, std::size_t index,
                      const nlohmann::json& value, const ObjectResolver& resolver, std::string& error) const;

    // The value a path names (a whole array where its last step has no index), or nullopt when an
    // index is outside its array or a member is asked of something that is not one record.
    std::optional<nlohmann::json> readPath(Component& component, const FieldPath& path) const;
    bool writePath(Component& component, const FieldPath& path, const nlohmann::json& value,
                   const ObjectResolver& resolver, std::string& error) const;
    // Where a path leads: its last field and whether the whole of it (not one element) is meant;
    // nullptr as readPath's nullopt.
    static void* locate(Component& component, const FieldPath& path, const FieldInfo*& leaf, bool& whole);
    // "Type.field[0].member", for messages.
    static std::string pathText(const Component& component, const FieldPath& path);

    // The component "Type" (the first of that type) or "Type#K" (the K-th) on an object, or nullptr
    // with a message.
    Component* componentOn(const SceneObject& object, std::string_view typeAndIndex,
                           std::string& error) const;

    // Shared with the loader, which reads transforms and messages the same way.
    static bool decodeVec3(const nlohmann::json& value, glm::vec3& out, std::string& error);
    // Whether JSON text nests arrays and objects at most `limit` deep, checked before anything parses
    // it; when not, `offset` is where it went too deep.
    static bool nestingWithin(std::string_view text, int limit, std::size_t& offset);
    // A short rendering of a value for messages: `"heavy"`, `[1,2]`, `{...}`.
    static std::string describe(const nlohmann::json& value);
    // A name from a file, quoted for a message as describe() renders a string.
    static std::string quote(std::string_view name) { return describe(nlohmann::json(std::string(name))); }

private:
    const TypeRegistry& types_;
    std::map<std::string, AssetDecoder, std::less<>> decoders_;
    std::map<std::string, AssetEncoder, std::less<>> encoders_;
    std::map<const FieldInfo*, FieldLimit> limits_;
};

}  // namespace engine
