/*
 * Checks the key bindings as data: the shipped defaults, a player's overrides on top of them, and
 * the listing that printKeys writes. The first tests work on a KeyBindings in memory, handing it
 * JSON text with a file name that serves only as a label in messages. The later ones put real
 * files into temporary folders and run printKeys on them, reading its two streams and its exit
 * code. One rule runs through the override tests: a bad entry costs one line of complaint and
 * leaves its default in place, while good entries beside it still apply.
 */
#include "InputFixture.h"

#include "engine/vehicle/VehicleUserControl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using window::KeyBindings;
using window_test::InputWorld;

namespace {

// Guards the control names: they are looked up as plain strings, so renaming one in the content
// file without changing this list fails here.
TEST_F(InputWorld, TheShippedBindingsCoverTheControlsTheGameUses) {
    for (const char* control :
         {"accelerate", "brake", "steer left", "steer right", "handbrake", "horn", "reset", "respawn", "back",
          "climb", "descend", "turn left", "turn right", "water ahead", "water astern", "water left",
          "water right", "fullscreen", "screenshot"}) {
        SCOPED_TRACE(control);
        const KeyBindings::Control* c = bindings.control(control);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->keyboard.empty());
    }
    // keyOf gives the game key that the control presses, which is a different thing from the
    // physical keys listed in keyboard.
    EXPECT_EQ(bindings.keyOf("back"), "escape");
    // Two physical keys that lead to one control, so A and the left arrow steer alike.
    EXPECT_EQ(bindings.controlForKey(SDLK_a), bindings.controlForKey(SDLK_LEFT));
    const std::string printed = bindings.describe();
    // The listing is laid out in columns, so the spaces count: "handbrake" has 9 letters and 5
    // spaces follow before the game key.
    EXPECT_NE(printed.find("handbrake     space"), std::string::npos) << printed;
    EXPECT_NE(printed.find("axis Vertical: brake (s) to accelerate (w), or the drive stick"),
              std::string::npos)
        << printed;
}

// Headless, the vehicle reads its own gamepad button; in the window the pad reaches it only through
// the handbrake's binding. Both must be the same button, and not the one that presses UI buttons.
TEST_F(InputWorld, TheHandbrakeIsOneGamepadButtonInTheWindowAndHeadless) {
    const KeyBindings::Control* handbrake = bindings.control("handbrake");
    ASSERT_NE(handbrake, nullptr);
    // The comparison below takes the first name only, so a second button in the binding has to
    // fail here and not slip by unchecked.
    ASSERT_EQ(handbrake->gamepad.size(), 1u);
    const SDL_GameControllerButton bound =
        SDL_GameControllerGetButtonFromString(handbrake->gamepad[0].c_str());
    // The binding holds a name and the vehicle a number; SDL's own lookup turns one into the
    // other, and an unknown name would otherwise be compared as the invalid value.
    ASSERT_NE(bound, SDL_CONTROLLER_BUTTON_INVALID) << handbrake->gamepad[0];
    EXPECT_EQ(engine::VehicleUserControl{}.handbrakeGamepadButton, static_cast<int>(bound));
    EXPECT_NE(bindings.controlForButton(bound), bindings.controlForButton(SDL_CONTROLLER_BUTTON_A))
        << "the handbrake's button also presses the focused button";
    // Also sends the button through the translator, so the test covers the press itself and not
    // just the two tables.
    send(padButton(bound, true));
    frame();
    EXPECT_TRUE(input.getKey(handbrake->key));
}

// Axes are made of game keys, not physical ones: Horizontal runs from "a" to "d" whatever keys the
// player has bound to steering. The last number is the pad axis that feeds the same named axis.
TEST_F(InputWorld, TheBindingsSetUpTheAxesTheGameReads) {
    bindings.setUpAxes(input);
    struct Expected {
        const char* axis;
        std::vector<std::string> negative, positive;
        int gamepadAxis;
    };
    for (const Expected& e :
         {Expected{"Horizontal", {"a"}, {"d"}, 0}, Expected{"Vertical", {"s"}, {"w"}, 1},
          Expected{"Water Horizontal", {"j"}, {"l"}, 2}, Expected{"Water Vertical", {"k"}, {"i"}, 3}}) {
        SCOPED_TRACE(e.axis);
        const engine::Input::AxisSource* source = input.axisSource(e.axis);
        // Stops the test on an unknown axis, since the lines below read through the pointer.
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->negative, e.negative);
        EXPECT_EQ(source->positive, e.positive);
        EXPECT_EQ(source->gamepadAxis, e.gamepadAxis);
    }
}

