/*
 * Moves values between JSON and the fields of components, with FieldInfo telling the kind and
 * address of a field. Writing has two steps: ValueDecoder turns the JSON into a Value while
 * checking kind, range and references, then commit stores it at the address. Both report through
 * one shared Problem, whose place text grows as decoding goes deeper, and the public write methods
 * put the component and field names in front. Reading runs through readValue and readWhole, which
 * call each other for records. Asset decoders and encoders are found by asset type name, limits by
 * the address of the FieldInfo.
 */
#include "engine/content/FieldCodec.h"

#include "engine/core/Binding.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// A value decoded and checked before anything is stored. Enums travel as int, assets as their JSON
// (their decoder writes them in place).
// Records arrive whole, decoded into a fresh record of their type.
using Value = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, Color,
                           SceneObject*, Component*, Binding, const json*, std::shared_ptr<void>>;
using Decoders = std::map<std::string, FieldCodec::AssetDecoder, std::less<>>;

// Where inside the value a problem sits ("[2].arg") and what it is.
struct Problem {
    // Extended on the way down and put back after success, so the next element or member starts
    // from the right prefix. After a failure it is left alone and therefore names the deepest
    // place reached.
    std::string where;
    std::string what;
};

// A field declared with Component itself accepts a component of any type, so the type checks and
// the search by expected type are skipped for it.
bool isGeneric(const ComponentType& type) {
    return type.cppType == typeid(Component);
}

bool toInt(const json& v, int& out, std::string& what) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    // Has to come before the signed branch, because is_number_integer is also true for unsigned
    // values. Read as a signed 64-bit number, 18446744073709551615 would turn into -1 and pass the
    // range test; here it is compared unsigned with 2147483647 and refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMax)) {
            what = FieldCodec::describe(v) + " is out of range for a 32-bit int";
            return false;
        }
        out = static_cast<int>(u);
        return true;
    }
    // Takes the negative integers. A number written with a fraction, such as 1.0, is a float to
    // the JSON library and falls through to the error.
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < kMin || i > kMax) {
            what = FieldCodec::describe(v) + " is out of range for a 32-bit int";
            return false;
        }
        out = static_cast<int>(i);
        return true;
    }
    what = "expected an int, found " + FieldCodec::describe(v);
    return false;
}

// Integers are accepted as well, so 3 and 3.0 give the same float.
bool toFloat(const json& v, float& out, std::string& what) {
    if (!v.is_number()) {
        what = "expected a number, found " + FieldCodec::describe(v);
        return false;
    }
    const double d = v.get<double>();
    // A double beyond the float range does not convert safely.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
        what = FieldCodec::describe(v) + " is out of range for a float";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// A bad part replaces toFloat's message with one about the whole value: [1, "a", 3] is reported as
// the expected shape against the full array. The parts before the bad one are already in `out` by
// then, which is why vec passes a local.
bool toFloats(const json& v, float* out, std::size_t n, const char* shape, std::string& what) {
    bool ok = v.is_array() && v.size() == n;
    for (std::size_t i = 0; ok && i < n; ++i) ok = toFloat(v[i], out[i], what);
    if (!ok) what = std::string("expected ") + shape + ", found " + FieldCodec::describe(v);
    return ok;
}

bool toColor(const json& v, Color& out, std::string& what) {
    const std::string shape =
        "expected [r, g, b], [r, g, b, a] or \"#RRGGBB\", found " + FieldCodec::describe(v);
    if (v.is_string()) {
        if (Color::fromHex(v.get_ref<const std::string&>(), out)) return true;
        what = shape;
        return false;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        what = shape;
        return false;
    }
    // Starting from ones makes a missing alpha opaque: [1, 0, 0] becomes 1, 0, 0, 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!toFloat(v[i], channels[i], what)) {
            what = shape;
            return false;
        }
        // Both ends are allowed. This failure has its own message, because the shape is right and
        // only the size of a component is wrong.
        if (channels[i] < 0.0f || channels[i] > 1.0f) {
            what = "colour components are in 0..1, found " + FieldCodec::describe(v);
            return false;
        }
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Names at most twelve values, so a large enum does not flood an error message.
std::string enumNames(const EnumInfo& info) {
    constexpr std::size_t kShown = 12;
    std::string names;
    for (std::size_t i = 0; i < info.values.size() && i < kShown; ++i)
        names += (i ? ", " : "") + info.values[i].first;
    if (info.values.size() > kShown) names += ", ...";
    return names;
}

// Accepts a name, matched exactly, or an integer. With an EnumInfo the integer must be one of the
// listed values; without one any 32-bit int passes here, and decode still holds it to
// enumMin..enumMax.
bool toEnum(const json& v, const EnumInfo* info, int& out, std::string& what) {
    if (v.is_string()) {
        const auto& name = v.get_ref<const std::string&>();
        if (info) {
            for (const auto& [n, value] : info->values) {
                if (n == name) {
                    out = value;
                    return true;
                }
            }
            what = "unknown name " + FieldCodec::describe(v) + " (one of " + enumNames(*info) + ")";
        } else {
            what = "this enum has no names; give its number, found " + FieldCodec::describe(v);
        }
        return false;
    }
    if (!v.is_number_integer()) {
        what = "expected an enum name or number, found " + FieldCodec::describe(v);
        return false;
    }
    if (!toInt(v, out, what)) return false;
    if (!info) return true;
    for (const auto& entry : info->values)
        if (entry.second == out) return true;
    what = std::to_string(out) + " is not a value of this enum (" + enumNames(*info) + ")";
    return false;
}

// "Type" or "Type#K": the K-th component of that type on an object.
bool parseComponentName(std::string_view s, std::string_view& type, std::size_t& k) {
    // "Light#2" gives the type "Light" and k = 2, plain "Light" gives k = 0, and both "Light#" and
    // "#1" are refused. K counts from zero, so "Light#0" means the same as "Light". The type is a
    // view into `s` and lives no longer than that text.
    type = s;
    k = 0;
    const auto hash = s.rfind('#');
    if (hash != std::string_view::npos) {
        type = s.substr(0, hash);
        const std::string_view digits = s.substr(hash + 1);
        // Six digits keep k at 999999 or less, so the multiplication below cannot overflow.
        if (digits.empty() || digits.size() > 6) return false;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            k = k * 10 + static_cast<std::size_t>(c - '0');
        }
    }
    return !type.empty();
}

