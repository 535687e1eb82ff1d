#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// Lifecycle moments a type actually overrides; the scene keeps a dispatch list per moment so a
// frame visits only the components that do something in it. Trigger and contact reports skip the
// components (and the objects) that override neither of their hooks.
enum Hook : std::uint32_t {
    kHookStart = 1u << 0,
    kHookPhysicsStep = 1u << 1,
    kHookFrame = 1u << 2,
    kHookAfterFrame = 1u << 3,
    kHookGui = 1u << 4,
    kHookTrigger = 1u << 5,  // onTriggerEnter, onTriggerStay or onTriggerExit
    kHookContact = 1u << 6,  // onContactStart or onContactEnd
};
// The moments that have dispatch lists (and so a start).
constexpr std::uint32_t kFrameHooks = kHookStart | kHookPhysicsStep | kHookFrame | kHookAfterFrame | kHookGui;

// The fixed argument of an operation call, as a binding or the runner gives it.
using OpArg = std::variant<std::monostate, int, float, bool, std::string, Ref<SceneObject>>;
enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* argKindName(ArgKind kind);

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> invoke;
};

// What a field holds; arrays are std::vector of any of these.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Enum,
    ObjectRef,     // Ref<SceneObject>
    ComponentRef,  // Ref<T> of a component type
    Asset,         // a value type of another subsystem (material, sprite, texture, ...)
    Binding,       // a button or event binding
    Record,        // a plain struct with its own describe(RecordBuilder&): fields of any kind
};
const char* fieldKindName(FieldKind kind);
// "engine::SceneObject" rather than the compiler's mangled name.
std::string readableTypeName(const std::type_info& type);

struct EnumInfo {
    std::vector<std::pair<std::string, int>> values;
};

class ComponentType;
struct RecordType;

// Type-erased access to one field; `address` gives the member inside a component, the rest work on
// that address so the content loader and the runner can read and write every field kind.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isArray = false;
    const EnumInfo* enumInfo = nullptr;
    std::type_index valueType = typeid(void);       // element type for arrays
    std::function<const ComponentType*()> refType;  // ComponentRef: the target type
    std::string assetType;                          // Asset: its type name
    std::function<const RecordType*()> recordType;  // Record: its members
    // A component's field is found from the component; a record's member from the record.
    std::function<void*(Component&)> address;
    std::function<void*(void* record)> member;
    // Arrays
    std::function<std::size_t(void*)> arraySize;
    std::function<void(void*, std::size_t)> arrayResize;
    std::function<void*(void*, std::size_t)> arrayElement;
    // Refs: point an element at an object or component (nullptr clears)
    std::function<void(void* element, void* target)> setRef;
    std::function<void*(void* element)> getRef;  // alive target or nullptr
    // Enums of any integer size: values travel as int, stored in the enum's own type; a value
    // outside [enumMin, enumMax] does not fit it.
    std::function<int(const void* element)> readEnum;
    std::function<void(void* element, int value)> writeEnum;
    long long enumMin = 0, enumMax = 0;
};

// The members of a plain record type, so a std::vector<Record> is data like any other field.
struct RecordType {
    std::string name;
    std::type_index cppType = typeid(void);
    std::vector<FieldInfo> fields;  // `member` set, `address` empty
    // A record with the type's defaults, and copying one onto another: decoders fill a fresh record
    // and store it only when every member was good.
    std::function<std::shared_ptr<void>()> create;
    std::function<void(void* to, const void* from)> assign;

    const FieldInfo* findField(std::string_view fieldName) const;
};

class ComponentType {
public:
    std::string name;
    bool named = false;  // given by TypeBuilder::name; only named types can be registered
    std::type_index cppType = typeid(void);
    std::uint32_t hooks = 0;
    const ComponentType* base = nullptr;  // registered base, for fields and operations it declares
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* findField(std::string_view fieldName) const;
    const OperationInfo* findOperation(std::string_view opName) const;
    // True when this is `other` or derives from it through registered bases.
    bool isA(const ComponentType& other) const;
};

// Assets and other value types declare how they are stored in a field by specialising this.
template <typename T, typename = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<glm::vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldTraits<glm::vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<glm::vec4> {
    static constexpr FieldKind kind = FieldKind::Vec4;
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
};

