// Vehicle definitions are content: content/vehicles/*.json, read through the scene loader, refused
// like scene files, and found by name by the controllers of a session's scenes.
#include "VehicleFixture.h"

#include "../store/TempFolder.h"

#include "app/runner/GameSession.h"
#include "engine/vehicle/WheelCollider.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <utility>

using namespace vehicle_test;

namespace {

// A content folder written by the test: file name (below the folder) to text.
class Content {
public:
    // Each pair becomes one file. The name may hold folders: "vehicles/cart.json" creates vehicles
    // first and then writes cart.json into it. The order of the pairs does not matter, as nothing
    // reads the folder before the constructor is done.
    explicit Content(std::initializer_list<std::pair<std::string, std::string>> files) {
        for (const auto& [name, text] : files) {
            const std::filesystem::path file = folder_ / name;
            // An ofstream creates the file but not the folders above it, so they have to exist
            // first. For a plain name such as "build.json" the parent is the temporary folder
            // itself, which create_directories accepts as it is.
            std::filesystem::create_directories(file.parent_path());
            // The stream is a temporary, so it is flushed and closed at the end of the statement,
            // before a test reads the file back.
            std::ofstream(file) << text;
        }
    }
    const std::filesystem::path& root() const { return folder_.path(); }

private:
    // Holds the files for as long as the Content lives, so tests keep it in a named local while
    // something reads from root().
    engine::test::TempFolder folder_;
};

TEST(Definitions, ShippedVehiclesAreAllInTheContentFolder) {
    const engine::VehicleDefinitions all = engine::VehicleDefinitions::read(shippedContent());
    // Compares the order as well as the names, which are expected sorted. A vehicle added to the
    // shipped content needs its name added here at its sorted place.
    EXPECT_EQ(all.names(), (std::vector<std::string>{"hummer", "jeep", "jetSki", "ship", "tank", "tankTruck",
                                                     "trailer", "trailerTruck", "truck"}));
    const engine::VehicleDefinition& tractor = *all.find("trailerTruck");
    // Stops the test here on a null trailer, since the next lines dereference it.
    ASSERT_NE(tractor.trailer, nullptr);
    EXPECT_EQ(tractor.trailer->name, "trailer");
    // The trailer reached through the tractor must carry the hitch point from the trailer's own
    // file, not a default one.
    EXPECT_EQ(tractor.trailer->hitchPoint, all.find("trailer")->hitchPoint);
    EXPECT_EQ(all.find("jetSki")->kind, engine::VehicleKind::Water);
    EXPECT_EQ(all.find("jetSki")->waterTag, "Water");
    EXPECT_TRUE(all.find("jetSki")->wheels.empty());
    EXPECT_EQ(all.find("ship")->kind, engine::VehicleKind::Water);
    EXPECT_EQ(all.find("ship")->waterTag, "Water");
    EXPECT_EQ(all.find("tank")->kind, engine::VehicleKind::Tracked);
}

// The two definitions name each other as trailers, cart to box and box to cart, so this also
// proves that reading ends on a cycle. Each wheel leaves out some fields, to tell values that were
// read from defaults.
TEST(Definitions, FieldsWheelsAndTrailerComeFromTheFile) {
    const Content content({{"vehicles/cart.json", R"({"objects": [
        {"name": "cart", "components": [{"type": "VehicleData", "fields": {
            "kind": "Tracked", "mass": 200, "chassisSize": [1, 1, 2], "trailerDefinition": "box"}}],
         "children": [
           {"name": "Front", "transform": {"position": [0, -0.2, 0.8]},
            "components": [{"type": "WheelData", "fields": {"radius": 0.3, "steer": true, "drive": false}}]},
           {"name": "Back", "transform": {"position": [0, -0.2, -0.8]},
            "components": [{"type": "WheelData", "fields": {"handbrake": true}}]}]}]})"},
                           {"vehicles/box.json", R"({"objects": [
        {"name": "box", "components": [{"type": "VehicleData", "fields": {
            "mass": 50, "hitchPoint": [0, 0, 1], "trailerDefinition": "cart"}}]}]})"},
                           {"vehicles/notes.txt", "not a definition"}});
    const engine::VehicleDefinitions all = engine::VehicleDefinitions::read(content.root());
    // cart.json is written first, yet box is expected first, and notes.txt adds no name and does
    // not get the folder refused.
    ASSERT_EQ(all.names(), (std::vector<std::string>{"box", "cart"}));
    const engine::VehicleDefinition& cart = *all.find("cart");
    EXPECT_EQ(cart.kind, engine::VehicleKind::Tracked);
    EXPECT_EQ(cart.mass, 200.0f);
    EXPECT_EQ(cart.chassisSize, glm::vec3(1, 1, 2));
    // Compared with a freshly made definition instead of a number, so changing the default does
    // not break the test.
    EXPECT_EQ(cart.maxSteerAngle, engine::VehicleDefinition{}.maxSteerAngle)
        << "a field left out keeps its default";
    ASSERT_EQ(cart.wheels.size(), 2u);
    // A wheel's position comes from the child object's transform, not from a WheelData field, and
    // the wheels keep the order of the children in the file: Front is 0, Back is 1.
    EXPECT_EQ(cart.wheels[0].position, glm::vec3(0, -0.2f, 0.8f));
    EXPECT_EQ(cart.wheels[0].radius, 0.3f);
    EXPECT_TRUE(cart.wheels[0].steer);
    EXPECT_FALSE(cart.wheels[0].drive);
    EXPECT_FALSE(cart.wheels[0].handbrake);
    // Back gives only the handbrake field, so its radius must be the default and not the 0.3 of
    // the wheel before it.
    EXPECT_EQ(cart.wheels[1].radius, engine::WheelDefinition{}.radius);
    EXPECT_TRUE(cart.wheels[1].handbrake);
    ASSERT_NE(cart.trailer, nullptr);
    EXPECT_EQ(cart.trailer->hitchPoint, glm::vec3(0, 0, 1));
    // The cycle is cut after one step: cart has box as its trailer, and that box has none. Looked
    // up by its own name, box does have a trailer, cart, as the last two checks show.
    EXPECT_EQ(cart.trailer->trailer, nullptr) << "a towed trailer pulls nothing itself";
    ASSERT_NE(all.find("box")->trailer, nullptr);
    EXPECT_EQ(all.find("box")->trailer->name, "cart");
}