Component* nthComponent(const SceneObject& o, const ComponentType& type, std::size_t k) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        // The order of the tests matters: k goes down only for a live component that matches. With
        // k = 2 the first two matches see 2 and 1, and the third sees 0 and is returned.
        if (c->alive() && c->type().isA(type) && k-- == 0) return c;
    }
    return nullptr;
}

// "Type" for the first of its type on its object, "Type#K" for a later one.
std::string componentName(const Component& c) {
    // The reverse of nthComponent, and it must keep the same filter: live components accepted by
    // isA, in the object's order. With one match before `c` the result is "Type#1", which
    // nthComponent resolves to `c` again. If one side counted differently, a written reference
    // would come back as another component.
    std::size_t k = 0;
    const SceneObject& o = c.object();
    for (std::size_t i = 0; i < o.componentCount() && o.component(i) != &c; ++i)
        if (o.component(i)->alive() && o.component(i)->type().isA(c.type())) ++k;
    return k ? c.type().name + "#" + std::to_string(k) : c.type().name;
}

// Refuses a misspelt key instead of ignoring it. Callers make sure first that `v` is an object.
bool onlyKeys(const json& v, std::initializer_list<std::string_view> keys, std::string& what) {
    for (const auto& item : v.items()) {
        bool known = false;
        for (std::string_view k : keys) known = known || item.key() == k;
        if (!known) {
            what = "unknown key " + FieldCodec::quote(item.key());
            return false;
        }
    }
    return true;
}

// Declared ahead because ValueDecoder::store needs it; it is defined below the readers.
bool commit(const FieldInfo& f, void* e, const Value& v, const Decoders& decoders, Problem& problem);

// Decodes one value of a field into a Value, checking kinds, ranges and references.
class ValueDecoder {
public:
    // Holds references to its arguments and a pointer to the limit, so a decoder must not outlive
    // the write call that creates it.
    ValueDecoder(const TypeRegistry& types, const FieldInfo& field, const ObjectResolver& resolver,
                 const Decoders& decoders, const FieldLimit* limit, Problem& problem)
        : types_(types),
          field_(field),
          resolver_(resolver),
          decoders_(decoders),
          hasDecoder_(decoders.find(field.assetType) != decoders.end()),
          limit_(limit),
          problem_(problem) {}

    // Decodes the whole field (every element of an array, each checked before the array changes)
    // and stores it at `address`.
    bool store(const json& value, void* address) {
        // A field that is no array is one decode followed by one commit.
        if (!field_.isArray) {
            Value v;
            return decode(value, v) && commit(field_, address, v, decoders_, problem_);
        }
        if (!value.is_array()) return fail("expected an array, found " + FieldCodec::describe(value));
        const std::string where = problem_.where;
        // Elements are collected here before the field is touched. Writing [1, "x"] to an int list
        // of five elements fails at [1], and the list still has its five.
        std::vector<Value> values(value.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            problem_.where = where + "[" + std::to_string(i) + "]";
            if (!decode(value[i], values[i])) return false;
        }
        field_.arrayResize(address, values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The place is set again for the second round, because an asset's decoder runs only
            // inside commit and its message needs the index too.
            problem_.where = where + "[" + std::to_string(i) + "]";
            if (!commit(field_, field_.arrayElement(address, i), values[i], decoders_, problem_))
                return false;
        }
        problem_.where = where;
        return true;
    }

