#pragma once

#include "engine/content/FieldCodec.h"
#include "engine/core/ComponentType.h"
#include "engine/core/ProcessValues.h"

#include <string>
#include <string_view>

namespace engine {
class Component;
class Engine;
class SceneObject;
}  // namespace engine

namespace runner {

// What a selector names: an object, a component, a component's field (optionally one element), or a
// process-wide value.
struct Target {
    engine::SceneObject* object = nullptr;
    engine::Component* component = nullptr;
    const engine::FieldInfo* field = nullptr;
    int index = -1;  // array element, or -1 for the whole field
    // Members of a record inside the field: weathers[0].skybox.
    std::vector<engine::FieldPath::Member> members;
    const engine::ProcessValues::Value* value = nullptr;
    std::string valueName;
    // A property of the object itself: position, localPosition, eulerAngles, localEulerAngles,
    // localScale, name, tag.
    std::string property;

    engine::FieldPath path() const;

    // The object this names: the object itself, a component's object, or the object a reference
    // field points at.
    engine::SceneObject* asObject() const;
    // The component this names, or the one a component-reference field points at.
    engine::Component* asComponent() const;
};

// Resolves the runner's selectors:
//   /A/B/C          the object at that path (surviving objects included)
//   TYPE, TYPE#K    the K-th component of that type whose object is active, in hierarchy order
//   TYPE@K          the same, inactive objects included
//   tag:NAME[#K]    the K-th active object carrying that tag
//   SEL.FIELD[I]    a field of a component (on an object: of its first component that has it);
//                   segments chain through reference fields
//   SEL.FIELD[I].M  a member of a record (of the I-th record of a list), members of members too
//   SEL.position    also localPosition, eulerAngles, localEulerAngles, localScale, name, tag:
//                   the object's own values, when no component has a field of that name
//   GameConstants.FIELD   a process-wide value
class Selector {
public:
    Selector(engine::Engine& engine, const engine::ProcessValues& values)
        : engine_(engine), values_(values) {}

    // False with a message when it names nothing.
    bool resolve(std::string_view text, Target& target, std::string& error) const;

    static nlohmann::json readProperty(const engine::SceneObject& object, std::string_view property);
    // False when the property cannot take that value.
    static bool writeProperty(engine::SceneObject& object, std::string_view property,
                              const nlohmann::json& value);
    static bool isProperty(std::string_view name);

private:
    bool resolveBase(std::string_view text, Target& target, std::string_view& rest, std::string& error) const;
    bool resolveField(std::string_view segment, Target& target, std::string& error) const;
    static bool inRecord(const Target& target);
    static bool resolveMember(std::string_view segment, Target& target, std::string& error);
    engine::Component* findComponent(std::string_view type, int k, bool includeInactive) const;

    engine::Engine& engine_;
    const engine::ProcessValues& values_;
};

}  // namespace runner
