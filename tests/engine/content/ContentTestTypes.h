/*
 * Gives the engine a set of component types by way of their describe functions, which registry()
 * gathers into the TypeRegistry that loaders and codecs work from. Material takes another road:
 * FieldTraits marks it as an asset with a type name, and addMaterialCodec ties a decoder and an
 * encoder to that name on one loader. A test that loads or writes materials therefore needs both
 * steps, registry() first and then addMaterialCodec on the loader built from it.
 */
#pragma once

// Component types for the content tests and the scene-loader fuzz target: one field of every kind,
// arrays of them, and a target whose operations record how bindings call them.

#include "engine/content/SceneLoader.h"
#include "engine/core/Binding.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace content_test {

// The jump to 7 makes a value differ from its position in the list, so code that mixes up the two
// is caught, and 3 is a number that names nothing.
enum class Weather { Sunny, Rainy, Foggy = 7 };

// The static lives until the program ends, so the pointers that AllKinds::describe hands out stay
// valid. The numbers repeat those of Weather and must change with them.
inline const engine::EnumInfo& weatherNames() {
    static const engine::EnumInfo info{{{"Sunny", 0}, {"Rainy", 1}, {"Foggy", 7}}};
    return info;
}

struct Material {
    std::string shader;
    float gloss = 0.0f;
    bool operator==(const Material&) const = default;
};

}  // namespace content_test

// Specialised outside content_test, because a specialisation has to stand in a namespace that
// encloses the template. It also has to come before AllKinds::describe uses a Material field. The
// type name is the key that addMaterialCodec registers under, so the two strings must agree.
template <>
struct engine::FieldTraits<content_test::Material> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static const char* typeName() { return "Material"; }
};

namespace content_test {

// Records each operation call as "op value".
class Target : public engine::Component {
public:
    // Grows in call order and is not cleared here, so a test compares against the length it saw
    // before.
    std::vector<std::string> calls;

    void ping() { calls.push_back("ping"); }
    void setInt(int v) { calls.push_back("int " + std::to_string(v)); }
    // std::to_string writes six decimals, so 2.5 is recorded as "float 2.500000".
    void setFloat(float v) { calls.push_back("float " + std::to_string(v)); }
    void setBool(bool v) { calls.push_back(v ? "bool true" : "bool false"); }
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the by-value form is what it tests
    void setText(std::string v) { calls.push_back("text " + v); }
    // Records the object's path rather than its address, so a test can compare text; a null object
    // gives "object none".
    void setObject(engine::SceneObject* o) {
        calls.push_back("object " + (o ? o->path() : std::string("none")));
    }

    // The strings are the operation names that bindings in content use, so renaming one breaks the
    // files and tests that mention it.
    static void describe(engine::TypeBuilder<Target>& t) {
        t.name("Target")
            .op("ping", &Target::ping)
            .op("setInt", &Target::setInt)
            .op("setFloat", &Target::setFloat)
            .op("setBool", &Target::setBool)
            .op("setText", &Target::setText)
            .op("setObject", &Target::setObject);
    }
};

class Body : public engine::Component {
public:
    float mass = 1.0f;
    bool kinematic = false;
    engine::Ref<engine::SceneObject> follow;

    static void describe(engine::TypeBuilder<Body>& t) {
        t.name("Body")
            .field("mass", &Body::mass)
            .field("kinematic", &Body::kinematic)
            .field("follow", &Body::follow);
    }
};

// A registered subtype: a Ref<Body> may point at it.
class HeavyBody : public Body {
public:
    int axles = 2;
    static void describe(engine::TypeBuilder<HeavyBody>& t) {
        // inherits<Body>() tells the registry about the base class, which C++ inheritance alone
        // does not.
        t.name("HeavyBody").inherits<Body>().field("axles", &HeavyBody::axles);
    }
};

// Holds single values first and arrays after. Tests that walk the registered fields pick up a new
// member only once describe() lists it.
class AllKinds : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    engine::Color tint;
    Weather weather = Weather::Sunny;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<Target> target;
    engine::Ref<Body> body;
    engine::Ref<engine::Component> anyComponent;
    Material material;
    engine::Binding binding;