    // Fills `out` and leaves the component alone. The alternative put into the Value must be the
    // one commit asks for with the same field kind, otherwise std::get throws. For an array field
    // this handles one element; store deals with the array around it.
    bool decode(const json& v, Value& out) {
        std::string& what = problem_.what;
        switch (field_.kind) {
            case FieldKind::Bool:
                if (!v.is_boolean()) return fail("expected true or false, found " + FieldCodec::describe(v));
                out = v.get<bool>();
                return true;
            case FieldKind::Int:
                return scalar<int>(v, out, toInt);
            case FieldKind::Float:
                return scalar<float>(v, out, toFloat);
            case FieldKind::String:
                if (!v.is_string()) return fail("expected a string, found " + FieldCodec::describe(v));
                out = v.get<std::string>();
                return true;
            case FieldKind::Vec2:
                return vec<glm::vec2>(v, out, "[x, y]");
            case FieldKind::Vec3:
                return vec<glm::vec3>(v, out, "[x, y, z]");
            case FieldKind::Vec4:
                return vec<glm::vec4>(v, out, "[x, y, z, w]");
            case FieldKind::Color: {
                Color c;
                if (!toColor(v, c, what)) return false;
                out = c;
                return true;
            }
            case FieldKind::Enum: {
                int e = 0;
                if (!toEnum(v, field_.enumInfo, e, what)) return false;
                // A second bound after toEnum, and the only one for an enum without names. It runs
                // before writeEnum receives the number.
                if (e < field_.enumMin || e > field_.enumMax) {
                    what = std::to_string(e) + " does not fit this enum (" + std::to_string(field_.enumMin) +
                           " to " + std::to_string(field_.enumMax) + ")";
                    return false;
                }
                out = e;
                return true;
            }
            case FieldKind::ObjectRef: {
                SceneObject* o = nullptr;
                if (!objectRef(v, o)) return false;
                out = o;
                return true;
            }
            case FieldKind::ComponentRef: {
                Component* c = nullptr;
                if (!componentRef(v, *field_.refType(), c)) return false;
                out = c;
                return true;
            }
            case FieldKind::Binding: {
                Binding b;
                if (!binding(v, b)) return false;
                out = std::move(b);
                return true;
            }
            case FieldKind::Asset:
                // Refused here because commit uses the decoder it looks up without testing whether
                // there is one.
                if (!hasDecoder_) return fail("no decoder for asset type " + field_.assetType);
                // Only a pointer into the caller's JSON, so the Value may not live longer than
                // that document. It does not, since commit runs within the same write call.
                out = &v;
                return true;
            case FieldKind::Record: {
                std::shared_ptr<void> r;
                if (!record(v, *field_.recordType(), r)) return false;
                out = std::move(r);
                return true;
            }
        }
        return fail("unsupported field kind");
    }

private:
    bool fail(std::string what) {
        problem_.what = std::move(what);
        return false;
    }

    // {"member": value, ...}: members left out keep the record type's defaults.
    bool record(const json& v, const RecordType& type, std::shared_ptr<void>& out) {
        // Decodes into a record of its own, never into the one in the component, so a bad member
        // leaves the component's record as it was. Unknown member names are refused before the
        // record is created.
        if (!v.is_object())
            return fail("expected an object of " + type.name + " members, found " + FieldCodec::describe(v));
        for (const auto& item : v.items())
            if (!type.findField(item.key()))
                return fail("unknown member " + FieldCodec::quote(item.key()) + " of " + type.name);
        out = type.create();
        const std::string where = problem_.where;
        // Goes by the fields of the type, not by the keys of the JSON, so members are stored in
        // declared order whatever order the file uses.
        for (const FieldInfo& m : type.fields) {
            auto it = v.find(m.name);
            if (it == v.end()) continue;
            problem_.where = where + "." + m.name;
            // Members get no limit, since addLimit only finds fields of component types. The inner
            // decoder reports into the same Problem, and a member that is an array or another
            // record goes through store again, giving places such as ".items[2].name".
            ValueDecoder inner(types_, m, resolver_, decoders_, nullptr, problem_);
            if (!inner.store(*it, m.member(out.get()))) return false;
        }
        problem_.where = where;
        return true;
    }

    template <typename T, typename F>
    bool scalar(const json& v, Value& out, F convert) {
        // Converts into a local first, so `out` is set only after both the conversion and the
        // limit check succeed. The JSON itself is needed by within only for its message.
        T t{};
        if (!convert(v, t, problem_.what)) return false;
        if (!within(v, &t, 1)) return false;
        out = t;
        return true;
    }

    template <typename V>
    bool vec(const json& v, Value& out, const char* shape) {
        V value(0.0f);
        // Passing the address of the first component treats the vector as a plain run of floats,
        // which is how glm lays it out.
        if (!toFloats(v, &value[0], static_cast<std::size_t>(V::length()), shape, problem_.what))
            return false;
        if (!within(v, &value[0], static_cast<std::size_t>(V::length()))) return false;
        out = value;
        return true;
    }

    // The field's limit, for each part of the value.
    template <typename T>
    bool within(const json& v, const T* parts, std::size_t n) {
        // Both ends of the limit belong to it. With a limit of 0 to 10, [1, 12, 3] fails at its
        // second part, and the message shows the whole vector and says that the problem is in a
        // part.
        if (!limit_) return true;
        for (std::size_t i = 0; i < n; ++i) {
            const auto part = static_cast<double>(parts[i]);
            if (part < limit_->min || part > limit_->max) {
                return fail(FieldCodec::describe(v) + " is outside " +
                            fmt::format("{}..{}", limit_->min, limit_->max) + (n > 1 ? " in a part" : ""));
            }
        }
        return true;
    }

