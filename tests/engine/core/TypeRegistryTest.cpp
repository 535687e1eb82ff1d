/*
 * Checks that a type registry refuses a component type with no name or with a name already taken,
 * and that the exception text says why. Each refusal is provoked on a fresh registry that already
 * holds one type.
 */
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

class Door : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Door>& t) { t.name("Door"); }
};

// A different class under the same name, which shows that the duplicate check goes by name and not
// by C++ type.
class OtherDoor : public engine::Component {
public:
    static void describe(engine::TypeBuilder<OtherDoor>& t) { t.name("Door"); }
};

class Nameless : public engine::Component {};

std::string refusal(const std::function<void(engine::TypeRegistry&)>& add) {
    engine::TypeRegistry types;
    types.add<Door>();
    try {
        add(types);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    // Matches none of the expected messages, so a type wrongly let in fails the comparison.
    return "accepted";
}

TEST(TypeRegistry, RefusesNamelessAndDuplicateTypesWithAReason) {
    EXPECT_EQ(refusal([](engine::TypeRegistry& t) { t.add<Nameless>(); }),
              "component type (anonymous namespace)::Nameless has no name: give it one with t.name(\"...\") "
              "in its describe()");
    EXPECT_EQ(refusal([](engine::TypeRegistry& t) { t.add<OtherDoor>(); }),
              "component type 'Door' is registered twice");
    EXPECT_EQ(refusal([](engine::TypeRegistry& t) { t.add<Door>(); }),
              "component type 'Door' is registered twice");
    engine::TypeRegistry types;
    types.add<Door>();
    EXPECT_EQ(types.find("Door"), &engine::typeOf<Door>());
    EXPECT_EQ(types.all().size(), 1u);
}

}  // namespace