template <typename T>
const ComponentType& typeOf();

namespace detail {

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <typename M>
void describeValue(FieldInfo& info);

// Arrays of any value kind; both component fields and record members are described this way.
template <typename M>
void describeMember(FieldInfo& info) {
    static_assert(!std::is_function_v<M>, "fields are data members");
    if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        static_assert(!std::is_same_v<E, bool>,
                      "std::vector<bool> has no element addresses; use std::vector<char>");
        info.isArray = true;
        info.arraySize = [](void* v) { return static_cast<M*>(v)->size(); };
        info.arrayResize = [](void* v, std::size_t n) { static_cast<M*>(v)->resize(n); };
        info.arrayElement = [](void* v, std::size_t i) -> void* { return &(*static_cast<M*>(v))[i]; };
        describeValue<E>(info);
    } else {
        describeValue<M>(info);
    }
}

template <typename A>
ArgKind argKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else
        return ArgKind::Object;
}

template <typename A>
auto argAs(const OpArg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
        if (auto* i = std::get_if<int>(&arg)) return *i;
        return 0;
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        if (auto* f = std::get_if<float>(&arg)) return *f;
        return 0.0f;
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        return false;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        if (auto* s = std::get_if<std::string>(&arg)) return D(*s);
        return D();
    } else if constexpr (std::is_same_v<D, SceneObject*>) {
        if (auto* r = std::get_if<Ref<SceneObject>>(&arg)) return r->get();
        return static_cast<SceneObject*>(nullptr);
    } else {
        static_assert(std::is_same_v<D, Ref<SceneObject>>,
                      "operations take int, float, bool, string or an object");
        if (auto* r = std::get_if<Ref<SceneObject>>(&arg)) return *r;
        return Ref<SceneObject>();
    }
}

}  // namespace detail

// The short declaration next to a component class:
//   static void describe(engine::TypeBuilder<Door>& t) {
//       t.name("Door").field("speed", &Door::speed).op("open", &Door::open);
//   }
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    TypeBuilder& name(std::string typeName) {
        type_.name = std::move(typeName);
        type_.named = !type_.name.empty();
        return *this;
    }

    // Fields and operations of a registered base class come along with it.
    template <typename Base>
    TypeBuilder& inherits() {
        static_assert(std::is_base_of_v<Base, T>);
        type_.base = &typeOf<Base>();
        return *this;
    }

    // The member may be declared in a base of T (a plain struct of values shared with other types).
    template <typename M, typename B>
    requires std::is_base_of_v<B, T> TypeBuilder& field(std::string fieldName, M B::*member,
                                                        const EnumInfo* enumInfo = nullptr) {
        FieldInfo info;
        info.name = std::move(fieldName);
        info.enumInfo = enumInfo;
        info.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        detail::describeMember<M>(info);
        type_.fields.push_back(std::move(info));
        return *this;
    }

    TypeBuilder& op(std::string opName, void (T::*fn)()) {
        type_.operations.push_back({std::move(opName), ArgKind::None,
                                    [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <typename A>
    TypeBuilder& op(std::string opName, void (T::*fn)(A)) {
        type_.operations.push_back(
            {std::move(opName), detail::argKindOf<A>(),
             [fn](Component& c, const OpArg& arg) { (static_cast<T&>(c).*fn)(detail::argAs<A>(arg)); }});
        return *this;
    }

private:
    ComponentType& type_;
};

template <typename R>
const RecordType& recordOf();

// The declaration next to a record type:
//   struct Shot {
//       float length = 2;
//       static void describe(engine::RecordBuilder<Shot>& r) { r.name("Shot").field("length", &Shot::length);
//       }
//   };
template <typename R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordType& type) : type_(type) {}

    RecordBuilder& name(std::string typeName) {
        type_.name = std::move(typeName);
        return *this;
    }

    template <typename M>
    RecordBuilder& field(std::string fieldName, M R::*member, const EnumInfo* enumInfo = nullptr) {
        FieldInfo info;
        info.name = std::move(fieldName);
        info.enumInfo = enumInfo;
        info.member = [member](void* record) -> void* { return &(static_cast<R*>(record)->*member); };
        detail::describeMember<M>(info);
        type_.fields.push_back(std::move(info));
        return *this;
    }

private:
    RecordType& type_;
};

template <typename R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
    R::describe(b);
};