    // A reference's text and optional component name: "/Path", {"ref": "/Path", "component": "T#K"}.
    bool refParts(const json& v, std::string_view& name, const json*& component, bool allowComponent) {
        // A plain string is the short form of an object with only "ref". `name` and `component`
        // point into `v`, so they are valid only as long as that JSON is. `component` is null when
        // none was given, and if set it is known to be a string, which findReferred relies on.
        component = nullptr;
        if (v.is_string()) {
            name = v.get_ref<const std::string&>();
            return true;
        }
        const char* shape = allowComponent
                                ? R"(expected {"ref": "/Path" or "#id", "component": "Type"} or null, found )"
                                : R"(expected {"ref": "/Path" or "#id"} or null, found )";
        if (!v.is_object()) return fail(shape + FieldCodec::describe(v));
        // For a reference to an object, "component" counts as an unknown key and is refused.
        if (allowComponent ? !onlyKeys(v, {"ref", "component"}, problem_.what)
                           : !onlyKeys(v, {"ref"}, problem_.what))
            return false;
        auto ref = v.find("ref");
        if (ref == v.end() || !ref->is_string()) return fail(shape + FieldCodec::describe(v));
        name = ref->get_ref<const std::string&>();
        auto comp = v.find("component");
        if (comp != v.end()) {
            if (!comp->is_string())
                return fail("expected a component type name, found " + FieldCodec::describe(*comp));
            component = &*comp;
        }
        return true;
    }

    SceneObject* findObject(std::string_view name) {
        // A resolver without this function behaves like one that finds nothing, so the reference
        // fails with a normal message.
        return resolver_.object ? resolver_.object(name) : nullptr;
    }
    Component* findComponent(std::string_view name) {
        return resolver_.component ? resolver_.component(name) : nullptr;
    }

    // Null is a proper value and empties the reference. A name that leads nowhere is an error, so
    // a mistyped path cannot quietly clear the field.
    bool objectRef(const json& v, SceneObject*& out) {
        out = nullptr;
        if (v.is_null()) return true;
        std::string_view name;
        const json* unused = nullptr;
        if (!refParts(v, name, unused, false)) return false;
        out = findObject(name);
        return out || fail("no object " + FieldCodec::quote(name));
    }

    // The component a reference names, of the expected type (Component itself: any type).
    bool findReferred(std::string_view name, const json* component, const ComponentType& expected,
                      Component*& out) {
        // With a component name the type comes from the registry and the K-th match is taken from
        // the object. Without one, the resolver is first asked for a component under that name,
        // and then the name is taken as an object's. So "/Player" for a field expecting a Camera
        // ends at the first Camera on that object.
        if (component) {
            std::string_view typeName;
            std::size_t k = 0;
            const std::string& text = component->get_ref<const std::string&>();
            if (!parseComponentName(text, typeName, k))
                return fail("expected \"Type\" or \"Type#K\", found " + FieldCodec::quote(text));
            const ComponentType* type = types_.find(typeName);
            if (!type) return fail("unknown component type " + FieldCodec::quote(typeName));
            SceneObject* o = findObject(name);
            if (!o) return fail("no object " + FieldCodec::quote(name));
            out = nthComponent(*o, *type, k);
            if (!out) return fail(o->path() + " has no " + text);
        } else if (!(out = findComponent(name))) {
            SceneObject* o = findObject(name);
            if (!o) return fail("no object " + FieldCodec::quote(name));
            // Any component would fit a generic field, so picking the first would be arbitrary;
            // the file has to say which one is meant.
            if (isGeneric(expected))
                return fail("name the component of " + o->path() + R"(: "component": "Type")");
            out = nthComponent(*o, expected, 0);
            if (!out) return fail(o->path() + " has no " + expected.name);
        }
        // Needed for the other two ways in: a named type may exist and be present on the object
        // yet not be what the field expects, and the resolver's component is not filtered by type.
        if (!isGeneric(expected) && !out->type().isA(expected))
            return fail(out->type().name + " on " + out->object().path() + " is not a " + expected.name);
        return true;
    }

    bool componentRef(const json& v, const ComponentType& expected, Component*& out) {
        out = nullptr;
        if (v.is_null()) return true;
        std::string_view name;
        const json* component = nullptr;
        return refParts(v, name, component, true) && findReferred(name, component, expected, out);
    }