// A missing vehicles folder gives an empty set and no exception. This differs from a vehicles
// entry that is there but is no folder, which is refused.
TEST(Definitions, AContentFolderWithoutVehiclesHasNone) {
    const Content content({{"build.json", R"({"scenes": []})"}});
    EXPECT_TRUE(engine::VehicleDefinitions::read(content.root()).names().empty());
}

// A definition file of one object, and its parts.
std::string definitionFile(const std::string& name, const std::string& components,
                           const std::string& children = "") {
    // The parts are pasted in as raw JSON between the brackets, so components and children may
    // each hold several elements with commas between them, and an empty string gives an empty
    // list. Only the name gets its quotes here.
    return R"({"objects": [{"name": ")" + name + R"(", "components": [)" + components +
           R"(], "children": [)" + children + "]}]}";
}
// The fields must be the text of a whole JSON object. The default "{}" makes a component with
// every field left at its default.
std::string vehicleData(const std::string& fields = "{}") {
    return R"({"type": "VehicleData", "fields": )" + fields + "}";
}
// The name is fixed, which is why the expected messages about wheels all speak of "/cart/Wheel0".
std::string wheel(const std::string& components, const std::string& children = "") {
    return R"({"name": "Wheel0", "components": [)" + components + R"(], "children": [)" + children + "]}";
}
std::string cart(const std::string& fields, const std::string& wheels = "") {
    return definitionFile("cart", vehicleData(fields), wheels);
}