template <typename R>
const RecordType& recordOf() {
    static_assert(std::is_default_constructible_v<R> && std::is_copy_assignable_v<R>,
                  "a record is a plain value: default-constructible and copyable");
    static const RecordType type = [] {
        RecordType t;
        t.name = readableTypeName(typeid(R));
        t.cppType = typeid(R);
        t.create = [] { return std::static_pointer_cast<void>(std::make_shared<R>()); };
        t.assign = [](void* to, const void* from) { *static_cast<R*>(to) = *static_cast<const R*>(from); };
        RecordBuilder<R> builder(t);
        R::describe(builder);
        return t;
    }();
    return type;
}

template <typename M>
void detail::describeValue(FieldInfo& info) {
    info.valueType = typeid(M);
    if constexpr (DescribedRecord<M>) {
        info.kind = FieldKind::Record;
        info.recordType = [] { return &recordOf<M>(); };
    } else if constexpr (std::is_same_v<M, Ref<SceneObject>>) {
        info.kind = FieldKind::ObjectRef;
        info.setRef = [](void* e, void* target) {
            static_cast<M*>(e)->reset(static_cast<SceneObject*>(target));
        };
        info.getRef = [](void* e) -> void* { return static_cast<M*>(e)->get(); };
    } else if constexpr (IsRef<M>::value) {
        using Target = typename IsRef<M>::Target;
        info.kind = FieldKind::ComponentRef;
        info.refType = [] { return &typeOf<Target>(); };
        // The loader hands a Component* of a checked type.
        info.setRef = [](void* e, void* target) {
            static_cast<M*>(e)->reset(target ? static_cast<Target*>(static_cast<Component*>(target))
                                             : nullptr);
        };
        info.getRef = [](void* e) -> void* {
            Target* t = static_cast<M*>(e)->get();
            return t ? static_cast<Component*>(t) : nullptr;
        };
    } else {
        if constexpr (std::is_enum_v<M>) {
            using Stored = std::underlying_type_t<M>;
            static_assert(!std::is_same_v<Stored, bool>, "an enum field needs an integer underlying type");
            info.readEnum = [](const void* e) {
                return static_cast<int>(static_cast<Stored>(*static_cast<const M*>(e)));
            };
            info.writeEnum = [](void* e, int v) {
                *static_cast<M*>(e) = static_cast<M>(static_cast<Stored>(v));
            };
            // Values travel as int, so the range is the part of int the stored type can hold.
            info.enumMin =
                std::max<long long>(std::numeric_limits<Stored>::min(), std::numeric_limits<int>::min());
            info.enumMax = static_cast<long long>(std::min<unsigned long long>(
                static_cast<unsigned long long>(std::numeric_limits<Stored>::max()),
                static_cast<unsigned long long>(std::numeric_limits<int>::max())));
        }
        info.kind = FieldTraits<M>::kind;
        if constexpr (FieldTraits<M>::kind == FieldKind::Asset) info.assetType = FieldTraits<M>::typeName();
    }
}

namespace detail {

template <typename T>
std::uint32_t hooksOf();

}  // namespace detail

// Type metadata of a component class, built once from T::describe when T has one.
template <typename T>
const ComponentType& typeOf() {
    // instantiate copies every component of a template; a type that cannot be copied would go missing.
    constexpr bool kInstanceType = !std::is_abstract_v<T> && !std::is_same_v<T, Component>;
    static_assert(
        !kInstanceType || std::is_copy_constructible_v<T>,
        "a component type must be copy-constructible (instantiate copies it); write a copy constructor "
        "that copies its settings and leaves out what it owns at run time");
    static const ComponentType type = [] {
        ComponentType t;
        t.cppType = typeid(T);
        t.name = readableTypeName(typeid(T));
        t.hooks = detail::hooksOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        if constexpr (kInstanceType) {
            t.clone = [](const Component& c) {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
            };
        }
        if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
            TypeBuilder<T> builder(t);
            T::describe(builder);
        }
        return t;
    }();
    return type;
}

}  // namespace engine