    bool binding(const json& v, Binding& out) {
        // Null leaves `out` as the caller constructed it, an empty binding.
        if (v.is_null()) return true;
        const char* shape = R"(expected {"target": ..., "component": "Type", "op": "name"}, found )";
        if (!v.is_object()) return fail(shape + FieldCodec::describe(v));
        if (!onlyKeys(v, {"target", "component", "op", "arg"}, problem_.what)) return false;
        auto op = v.find("op");
        auto target = v.find("target");
        if (op == v.end() || !op->is_string()) return fail(R"(a binding needs "op": "name")");
        if (target == v.end()) return fail(R"(a binding needs "target": "/Path" or "#id")");
        out.operation = op->get<std::string>();
        auto arg = v.find("arg");
        // Without a target there is no component type to look the operation up in, so the name is
        // kept unchecked and the argument is judged by its JSON type alone.
        if (target->is_null()) return looseArg(arg == v.end() ? nullptr : &*arg, out.arg);
        if (!target->is_string())
            return fail(R"(expected "target": "/Path" or "#id", found )" + FieldCodec::describe(*target));
        auto comp = v.find("component");
        if (comp != v.end() && !comp->is_string())
            return fail("expected a component type name, found " + FieldCodec::describe(*comp));
        Component* c = nullptr;
        // Asks for a plain Component, so any type will do. It also means that a target naming an
        // object needs "component" beside it; only a target the resolver knows as a component can
        // go without.
        if (!findReferred(target->get_ref<const std::string&>(), comp == v.end() ? nullptr : &*comp,
                          typeOf<Component>(), c))
            return false;
        // The operation is looked up on the type of the component found, so an unknown name fails
        // at load and not when the binding is used.
        const OperationInfo* info = c->type().findOperation(out.operation);
        if (!info) return fail(c->type().name + " has no operation " + FieldCodec::quote(out.operation));
        out.target = c;
        // An argument left out is accepted whatever the operation takes, and out.arg keeps its
        // initial state.
        if (arg == v.end()) return true;
        // Not taken off again after success: store and record set the place anew for the next
        // element or member.
        problem_.where += ".arg";
        return typedArg(*info, *arg, out.arg);
    }

    // Checks the kind before calling toInt or toFloat, so a wrong kind is reported with the
    // operation's name and the converters are left with the range. The operation decides the
    // stored type: for one that takes a float, 3 is stored as 3.0f and not as an int.
    bool typedArg(const OperationInfo& op, const json& v, OpArg& out) {
        const std::string takes = op.name + " takes ";
        std::string& what = problem_.what;
        switch (op.arg) {
            case ArgKind::None:
                return v.is_null() || fail(takes + "no argument, found " + FieldCodec::describe(v));
            case ArgKind::Int: {
                int i = 0;
                if (!v.is_number_integer()) return fail(takes + "an int, found " + FieldCodec::describe(v));
                if (!toInt(v, i, what)) return false;
                out = i;
                return true;
            }
            case ArgKind::Float: {
                float f = 0.0f;
                if (!v.is_number()) return fail(takes + "a number, found " + FieldCodec::describe(v));
                if (!toFloat(v, f, what)) return false;
                out = f;
                return true;
            }
            case ArgKind::Bool:
                if (!v.is_boolean()) return fail(takes + "true or false, found " + FieldCodec::describe(v));
                out = v.get<bool>();
                return true;
            case ArgKind::String:
                if (!v.is_string()) return fail(takes + "a string, found " + FieldCodec::describe(v));
                out = v.get<std::string>();
                return true;
            case ArgKind::Object: {
                SceneObject* o = nullptr;
                // Null passes here, so an operation that takes an object can be bound with an
                // empty reference.
                if (!objectRef(v, o)) return false;
                out = Ref<SceneObject>(o);
                return true;
            }
        }
        return fail("unsupported argument kind");
    }

    // A binding without a target keeps its argument as written.
    bool looseArg(const json* v, OpArg& out) {
        // The order of the tests decides the stored type. Integers are tried before numbers in
        // general, as is_number holds for both: 5 stays an int, 5.5 becomes a float, and
        // 3000000000, too large for an int, falls through and is kept as a float. Arrays and
        // objects are refused.
        if (!v || v->is_null()) return true;
        int i = 0;
        float f = 0.0f;
        std::string unused;
        if (v->is_boolean())
            out = v->get<bool>();
        else if (v->is_string())
            out = v->get<std::string>();
        else if (v->is_number_integer() && toInt(*v, i, unused))
            out = i;
        else if (v->is_number() && toFloat(*v, f, unused))
            out = f;
        else
            return fail("expected an argument of int, number, bool or string, found " +
                        FieldCodec::describe(*v));
        return true;
    }

    const TypeRegistry& types_;
    const FieldInfo& field_;
    const ObjectResolver& resolver_;
    const Decoders& decoders_;
    // Looked up once for the field, so decoding many elements does not repeat the search.
    bool hasDecoder_;
    // Null when the field has no limit, and for the members of a record.
    const FieldLimit* limit_;
    // Shared with nested decoders and with the write method that made it, which reads it after a
    // failure.
    Problem& problem_;
};

std::string objectPath(const SceneObject* o) {
    return o ? o->path() : std::string();
}

// Gives the JSON form typedArg accepts for each kind. An object is written as {"ref": path}, or
// null when the reference is empty, matching what objectRef reads.
json readArg(const OpArg& arg) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    if (auto* f = std::get_if<float>(&arg)) return static_cast<double>(*f);
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    if (auto* r = std::get_if<Ref<SceneObject>>(&arg))
        return r->get() ? json{{"ref", r->get()->path()}} : json(nullptr);
    return nullptr;
}

template <typename V>
json vecJson(const V& v) {
    json a = json::array();
    for (int i = 0; i < V::length(); ++i) a.push_back(static_cast<double>(v[i]));
    return a;
}

}  // namespace

// A second decoder for the same asset type replaces the first. Without one, a write to a field of
// that type is refused.
void FieldCodec::addAssetDecoder(std::string assetType, AssetDecoder decoder) {
    decoders_[std::move(assetType)] = std::move(decoder);
}

void FieldCodec::addAssetEncoder(std::string assetType, AssetEncoder encoder) {
    encoders_[std::move(assetType)] = std::move(encoder);
}