    std::vector<int> counts;
    std::vector<float> speeds;
    std::vector<std::string> labels;
    std::vector<glm::vec3> points;
    std::vector<engine::Color> tints;
    std::vector<Weather> weathers;
    std::vector<engine::Ref<engine::SceneObject>> objects;
    std::vector<engine::Ref<Target>> targets;
    std::vector<Material> materials;
    std::vector<engine::Binding> onClick;

    // The enum fields also pass weatherNames(), for the single value and the array alike; that
    // table is what lets them be written as "Foggy" instead of 7.
    static void describe(engine::TypeBuilder<AllKinds>& t) {
        t.name("AllKinds")
            .field("flag", &AllKinds::flag)
            .field("count", &AllKinds::count)
            .field("speed", &AllKinds::speed)
            .field("label", &AllKinds::label)
            .field("v2", &AllKinds::v2)
            .field("v3", &AllKinds::v3)
            .field("v4", &AllKinds::v4)
            .field("tint", &AllKinds::tint)
            .field("weather", &AllKinds::weather, &weatherNames())
            .field("object", &AllKinds::object)
            .field("target", &AllKinds::target)
            .field("body", &AllKinds::body)
            .field("anyComponent", &AllKinds::anyComponent)
            .field("material", &AllKinds::material)
            .field("binding", &AllKinds::binding)
            .field("counts", &AllKinds::counts)
            .field("speeds", &AllKinds::speeds)
            .field("labels", &AllKinds::labels)
            .field("points", &AllKinds::points)
            .field("tints", &AllKinds::tints)
            .field("weathers", &AllKinds::weathers, &weatherNames())
            .field("objects", &AllKinds::objects)
            .field("targets", &AllKinds::targets)
            .field("materials", &AllKinds::materials)
            .field("onClick", &AllKinds::onClick);
    }
};

// Returns a registry of its own to each caller. A component type added to this header has to be
// added here too, or content cannot name it.
inline engine::TypeRegistry registry() {
    engine::TypeRegistry types;
    types.add<Target>();
    types.add<Body>();
    types.add<HeavyBody>();
    types.add<AllKinds>();
    return types;
}

// {"shader": "...", "gloss": 0.5}
inline bool decodeMaterial(const nlohmann::json& v, void* field, std::string& error) {
    // The order matters: contains() is asked before the value is indexed, because operator[] on a
    // const json must not be given a missing key.
    if (!v.is_object() || !v.contains("shader") || !v["shader"].is_string()) {
        error = R"(expected {"shader": "...", "gloss": 0.5})";
        return false;
    }
    // The untyped pointer has to be the address of a Material; nothing here can check that.
    auto& m = *static_cast<Material*>(field);
    m.shader = v["shader"].get<std::string>();
    // Resets what an earlier value may have left, so a material without "gloss" gets 0 and not the
    // old number.
    m.gloss = 0.0f;
    if (v.contains("gloss")) {
        const auto& g = v["gloss"];
        // Both ends are allowed: 0 and 1 pass, 1.5 is refused. The type is tested first because
        // get<double>() throws on a string.
        if (!g.is_number() || g.get<double>() < 0.0 || g.get<double>() > 1.0) {
            error = "gloss is a number in 0..1";
            return false;
        }
        m.gloss = g.get<float>();
    }
    return true;
}

// Writes both keys even when gloss is 0, in the form decodeMaterial accepts, so a value can make
// the trip both ways.
inline nlohmann::json encodeMaterial(const void* field) {
    const auto& m = *static_cast<const Material*>(field);
    return {{"shader", m.shader}, {"gloss", m.gloss}};
}

inline void addMaterialCodec(engine::SceneLoader& loader) {
    loader.addAssetDecoder("Material", decodeMaterial);
    loader.codec().addAssetEncoder("Material", encodeMaterial);
}

}  // namespace content_test