// Why the folder's definitions are refused; empty when they are read.
std::string refusal(const std::filesystem::path& root) {
    // Only runtime_error counts as a refusal. An exception outside that family passes through and
    // fails the test that called.
    try {
        engine::VehicleDefinitions::read(root);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // No message means the folder was accepted, so a test that expects a refusal fails on
    // comparing its text with an empty string.
    return {};
}

// The content folder's file checks hold for definition files as for scenes.
TEST(Definitions, ContentFileChecksHold) {
    // The linked folder holds a good definition, which leaves the link as the only reason to
    // refuse it.
    engine::test::TempFolder outside;
    std::ofstream(outside / "cart.json") << cart("{}");
    const Content linked({{"build.json", "{}"}});
    // The message must give the path as seen inside the content folder, through the link, and not
    // the place the link leads to.
    std::filesystem::create_directory_symlink(outside.path(), linked.root() / "vehicles");
    EXPECT_EQ(refusal(linked.root()), (linked.root() / "vehicles/cart.json").string() +
                                          ": leads out of the content folder through a link");
    const Content file({{"vehicles", "not a folder"}});
    EXPECT_EQ(refusal(file.root()), (file.root() / "vehicles").string() + ": is not a folder");
    // Writing inner.json below it turns cart.json into a folder, so the name has the ending of a
    // definition file but cannot be read as one.
    const Content folder({{"vehicles/cart.json/inner.json", cart("{}")}});
    EXPECT_EQ(refusal(folder.root()),
              (folder.root() / "vehicles/cart.json").string() + ": is a folder, not a file");
}

struct BadFile {
    // Also becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    std::string text;  // of vehicles/cart.json, next to a good vehicles/box.json
    const char* says;  // after "<root>/vehicles/cart.json: "
};

class BadDefinition : public ::testing::TestWithParam<BadFile> {};

// Refused whole with one line naming the file, the object and the field, as scene files are.
TEST_P(BadDefinition, IsRefusedNamingFileObjectAndField) {
    // The second file is good in itself. It shows that one bad file refuses the whole folder, and
    // it supplies the "box" that the case of the doubled name collides with.
    const Content content({{"vehicles/cart.json", GetParam().text},
                           {"vehicles/box.json", definitionFile("box", vehicleData())}});
    const std::string refused = refusal(content.root());
    const std::string expected = (content.root() / "vehicles/cart.json").string() + ": " + GetParam().says;
    // Only the start of the message is compared, because some go on with text that the table
    // leaves out, such as the parser's details or the path of the other file. A shorter or empty
    // message is simply unequal, as substr stops at the end of the string.
    EXPECT_EQ(refused.substr(0, expected.size()), expected) << refused;
    EXPECT_EQ(refused.find('\n'), std::string::npos) << "one line";
}

// Each entry breaks one rule. The text expected for WrongKind, for example, is the path of
// cart.json, then ": ", then "/cart: VehicleData.mass: expected a number" and the value found.
// Values are quoted in JSON form, so 0 stays 0 while 1e9 comes out as 1000000000.0. In
// NameTakenByAnotherFile the object inside cart.json is called box, hence "/box".
INSTANTIATE_TEST_SUITE_P(
    Vehicles, BadDefinition,
    ::testing::Values(
        BadFile{"WrongKind", cart(R"({"mass": "heavy"})"),
                R"(/cart: VehicleData.mass: expected a number, found "heavy")"},
        BadFile{"UnknownField", cart(R"({"wheelz": 4})"), "/cart: VehicleData.wheelz: unknown field"},
        BadFile{"UnknownKind", cart(R"({"kind": "Hover"})"),
                R"(/cart: VehicleData.kind: unknown name "Hover")"},
        BadFile{"NoMass", cart(R"({"mass": 0})"), "/cart: VehicleData.mass: 0 is outside 1..1000000"},
        BadFile{"MassBeyondThePhysics", cart(R"({"mass": 1e9})"),
                "/cart: VehicleData.mass: 1000000000.0 is outside 1..1000000"},
        BadFile{"TrailerNamesNothing", cart(R"({"trailerDefinition": "ghost"})"),
                R"(/cart: VehicleData.trailerDefinition: no vehicle definition "ghost")"},
        BadFile{"NoVehicleData", definitionFile("cart", ""),
                "/cart: a vehicle definition needs a VehicleData component"},
        BadFile{"ForeignComponent",
                definitionFile("cart", vehicleData() + R"(, {"type": "VehicleController"})"),
                "/cart: VehicleController does not belong in a vehicle definition"},
        BadFile{"WheelWithoutWheelData", cart("{}", wheel("")),
                "/cart/Wheel0: a wheel needs a WheelData component"},
        BadFile{"WheelOfTheWrongKind",
                cart("{}", wheel(R"({"type": "WheelData", "fields": {"radius": true}})")),
                "/cart/Wheel0: WheelData.radius: expected a number, found true"},
        BadFile{"NestedWheels", cart("{}", wheel(R"({"type": "WheelData"})", R"({"name": "Hub"})")),
                "/cart/Wheel0: a wheel of a vehicle definition has no children"},
        BadFile{"NameTakenByAnotherFile", definitionFile("box", vehicleData()),
                R"(/box: vehicle definition "box" is also in )"},
        BadFile{"NotJson", R"({"objects": [)", "parse error"}),
    [](const auto& p) { return std::string(p.param.name); });

// A value of each field outside the range that keeps the simulation finite: refused at load with
// one line naming file, object and field.
struct OutOfRange {
    const char* name;
    std::string text;   // of vehicles/cart.json
    const char* field;  // "/cart: VehicleData.mass" as the line names it
};

class VehicleFieldRange : public ::testing::TestWithParam<OutOfRange> {};

// Checks the field and the words " is outside ", but not the limits themselves. A limit may
// therefore move without an edit here, as long as the value in the table still lies beyond it.
TEST_P(VehicleFieldRange, IsRefusedAtLoadNamingFileObjectAndField) {
    const Content content({{"vehicles/cart.json", GetParam().text}});
    const std::string refused = refusal(content.root());
    // The ": " after the field makes the name match in full, so a longer field name with the same
    // beginning would not pass.
    const std::string expected =
        (content.root() / "vehicles/cart.json").string() + ": " + GetParam().field + ": ";
    EXPECT_EQ(refused.substr(0, expected.size()), expected) << refused;
    EXPECT_NE(refused.find(" is outside "), std::string::npos) << refused;
    EXPECT_EQ(refused.find('\n'), std::string::npos) << "one line";
}

// Takes the number as text so that it reaches the file exactly as written. The closing "}}" ends
// the fields and the component; wheel() and cart() add the rest around it.
std::string wheelOfRadius(const char* radius) {
    return cart("{}", wheel(std::string(R"({"type": "WheelData", "fields": {"radius": )") + radius + "}}"));
}

// Each file sets a single field and leaves the others at their defaults, so the refusal must name
// that one. In a vector one bad part is enough: [2, 0, 4] fails for its zero alone. 3e38 still
// fits in a float, so it has to be caught by the range and not by overflow, and 1e-30 shows that
// being above zero is not enough for a mass.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, VehicleFieldRange,
    ::testing::Values(
        OutOfRange{"WheelWithoutASize", wheelOfRadius("0"), "/cart/Wheel0: WheelData.radius"},
        OutOfRange{"WheelAsBigAsAHouse", wheelOfRadius("50"), "/cart/Wheel0: WheelData.radius"},
        OutOfRange{"AlmostWeightless", cart(R"({"mass": 1e-30})"), "/cart: VehicleData.mass"},
        OutOfRange{"TorqueAtTheTopOfTheFloats", cart(R"({"engineTorque": 3e38})"),
                   "/cart: VehicleData.engineTorque"},
        OutOfRange{"NegativeEngineTorque", cart(R"({"engineTorque": -10})"),
                   "/cart: VehicleData.engineTorque"},
        OutOfRange{"BrakeTorque", cart(R"({"brakeTorque": 1e30})"), "/cart: VehicleData.brakeTorque"},
        OutOfRange{"HandbrakeTorque", cart(R"({"handbrakeTorque": -1})"),
                   "/cart: VehicleData.handbrakeTorque"},
        OutOfRange{"FlatChassis", cart(R"({"chassisSize": [2, 0, 4]})"), "/cart: VehicleData.chassisSize"},
        OutOfRange{"CentreOfMassFarAway", cart(R"({"centerOfMass": [5000, 0, 0]})"),
                   "/cart: VehicleData.centerOfMass"},
        OutOfRange{"ChassisFarAway", cart(R"({"chassisCenter": [0, 0, -5000]})"),
                   "/cart: VehicleData.chassisCenter"},
        OutOfRange{"HitchFarAway", cart(R"({"hitchPoint": [0, 1e6, 0]})"), "/cart: VehicleData.hitchPoint"},
        OutOfRange{"StiffSprings", cart(R"({"suspensionStiffness": 1e5})"),
                   "/cart: VehicleData.suspensionStiffness"},
        OutOfRange{"Damping", cart(R"({"suspensionDamping": 1e4})"), "/cart: VehicleData.suspensionDamping"},
        OutOfRange{"Compression", cart(R"({"suspensionCompression": -3})"),
                   "/cart: VehicleData.suspensionCompression"},
        OutOfRange{"RestLength", cart(R"({"suspensionRestLength": 50})"),
                   "/cart: VehicleData.suspensionRestLength"},
        OutOfRange{"Travel", cart(R"({"maxSuspensionTravel": -1})"),
                   "/cart: VehicleData.maxSuspensionTravel"},
        OutOfRange{"FrictionSlip", cart(R"({"frictionSlip": 1e3})"), "/cart: VehicleData.frictionSlip"},
        OutOfRange{"RollInfluence", cart(R"({"rollInfluence": 5})"), "/cart: VehicleData.rollInfluence"},
        OutOfRange{"SteerAngle", cart(R"({"maxSteerAngle": 90})"), "/cart: VehicleData.maxSteerAngle"},
        OutOfRange{"MaxSpeed", cart(R"({"maxSpeed": 1e5})"), "/cart: VehicleData.maxSpeed"},
        OutOfRange{"Drag", cart(R"({"drag": 1e3})"), "/cart: VehicleData.drag"},
        OutOfRange{"AngularDrag", cart(R"({"angularDrag": -1})"), "/cart: VehicleData.angularDrag"},
        OutOfRange{"Thrust", cart(R"({"thrust": 1e12})"), "/cart: VehicleData.thrust"},
        OutOfRange{"TurnTorque", cart(R"({"turnTorque": -5})"), "/cart: VehicleData.turnTorque"},
        OutOfRange{"FloatDepth", cart(R"({"floatDepth": 0})"), "/cart: VehicleData.floatDepth"}),
    [](const auto& p) { return std::string(p.param.name); });