// Without recursion. Brackets inside strings do not count; a miscount on broken text only matters
// until the parser reports it.
bool FieldCodec::nestingWithin(std::string_view text, int limit, std::size_t& offset) {
    // With a limit of 2, "[[[" stops at the third bracket and sets `offset` to 2, while "[[],[]]"
    // passes because depth falls again. `offset` is written only on false.
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash shields the next character, so the quote in "a\"]" does not end the string
        // and the bracket after it is not counted.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                offset = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Shows a value within messages in at most 40 bytes. The replace handler matters: by default dump
// throws on invalid UTF-8, and an error message must not fail over the text it quotes.
std::string FieldCodec::describe(const json& value) {
    constexpr std::size_t kLongest = 40;
    std::string s = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() <= kLongest) return s;
    std::size_t cut = kLongest - 3;
    // Never split a UTF-8 sequence: messages end up in JSON event lines.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut) + "...";
}

// Follows the same naming rules as a "component" entry in a reference, but for an object already
// at hand. `error` is set whenever the result is null.
Component* FieldCodec::componentOn(const SceneObject& object, std::string_view typeAndIndex,
                                   std::string& error) const {
    std::string_view typeName;
    std::size_t k = 0;
    if (!parseComponentName(typeAndIndex, typeName, k)) {
        error = "expected \"Type\" or \"Type#K\", found " + FieldCodec::quote(typeAndIndex);
        return nullptr;
    }
    const ComponentType* type = types_.find(typeName);
    if (!type) {
        error = "unknown component type " + FieldCodec::quote(typeName);
        return nullptr;
    }
    Component* c = nthComponent(object, *type, k);
    if (!c) error = object.path() + " has no " + std::string(typeAndIndex);
    return c;
}

// The message carries no field name, as none is known here; the caller has to add one.
bool FieldCodec::decodeVec3(const json& value, glm::vec3& out, std::string& error) {
    return toFloats(value, &out[0], 3, "[x, y, z]", error);
}

namespace {

// Declared ahead because a record's members may be lists or records, so readValue and readWhole
// call each other.
json readWhole(const FieldInfo& f, void* address,
               const std::map<std::string, FieldCodec::AssetEncoder, std::less<>>& encoders);

// Reads a single value: for an array field `e` must be the address of one element, not of the
// array. The address has to match f.kind, since the casts check nothing.
json readValue(const FieldInfo& f, void* e,
               const std::map<std::string, FieldCodec::AssetEncoder, std::less<>>& encoders) {
    switch (f.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(e);
        case FieldKind::Int:
            return *static_cast<int*>(e);
        case FieldKind::Float:
            return static_cast<double>(*static_cast<float*>(e));
        case FieldKind::String:
            return *static_cast<std::string*>(e);
        case FieldKind::Vec2:
            return vecJson(*static_cast<glm::vec2*>(e));
        case FieldKind::Vec3:
            return vecJson(*static_cast<glm::vec3*>(e));
        case FieldKind::Vec4:
            return vecJson(*static_cast<glm::vec4*>(e));
        case FieldKind::Color: {
            const Color& c = *static_cast<Color*>(e);
            return json::array({static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b),
                                static_cast<double>(c.a)});
        }
        case FieldKind::Enum: {
            // Gives the name when the value has one and the number otherwise; toEnum reads both.
            // If two names share a value, the first listed is used.
            const int v = f.readEnum(e);
            if (f.enumInfo)
                for (const auto& [name, value] : f.enumInfo->values)
                    if (value == v) return name;
            return v;
        }
        case FieldKind::ObjectRef: {
            auto* o = static_cast<SceneObject*>(f.getRef(e));
            return o ? json(o->path()) : json(nullptr);
        }
        case FieldKind::ComponentRef: {
            auto* c = static_cast<Component*>(f.getRef(e));
            if (!c) return nullptr;
            const ComponentType& expected = *f.refType();
            // A path alone is enough when this is the first component of the expected type, the
            // one findReferred falls back to for a bare path. Otherwise the component is spelled
            // out: the second Light on /Lamp gives {"ref": "/Lamp", "component": "Light#1"}.
            if (!isGeneric(expected) && nthComponent(c->object(), expected, 0) == c)
                return c->object().path();
            return json{{"ref", c->object().path()}, {"component", componentName(*c)}};
        }
        case FieldKind::Binding: {
            const Binding& b = *static_cast<Binding*>(e);
            json j;
            Component* c = b.target.get();
            // An empty target is written as null instead of being left out, because binding()
            // insists on the key. "component" appears only with a target.
            j["target"] = c ? json(objectPath(&c->object())) : json(nullptr);
            if (c) j["component"] = componentName(*c);
            j["op"] = b.operation;
            // The monostate means no argument was given, and then the key is omitted.
            if (!std::holds_alternative<std::monostate>(b.arg)) j["arg"] = readArg(b.arg);
            return j;
        }
        case FieldKind::Asset: {
            auto it = encoders.find(f.assetType);
            // A type without an encoder reads as null instead of failing, so the rest of a
            // component can still be read.
            return it == encoders.end() ? json(nullptr) : it->second(e);
        }
        case FieldKind::Record: {
            json r = json::object();
            // Lists each member, including those still at their defaults, so the result does not
            // show which ones a file had set.
            for (const FieldInfo& m : f.recordType()->fields) r[m.name] = readWhole(m, m.member(e), encoders);
            return r;
        }
    }
    return nullptr;
}