TEST_F(InputWorld, AnOverrideMovesAKeyToItsControl) {
    std::vector<std::string> problems;
    bindings.applyOverrides(R"({"handbrake": {"keyboard": ["B", "W"]}})", "mine.json", problems);
    EXPECT_TRUE(problems.empty());
    // Made after the override, so that it works from the changed bindings; the fixture's own
    // translator was built before it.
    window::InputTranslator t(bindings);
    t.translate(key(SDLK_b, true), mapper);
    t.translate(key(SDLK_w, true), mapper);
    // No release is ever sent for this press. If Space still worked the handbrake, the key would
    // stay held and the last check on "space" would fail.
    t.translate(key(SDLK_SPACE, true), mapper);  // no longer bound, and "space" is handbrake's own key
    frame();
    // The game key keeps its name when the physical keys change: B and W now both press "space".
    EXPECT_TRUE(input.getKey("space"));
    EXPECT_FALSE(input.getKey("w"));  // W left accelerate for the handbrake
    // Both have to go up, since a control stays held as long as one of its inputs is down.
    t.translate(key(SDLK_b, false), mapper);
    t.translate(key(SDLK_w, false), mapper);
    frame();
    EXPECT_FALSE(input.getKey("space"));
    // Sources are in the order they were applied, so the latest override is at the back.
    EXPECT_EQ(bindings.sources().back(), "mine.json");
}

// An override text and the complete message it must give, compared word for word.
struct BadOverride {
    const char* text;
    const char* says;
};

// The first row's column comes from the JSON parser: after the brace it reads "n" as the start of
// null and stops at the "o", the third character. The wording up to the last semicolon is the
// library's, so a change of its messages shows up in this test.
TEST_F(InputWorld, ABadOverrideIsOneLineAndTheDefaultStays) {
    const std::vector<BadOverride> cases = {
        {"{not json",
         "mine.json: parse error at line 1, column 3: syntax error while parsing object key - invalid "
         "literal; last read: '{no'; expected string literal; the default bindings stay"},
        {R"(["handbrake"])", "mine.json: not a JSON object of controls; the default bindings stay"},
        {R"({"nitro": {"keyboard": ["N"]}})", "mine.json: nitro: no such control; its default binding stays"},
        {R"({"handbrake": {"keyboard": ["NoSuchKey"]}})",
         "mine.json: handbrake: keyboard: no key named 'NoSuchKey'; its default binding stays"},
        {R"({"handbrake": {"gamepad": ["turbo"]}})",
         "mine.json: handbrake: gamepad: no button or axis named 'turbo'; its default binding stays"},
        {R"({"handbrake": {"keyboard": "B"}})",
         "mine.json: handbrake: keyboard: expected a list of names; its default binding stays"},
        {R"({"handbrake": {"key": "b"}})",
         "mine.json: handbrake: only keyboard and gamepad can be changed; its default binding stays"},
        {R"({"handbrake": 3})",
         "mine.json: handbrake: expected {\"keyboard\": [...], \"gamepad\": [...]}; its default binding "
         "stays"},
    };
    for (const BadOverride& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh set for each row, so that one row's damage cannot hide in the next; the
        // fixture's bindings stay untouched as the measure.
        KeyBindings b = shipped();
        std::vector<std::string> problems;
        b.applyOverrides(c.text, "mine.json", problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], c.says);
        EXPECT_EQ(b.control("handbrake")->keyboard, std::vector<std::string>{"Space"});
        // Comparing the whole listing shows that no other control was changed along the way.
        EXPECT_EQ(b.describe(), bindings.describe());
    }
}

TEST_F(InputWorld, AGoodEntryBesideABadOneStillApplies) {
    std::vector<std::string> problems;
    bindings.applyOverrides(R"({"horn": {"keyboard": ["G"]}, "nitro": {}})", "mine.json", problems);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(bindings.control("horn")->keyboard, std::vector<std::string>{"G"});
}

