/*
 * Supplies printable names for kinds and C++ types, and the by-name look-ups over the metadata
 * that the builders fill in. Component types form a chain through base, searched from the most
 * derived type upwards, while a record has just its own fields. A failed look-up gives nullptr,
 * and a found entry is a pointer into the type's own vector, so it holds only while that vector is
 * unchanged.
 */
#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "?";
}

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vec2";
        case FieldKind::Vec3:
            return "vec3";
        case FieldKind::Vec4:
            return "vec4";
        case FieldKind::Color:
            return "color";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::ObjectRef:
            return "object";
        case FieldKind::ComponentRef:
            return "component";
        case FieldKind::Asset:
            return "asset";
        case FieldKind::Binding:
            return "binding";
        case FieldKind::Record:
            return "record";
    }
    return "?";
}

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the result with malloc, hence std::free as the deleter; on failure
    // the raw name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

const FieldInfo* RecordType::findField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const FieldInfo* ComponentType::findField(std::string_view fieldName) const {
    // The nearest declaration wins: if a type and its base both have "speed", the type's own is
    // returned.
    for (const ComponentType* t = this; t; t = t->base) {
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const OperationInfo* ComponentType::findOperation(std::string_view opName) const {
    // Matches on the name alone, so of two operations sharing a name in one type the first
    // declared is found, whatever its argument kind.
    for (const ComponentType* t = this; t; t = t->base) {
        for (const auto& op : t->operations)
            if (op.name == opName) return &op;
    }
    return nullptr;
}

bool ComponentType::isA(const ComponentType& other) const {
    // Comparing addresses is enough because typeOf keeps a single static ComponentType per class;
    // a copy of one would not match.
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