json readWhole(const FieldInfo& f, void* address,
               const std::map<std::string, FieldCodec::AssetEncoder, std::less<>>& encoders) {
    // Takes the address of the field itself and returns an array for an array field, whereas
    // readValue takes the address of one value.
    if (!f.isArray) return readValue(f, address, encoders);
    json a = json::array();
    for (std::size_t i = 0, n = f.arraySize(address); i < n; ++i)
        a.push_back(readValue(f, f.arrayElement(address, i), encoders));
    return a;
}

// Expects a Value made by decode for the same field, and `e` as the address of one value, so
// arrays are stored one element at a time. Enums and references go through the field's own
// functions because their C++ type is not known here; the other plain kinds are cast directly.
bool commit(const FieldInfo& f, void* e, const Value& v, const Decoders& decoders, Problem& problem) {
    switch (f.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(e) = std::get<bool>(v);
            return true;
        case FieldKind::Int:
            *static_cast<int*>(e) = std::get<int>(v);
            return true;
        case FieldKind::Float:
            *static_cast<float*>(e) = std::get<float>(v);
            return true;
        case FieldKind::String:
            *static_cast<std::string*>(e) = std::get<std::string>(v);
            return true;
        case FieldKind::Vec2:
            *static_cast<glm::vec2*>(e) = std::get<glm::vec2>(v);
            return true;
        case FieldKind::Vec3:
            *static_cast<glm::vec3*>(e) = std::get<glm::vec3>(v);
            return true;
        case FieldKind::Vec4:
            *static_cast<glm::vec4*>(e) = std::get<glm::vec4>(v);
            return true;
        case FieldKind::Color:
            *static_cast<Color*>(e) = std::get<Color>(v);
            return true;
        case FieldKind::Enum:
            f.writeEnum(e, std::get<int>(v));
            return true;
        case FieldKind::ObjectRef:
            f.setRef(e, std::get<SceneObject*>(v));
            return true;
        case FieldKind::ComponentRef:
            f.setRef(e, std::get<Component*>(v));
            return true;
        case FieldKind::Binding:
            *static_cast<Binding*>(e) = std::get<Binding>(v);
            return true;
        case FieldKind::Asset: {
            // The lookup is certain to succeed, since decode has refused asset fields without a
            // decoder. The decoder writes to `e` itself and puts its reason straight into the
            // Problem, which makes assets the one kind that can fail at this point.
            auto it = decoders.find(f.assetType);
            return it->second(*std::get<const json*>(v), e, problem.what);
        }
        // Replaces the record as a whole: members missing from the JSON take the type's defaults,
        // not the values the field held before.
        case FieldKind::Record:
            f.recordType()->assign(e, std::get<std::shared_ptr<void>>(v).get());
            return true;
    }
    return false;
}

}  // namespace

json FieldCodec::readField(Component& component, const FieldInfo& field) const {
    void* address = field.address(component);
    if (!field.isArray) return readValue(field, address, encoders_);
    json a = json::array();
    for (std::size_t i = 0, n = field.arraySize(address); i < n; ++i)
        a.push_back(readValue(field, field.arrayElement(address, i), encoders_));
    return a;
}

// No value means there is no such element, either because the field is not an array or because the
// index is past its end. It differs from a JSON null, which is an existing element that is empty,
// such as an unset reference.
std::optional<json> FieldCodec::readElement(Component& component, const FieldInfo& field,
                                            std::size_t index) const {
    if (!field.isArray) return std::nullopt;
    void* address = field.address(component);
    if (index >= field.arraySize(address)) return std::nullopt;
    return readValue(field, field.arrayElement(address, index), encoders_);
}

void FieldCodec::addLimit(std::string_view typeName, std::string_view fieldName, double min, double max) {
    // Throws for an unknown type or field and for kinds that are not numbers, because only scalar
    // and vec look at limits and a limit on anything else would never apply. On an array field the
    // limit holds for each element, and on a vector for each part.
    const ComponentType* type = types_.find(std::string(typeName));
    const FieldInfo* field = type ? type->findField(fieldName) : nullptr;
    const bool numeric = field && (field->kind == FieldKind::Int || field->kind == FieldKind::Float ||
                                   field->kind == FieldKind::Vec2 || field->kind == FieldKind::Vec3 ||
                                   field->kind == FieldKind::Vec4);
    if (!numeric) {
        throw std::invalid_argument("no number field " + std::string(typeName) + "." +
                                    std::string(fieldName) + " to limit");
    }
    // Keyed by the address of the FieldInfo inside the registry. A limit is found only when the
    // write methods get that same object, not a copy, and the registry must keep it in place. A
    // second call for the field replaces the first limit.
    limits_[field] = {min, max};
}

// Null means unlimited. The pointer leads into limits_, so it is used only for the duration of a
// write.
const FieldLimit* FieldCodec::limitOf(const FieldInfo& field) const {
    auto it = limits_.find(&field);
    return it == limits_.end() ? nullptr : &it->second;
}