// Defaults are stricter than overrides: the first fault refuses the file, and one message says
// which section, which entry and what is wrong. The rows about axes carry valid controls, so that
// reading gets as far as the axis that is at fault.
TEST(KeyBindingsDefaults, ABrokenDefaultsFileIsRefusedWithWhereAndWhat) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "b.json: not a JSON object"},
        {R"({"controls": [{"name": "go", "keyboard": ["W"]}]})",
         "b.json: controls: go: needs the game key it presses"},
        {R"({"controls": [{"name": "go", "key": "w"}, {"name": "go", "key": "s"}]})",
         "b.json: controls: go: named twice"},
        {R"({"controls": [{"name": "go", "action": "warp"}]})",
         "b.json: controls: go: no action named 'warp'"},
        {R"({"controls": [], "sticks": [{"name": "s", "axis": 9, "gamepad": "leftx"}]})",
         "b.json: sticks: s: axis must be 0 to 7"},
        {R"({"controls": [{"name": "go", "key": "w"}], "axes": {}})", "b.json: axes: expected a list"},
        {R"({"controls": [{"name": "go", "key": "w"}], "axes": [{"name": "V", "positive": "go"}]})",
         "b.json: axes: V: needs a name and its negative and positive controls"},
        {R"({"controls": [{"name": "go", "key": "w"}], "axes": [{"name": "V", "negative": "stop", "positive": "go"}]})",
         "b.json: axes: V: no control named 'stop'"},
        {R"({"controls": [{"name": "go", "key": "w"}, {"name": "big", "action": "fullscreen"}],
            "axes": [{"name": "V", "negative": "big", "positive": "go"}]})",
         "b.json: axes: V: 'big' presses no game key"},
        {R"({"controls": [{"name": "go", "key": "w"}, {"name": "stop", "key": "s"}],
            "axes": [{"name": "V", "negative": "stop", "positive": "go", "stick": "drive"}]})",
         "b.json: axes: V: no stick named 'drive'"},
        {R"({"controls": [{"name": "go", "key": "w"}, {"name": "stop", "key": "s"}],
            "axes": [{"name": "V", "negative": "stop", "positive": "go"}, {"name": "V", "negative": "go", "positive": "stop"}]})",
         "b.json: axes: V: named twice"},
    };
    for (const auto& [text, says] : cases) {
        SCOPED_TRACE(text);
        KeyBindings b;
        std::string error;
        // The text is passed in directly; "b.json" is just the label that the messages begin with.
        EXPECT_FALSE(b.parseDefaults(text, "b.json", error));
        EXPECT_EQ(error, says);
    }
}