// A scene's VehicleController finds its definition by name among the engine's definitions; an
// unknown name takes the truck, and without any definitions the kit's defaults, with a warning.
struct NamedCase {
    const char* name;
    // The name written into the controller, which need not exist among the definitions.
    const char* definition;
    bool shipped;         // the engine holds the shipped definitions
    const char* takes;    // the shipped definition it should drive as, or nullptr: the defaults
    const char* warning;  // in the log, or nullptr: none
};

class NamedDefinition : public ::testing::TestWithParam<NamedCase> {};

// Builds the vehicle by hand instead of through the factory, so that the controller has only a
// name to go by and must look up the definition itself.
TEST_P(NamedDefinition, ControllerTakesItsDefinitionFromTheEngine) {
    const NamedCase c = GetParam();
    // The case is captured by value, so the scene builder keeps its own copy and does not depend
    // on this function's local.
    VehicleScene w(
        [c](engine::Scene& s) {
            flatGround(s);
            engine::SceneObject& v = s.createObject("Vehicle");
            v.transform().setPosition({0, 1.6f, 0});
            // No mass is set here, so the mass compared below has to come from the definition.
            v.addComponent<engine::Rigidbody>();
            v.addComponent<engine::BoxCollider>().size = {2, 1, 4};
            // The name is set while the scene is being built, before the first step.
            v.addComponent<engine::VehicleController>().definition = c.definition;
        },
        c.shipped);
    w.step(50);
    auto& body = part<engine::Rigidbody>(w.find("/Vehicle"));
    auto& controller = part<engine::VehicleController>(w.find("/Vehicle"));
    // Without a shipped definition to compare with, a default-made one stands for the kit's
    // defaults.
    const engine::VehicleDefinition expected = c.takes ? definition(c.takes) : engine::VehicleDefinition{};
    EXPECT_EQ(body.mass, expected.mass);
    EXPECT_EQ(body.centerOfMass, expected.centerOfMass);
    ASSERT_EQ(controller.wheels().size(), expected.wheels.size());
    for (engine::WheelCollider* wheel : controller.wheels()) EXPECT_TRUE(wheel->isGrounded());
    bool warned = false;
    // The test for null comes first because find must not be given a null pointer. One matching
    // line anywhere in the log is enough.
    for (const std::string& line : w.engine.log().lines())
        warned |= c.warning && line.find(c.warning) != std::string::npos;
    EXPECT_EQ(warned, c.warning != nullptr);
}