bool FieldCodec::writeField(Component& component, const FieldInfo& field, const json& value,
                            const ObjectResolver& resolver, std::string& error) const {
    Problem problem;
    ValueDecoder decoder(types_, field, resolver, decoders_, limitOf(field), problem);
    if (decoder.store(value, field.address(component))) return true;
    // Joined, this reads like `Enemy.speeds[1]: expected a number, found "x"`. `error` is not
    // touched on success.
    error = component.type().name + "." + field.name + problem.where + ": " + problem.what;
    return false;
}

bool FieldCodec::writeElement(Component& component, const FieldInfo& field, std::size_t index,
                              const json& value, const ObjectResolver& resolver, std::string& error) const {
    const std::string label = component.type().name + "." + field.name;
    if (!field.isArray) {
        error = label + ": not an array";
        return false;
    }
    void* address = field.address(component);
    const std::size_t size = field.arraySize(address);
    Problem problem;
    // The place begins with the index, so a problem inside a record element continues from it, as
    // in "Shop.items[2].name".
    problem.where = "[" + std::to_string(index) + "]";
    // An element must already exist: index 3 of a three-element array is refused, and nothing is
    // appended.
    if (index >= size) {
        error = label + problem.where + ": outside the array (" + std::to_string(size) + " elements)";
        return false;
    }
    ValueDecoder decoder(types_, field, resolver, decoders_, limitOf(field), problem);
    Value v;
    // Uses decode and commit instead of store, which would expect a whole JSON array for this
    // field.
    if (decoder.decode(value, v) && commit(field, field.arrayElement(address, index), v, decoders_, problem))
        return true;
    error = label + problem.where + ": " + problem.what;
    return false;
}

// Walks from the component's field down through the members and returns the address of the last
// one, or null if an index does not fit. For items[1].name the first step moves to element 1 and
// clears `whole`; the member then moves on to its name, has no index, and sets `whole` again. A
// caller needs `leaf` and `whole` to know what the address means, so they are of use only with a
// non-null result.
void* FieldCodec::locate(Component& component, const FieldPath& path, const FieldInfo*& leaf, bool& whole) {
    leaf = path.field;
    void* address = path.field->address(component);
    auto step = [&](const FieldInfo& f, int index) -> bool {
        // Set anew at each step, so in the end it speaks for the last part of the path. A negative
        // index stands for no index and keeps the address of the complete field.
        whole = index < 0;
        if (index < 0) return true;
        // An index on a field that is no array fails as well, before arraySize is called on it.
        if (!f.isArray || static_cast<std::size_t>(index) >= f.arraySize(address)) return false;
        address = f.arrayElement(address, static_cast<std::size_t>(index));
        return true;
    };
    if (!step(*path.field, path.index)) return nullptr;
    for (const FieldPath::Member& m : path.members) {
        // Only a single record has members: a record field, or one element of a list of them.
        if (leaf->kind != FieldKind::Record || (leaf->isArray && whole)) return nullptr;
        leaf = m.field;
        address = m.field->member(address);
        if (!step(*m.field, m.index)) return nullptr;
    }
    return address;
}

// Built from the path alone without looking at the values, so it can also name an element that
// locate refuses.
std::string FieldCodec::pathText(const Component& component, const FieldPath& path) {
    auto indexed = [](const FieldInfo& f, int index) {
        return f.name + (index >= 0 ? "[" + std::to_string(index) + "]" : std::string());
    };
    std::string text = component.type().name + "." + indexed(*path.field, path.index);
    for (const FieldPath::Member& m : path.members) text += "." + indexed(*m.field, m.index);
    return text;
}

std::optional<json> FieldCodec::readPath(Component& component, const FieldPath& path) const {
    const FieldInfo* leaf = nullptr;
    bool whole = true;
    void* address = locate(component, path, leaf, whole);
    if (!address) return std::nullopt;
    // An indexed path holds the address of one element, which readWhole would take for the address
    // of the list.
    return whole ? readWhole(*leaf, address, encoders_) : readValue(*leaf, address, encoders_);
}

// Writes in place, so setting one member of a record leaves the other members alone, whereas
// writing the complete record resets those left out.
bool FieldCodec::writePath(Component& component, const FieldPath& path, const json& value,
                           const ObjectResolver& resolver, std::string& error) const {
    const FieldInfo* leaf = nullptr;
    bool whole = true;
    void* address = locate(component, path, leaf, whole);
    if (!address) {
        error = pathText(component, path) + ": no such element";
        return false;
    }
    Problem problem;
    ValueDecoder decoder(types_, *leaf, resolver, decoders_, limitOf(*leaf), problem);
    bool ok = false;
    if (whole) {
        // Without an index an array field is replaced as a whole and needs a JSON array. With one,
        // only the element is decoded and the list keeps its size.
        ok = decoder.store(value, address);
    } else {
        Value v;
        ok = decoder.decode(value, v) && commit(*leaf, address, v, decoders_, problem);
    }
    // The path text already names the target, so problem.where adds only what lies below it.
    if (!ok) error = pathText(component, path) + problem.where + ": " + problem.what;
    return ok;
}

}  // namespace engine
