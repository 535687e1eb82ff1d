/*
 * Checks that an enum field is read and written in the size of its own underlying type. Gearbox
 * puts marker bytes behind its one-byte enums, and the parameterised test sends each value through
 * FieldCodec, then looks at the result and at the markers. A last test calls the FieldInfo
 * functions directly, without a codec or a scene.
 */
#include "engine/content/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>

using nlohmann::json;

namespace {

// 255 is the largest value a uint8_t holds, so a signed reading would turn it into -1.
enum class Gear : std::uint8_t { Park = 0, Drive = 1, Top = 255 };
// With a fixed underlying type, every int8_t value is a valid Trim even though none has a name.
// Such a field reads back as a number.
enum class Trim : std::int8_t {};
enum class Serial : std::int64_t {};
enum Plain { PlainA, PlainB };

const engine::EnumInfo& gearNames() {
    static const engine::EnumInfo info{{{"Park", 0}, {"Drive", 1}, {"Top", 255}}};
    return info;
}

// One enum field of each integer size, each followed by a byte that must never change.
class Gearbox : public engine::Component {
public:
    Gear gear = Gear::Park;
    // The markers are plain members that describe() leaves out, so the codec has no field for them
    // and a change can only come from a write that ran too far.
    std::uint8_t afterGear = 0xAB;
    Trim trim{};
    std::uint8_t afterTrim = 0xAB;
    Serial serial{};
    Plain plain = PlainA;
    std::vector<Gear> gears;
    static void describe(engine::TypeBuilder<Gearbox>& t) {
        t.name("Gearbox")
            .field("gear", &Gearbox::gear, &gearNames())
            .field("trim", &Gearbox::trim)
            .field("serial", &Gearbox::serial)
            .field("plain", &Gearbox::plain)
            .field("gears", &Gearbox::gears, &gearNames());
    }
};

struct EnumCase {
    const char* field;
    json value;
    json readBack;        // null: refused
    const char* refusal;  // the end of the message when refused
};

// GoogleTest finds this by argument lookup and shows "trim = 200" for a failing case instead of
// raw bytes.
void PrintTo(const EnumCase& c, std::ostream* os) {
    *os << c.field << " = " << c.value.dump();
}

class EnumField : public ::testing::TestWithParam<EnumCase> {};

TEST_P(EnumField, IsStoredInItsOwnSizeAndRefusesWhatDoesNotFit) {
    const EnumCase& c = GetParam();
    engine::TypeRegistry types;
    types.add<Gearbox>();
    const engine::FieldCodec codec(types);
    engine::Engine engine;
    auto& box = engine.scene().createObject("Box").addComponent<Gearbox>();
    const engine::FieldInfo& field = *engine::typeOf<Gearbox>().findField(c.field);
    std::string error;
    // The empty braces stand for an object resolver, which an enum value has no use for.
    const bool written = codec.writeField(box, field, c.value, {}, error);
    if (c.readBack.is_null()) {
        EXPECT_FALSE(written);
        // Only the end is compared, so the table need not repeat the type and field name in front.
        EXPECT_TRUE(error.ends_with(c.refusal)) << error;
    } else {
        EXPECT_TRUE(written) << error;
        EXPECT_EQ(codec.readField(box, field), c.readBack);
    }
    // Checked after refused writes as well as accepted ones.
    EXPECT_EQ(box.afterGear, 0xAB) << "nothing is written past the field";
    EXPECT_EQ(box.afterTrim, 0xAB);
}

// A number is accepted for a named enum and reads back as its name: 1 gives "Drive". 200 and -129
// lie just outside what int8_t can hold or well past it; cut to eight bits they would become -56
// and 127, so they must be refused before being stored.
INSTANTIATE_TEST_SUITE_P(
    AnyIntegerSize, EnumField,
    ::testing::Values(EnumCase{"gear", "Top", "Top", ""}, EnumCase{"gear", 1, "Drive", ""},
                      EnumCase{"gears", {"Top", "Park", "Top"}, {"Top", "Park", "Top"}, ""},
                      EnumCase{"trim", -5, -5, ""}, EnumCase{"trim", 127, 127, ""},
                      EnumCase{"trim", 200, nullptr, "200 does not fit this enum (-128 to 127)"},
                      EnumCase{"trim", -129, nullptr, "-129 does not fit this enum (-128 to 127)"},
                      EnumCase{"serial", 2000000000, 2000000000, ""}, EnumCase{"plain", 1, 1, ""}));

TEST(EnumField, WritesTouchOnlyTheEnumsOwnBytes) {
    Gearbox box;
    const engine::FieldInfo& gear = *engine::typeOf<Gearbox>().findField("gear");
    // Written as a four-byte int, 255 would also spill into the bytes after gear; the marker shows
    // whether it did.
    gear.writeEnum(&box.gear, 255);
    EXPECT_EQ(box.gear, Gear::Top);
    EXPECT_EQ(gear.readEnum(&box.gear), 255);
    EXPECT_EQ(box.afterGear, 0xAB);
    // Gear's limits are those of uint8_t, which here are also its lowest and highest named values.
    EXPECT_EQ(gear.enumMin, 0);
    EXPECT_EQ(gear.enumMax, 255);
}

}  // namespace