// --keys in a data folder of its own, with the player's file as given.
struct KeysListing {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders. current_test_info() is null outside a running test, so this can be built only
    // inside one.
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("portside-keys-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ostringstream out, err;
    // Starts at a value that differs from the 0 the tests expect.
    int code = -1;

    explicit KeysListing(const std::string& playersFile) {
        // Clears what an interrupted run with the same process id may have left.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before printKeys reads it.
        std::ofstream(data / "bindings.json") << playersFile;
        runner::SessionOptions session;
        session.contentRoot = PORTSIDE_SOURCE_DIR "/content";
        session.dataDir = data;
        code = window::WindowGame::printKeys(session, out, err);
    }
    ~KeysListing() { std::filesystem::remove_all(data); }

    // The line of that control, or "".
    std::string line(const std::string& control) const {
        // rfind at position 0 asks whether the line starts with the text. The two spaces mark the
        // end of the name column, so "water" would not match the line of "water ahead".
        std::istringstream lines(out.str());
        for (std::string l; std::getline(lines, l);)
            if (l.rfind(control + "  ", 0) == 0) return l;
        return {};
    }
};

TEST(KeysListing, ListsEveryKeyAPlayerNeedsAndTheFilesTheyCameFrom) {
    KeysListing keys(R"({"horn": {"keyboard": ["G"]}})");
    EXPECT_EQ(keys.code, 0);
    EXPECT_EQ(keys.err.str(), "");
    // The horn is on G from the player's file, the other rows come from the shipped defaults. "AC
    // Back" is SDL's name for the back key of Android devices.
    const std::vector<std::pair<std::string, std::string>> needed = {
        {"accelerate", "W, Up"},
        {"brake", "S, Down"},
        {"steer left", "A, Left"},
        {"steer right", "D, Right"},
        {"handbrake", "Space"},
        {"horn", "G"},
        {"reset", "R"},
        {"respawn", "T"},
        {"back", "Escape, AC Back"},
        {"climb", "E, PageUp"},
        {"descend", "Q, PageDown"},
        {"turn left", "Z"},
        {"turn right", "C"},
        {"water ahead", "I"},
        {"water astern", "K"},
        {"water left", "J"},
        {"water right", "L"},
        {"fullscreen", "F11"},
        {"screenshot", "F12"},
    };
    for (const auto& [control, keyboard] : needed) {
        SCOPED_TRACE(control);
        const std::string l = keys.line(control);
        // Two spaces on both sides make this the whole column: with a further key bound, "W, Up"
        // would be followed by a comma and not be found.
        EXPECT_NE(l.find("  " + keyboard + "  "), std::string::npos) << l;
    }
    // Each file that was used is listed on a line of its own that starts with "# ".
    EXPECT_NE(keys.out.str().find("# " + (keys.data / "bindings.json").string() + "\n"), std::string::npos)
        << keys.out.str();
    EXPECT_NE(keys.out.str().find("axis Vertical: brake (s) to accelerate (w)"), std::string::npos);
}

TEST(KeysListing, ABrokenPlayersFileIsOneLineAndTheDefaultsAreListed) {
    KeysListing keys("{not json");
    // A broken player's file is not an error of the command: the listing is still printed and the
    // exit code stays 0.
    EXPECT_EQ(keys.code, 0);
    EXPECT_EQ(keys.err.str(),
              "portside: " + (keys.data / "bindings.json").string() +
                  ": parse error at line 1, column 3: syntax error while parsing object key - invalid "
                  "literal; last read: '{no'; expected string literal; the default bindings stay\n");
    EXPECT_NE(keys.line("horn").find("  H  "), std::string::npos) << keys.line("horn");
    EXPECT_EQ(keys.out.str().find(keys.data.string()), std::string::npos) << "the broken file is no source";
}

// Files a player (or whoever edits the content folder) may leave where the bindings are read: each
// is one short line, and the keys listed are the game's own.
struct HostileFile {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Gets the path where the bindings file is looked for and puts something there, which need not
    // be a file.
    std::function<void(const std::filesystem::path&)> make;
    // A part of the message, not all of it, since the paths around it change from run to run.
    const char* says;
};

// Wraps inner in that many lists: nested(2, "7") gives [[7]]. An empty inner leaves an empty list
// in the middle.
std::string nested(int depth, const std::string& inner) {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

void writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Several rows would do harm if simply opened and read to the end: a fifo with no writer blocks
// its reader, and /dev/zero has no end. They have to be turned down by what they are, before their
// content is read.
const HostileFile kHostileFiles[] = {
    {"a_list_nested_100000_deep",
     [](const auto& p) { writeText(p, R"({"horn": {"keyboard": )" + nested(100000, "") + "}}"); },
     "nested deeper than 64 levels"},
    {"a_fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
    {"a_link_to_dev_zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "through a link"},
    {"a_360_mb_file",
     [](const auto& p) {
         // resize_file needs a file that exists, so a small valid one is written first and then
         // stretched.
         writeText(p, "{}");
         std::filesystem::resize_file(p, 360ull * 1024 * 1024);  // sparse: costs no disk
     },
     "larger than 64 MB"},
    {"a_folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
};

// Bad values inside a file that parses: the message quotes only the start of them.
const HostileFile kHostileValues[] = {
    {"a_key_name_of_a_megabyte",
     [](const auto& p) {
         // 1 << 20 is 1,048,576 letters; the message may show just the first few of them.
         writeText(p, R"({"horn": {"keyboard": [")" + std::string(1 << 20, 'K') + R"("]}})");
     },
     "keyboard: no key named 'KKKK"},
    {"a_list_where_a_key_name_goes",
     [](const auto& p) {
         // 60 lists inside the keyboard list and the two objects make 63 levels, just within the
         // limit of 64, so the file parses and it is the value that gets refused.
         writeText(p,
                   R"({"horn": {"keyboard": [)" + nested(60, "\"" + std::string(1000, 'x') + "\"") + "]}}");
     },
     "keyboard: expected a list of names, found [[[["},
    {"a_control_name_of_a_megabyte",
     [](const auto& p) { writeText(p, "{\"" + std::string(1 << 20, 'c') + R"(": {"keyboard": ["G"]}})"); },
     ": cccc"},
};

// Serves as the limit for a message and as the length quoted when a check fails, so a runaway
// message does not flood the test's output.
constexpr std::size_t kShortLine = 400;

// --keys with the data folder's and the content folder's bindings as a row makes them.
struct HostileKeys {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("portside-hostile-keys-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path data = root / "data";
    std::filesystem::path content = root / "content";
    std::ostringstream out, err;

    // Makes the folders but no bindings file in either. A test adds one; the other stays absent,
    // and since exactly one line is expected, its absence must go unreported.
    HostileKeys() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(content / "input");
    }
    ~HostileKeys() { std::filesystem::remove_all(root); }

    // Call this after the file is in place, and once per object, because both streams keep what
    // was written before.
    int run() {
        runner::SessionOptions session;
        session.contentRoot = content;
        session.dataDir = data;
        return window::WindowGame::printKeys(session, out, err);
    }
    // One short line saying `says`, and the game's own horn key listed.
    void expectOneLineAndTheDefaults(int code, const std::string& says) {
        EXPECT_EQ(code, 0);
        const std::string e = err.str();
        // Counting line ends catches both a second complaint and a message that lacks its final
        // newline.
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e.substr(0, kShortLine);
        EXPECT_LT(e.size(), kShortLine) << e.substr(0, kShortLine);
        EXPECT_NE(e.find(says), std::string::npos) << e.substr(0, kShortLine);
        std::istringstream lines(out.str());
        // Looks for the horn on H, the key it has by default, on a line that starts with its name;
        // that shows the listing was made from working bindings.
        bool horn = false;
        for (std::string l; std::getline(lines, l);)
            horn = horn || (l.rfind("horn  ", 0) == 0 && l.find("  H  ") != std::string::npos);
        EXPECT_TRUE(horn) << out.str();
    }
};

class PlayersBindingsFile : public ::testing::TestWithParam<HostileFile> {};

// The content folder here has no bindings file, so the horn key listed comes from the game's
// built-in set.
TEST_P(PlayersBindingsFile, IsOneShortLineAndTheDefaultsStay) {
    HostileKeys keys;
    GetParam().make(keys.data / "bindings.json");
    keys.expectOneLineAndTheDefaults(keys.run(), GetParam().says);
    // Fits both endings: "the default bindings stay" for a whole file and "its default binding
    // stays" for a single control.
    EXPECT_NE(keys.err.str().find("default binding"), std::string::npos);
}

// A player's file meets both tables: the five that cannot be read as bindings and the three that
// parse but hold bad values.
INSTANTIATE_TEST_SUITE_P(Hostile, PlayersBindingsFile,
                         ::testing::Values(kHostileFiles[0], kHostileFiles[1], kHostileFiles[2],
                                           kHostileFiles[3], kHostileFiles[4], kHostileValues[0],
                                           kHostileValues[1], kHostileValues[2]),
                         [](const auto& param) { return std::string(param.param.name); });

class ContentBindingsFile : public ::testing::TestWithParam<HostileFile> {};

// The same files in the content folder's place, with no player's file beside them. The message
// ends differently, because here the built-in bindings replace the whole file.
TEST_P(ContentBindingsFile, IsOneShortLineAndTheGamesOwnBindingsAreUsed) {
    HostileKeys keys;
    GetParam().make(keys.content / "input" / "bindings.json");
    keys.expectOneLineAndTheDefaults(keys.run(), GetParam().says);
    EXPECT_NE(keys.err.str().find("the game's own bindings are used"), std::string::npos);
}

// Takes the whole table, so a row added to it is tested here at once, while the player's list
// above names its rows one by one.
INSTANTIATE_TEST_SUITE_P(Hostile, ContentBindingsFile, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