// The last case asks for "truck", a name that is shipped, but runs without the definitions. Even
// the fallback vehicle is then unavailable and the defaults are used.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, NamedDefinition,
    ::testing::Values(NamedCase{"Jeep", "jeep", true, "jeep", nullptr},
                      NamedCase{"Tank", "tank", true, "tank", nullptr},
                      NamedCase{"UnknownTakesTheTruck", "hovercraft", true, "truck",
                                "unknown vehicle definition 'hovercraft' at '/Vehicle'; using the truck"},
                      NamedCase{
                          "NoDefinitionsAtAll", "truck", false, nullptr,
                          "unknown vehicle definition 'truck' at '/Vehicle'; using the kit's defaults"}),
    [](const auto& p) { return std::string(p.param.name); });

// The session reads the definitions at start, before anything runs, and refuses a bad one.
TEST(Definitions, SessionStartsWithTheContentsVehiclesOrNotAtAll) {
    const std::string scene = R"({"objects": [{"name": "Car", "components": [
        {"type": "Rigidbody"}, {"type": "VehicleController", "fields": {"definition": "cart"}}]}]})";
    const std::string build = R"({"scenes": [{"name": "Yard", "file": "scenes/Yard.json"}]})";
    struct Case {
        std::string cart;
        bool starts;
    };
    // Both passes use the same build file and scene and differ only in the vehicle's mass, so the
    // definition alone decides whether the session starts.
    for (const Case& c : {Case{cart(R"({"mass": 321})"), true}, Case{cart(R"({"mass": "x"})"), false}}) {
        const Content content(
            {{"build.json", build}, {"scenes/Yard.json", scene}, {"vehicles/cart.json", c.cart}});
        engine::test::TempFolder data;
        runner::SessionOptions options;
        options.contentRoot = content.root();
        options.dataDir = data.path();
        // Declared after content and data and so destroyed before them, which keeps both folders
        // in place for the whole life of the session.
        runner::GameSession session(options);
        std::string error;
        // Must stop the test on a mismatch, because the code below depends on knowing whether the
        // session runs.
        ASSERT_EQ(session.start(error), c.starts) << error;
        if (!c.starts) {
            // Searches inside the message, as the path of the temporary folder comes before this
            // text.
            EXPECT_NE(error.find("vehicles/cart.json: /cart: VehicleData.mass: expected a number"),
                      std::string::npos)
                << error;
            EXPECT_EQ(session.engine().scene().rootCount(), 0u) << "no scene ran";
            continue;
        }
        // Frames are run before the car is looked at, so that the scene's components have had a
        // chance to start.
        session.frame();
        session.frame();
        auto* car = session.engine().findPath("/Car");
        ASSERT_NE(car, nullptr);
        // 321 appears only in cart.json, so finding it on the body shows that the file's value
        // travelled through the session to the car.
        EXPECT_EQ(part<engine::Rigidbody>(*car).mass, 321.0f);
    }
}

}  // namespace
