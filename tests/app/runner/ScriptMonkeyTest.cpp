// Lines built at random from the script grammar, with selectors and values that name nothing, point
// past the end or hold the wrong kind, run one by one against a live session: whatever they say, the
// runner answers with an exit code and never crashes (run it under the asan preset too).
#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScenarioScript.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// Well-formed selectors sit beside ones with an index far out of range, an empty part or a stray
// separator. An entry must not contain a space, because it is pasted unquoted into a line and
// would split into two arguments.
const char* const kSelectors[] = {"/Probe",
                                  "/Canvas/Ping",
                                  "/Canvas/Hidden",
                                  "/Canvas/Volume",
                                  "/Canvas/Stick",
                                  "/Crate",
                                  "/Zone",
                                  "/Nope",
                                  "ScriptProbe",
                                  "ScriptProbe#2",
                                  "ScriptProbe#99",
                                  "ScriptProbe@1",
                                  "Slider",
                                  "Joystick",
                                  "tag:Cargo",
                                  "tag:Cargo#5",
                                  "tag:",
                                  "/Crate.Rigidbody.mass",
                                  "/Crate.position",
                                  "/Crate.position[2]",
                                  "/Crate.position[9]",
                                  "ScriptProbe.lastObject",
                                  "ScriptProbe.lastObject.Rigidbody.mass",
                                  "ScriptProbe.stick.radius",
                                  "/Canvas/Volume.Slider.value",
                                  "/Canvas/Ping.Button.onClick",
                                  "/Canvas/Ping.Button.onClick[0]",
                                  "/Canvas/Ping.Button.onClick[3]",
                                  "GameConstants.ModeId",
                                  "GameConstants.UnlockedMode",
                                  "GameConstants.Nope",
                                  "/",
                                  ".",
                                  "#",
                                  "ScriptProbe.",
                                  "ScriptProbe..calls",
                                  "Rigidbody#-1",
                                  "/Crate.[0]",
                                  "/Crate.Nope[x]"};

// Both ends of the 32-bit integer range, JSON of several shapes, and a bracket and a brace left
// open. Entries with a space carry their own quotes, so each stays one argument; the arrays are
// written without spaces for the same reason.
const char* const kValues[] = {"0",
                               "-1",
                               "7",
                               "2147483647",
                               "-2147483648",
                               "2.5",
                               "1e38",
                               "true",
                               "false",
                               "null",
                               "\"text\"",
                               "\"Selected Horse\"",
                               "[1,2,3]",
                               "[1,2]",
                               "[\"a\",1,null]",
                               "{}",
                               "{\"ref\":\"/Crate\"}",
                               "/Crate",
                               "/Nope",
                               "\"\"",
                               "[",
                               "{"};

// Operation names for the call templates, which use them both with and without a value, so an
// operation can be run with an argument missing or one too many.
const char* const kOps[] = {"ping",     "takeInt", "takeFloat",    "takeBool", "takeString", "takeObject",
                            "setValue", "release", "resetVehicle", "play",     "nope"};

// A lone S, V, O or K is a placeholder that fill replaces with a selector, value, operation or
// preference key; everything else is copied as it stands. A new template therefore cannot use one
// of these letters as a word of its own.
const char* const kTemplates[] = {"frames 1",
                                  "press S",
                                  "down S",
                                  "up S",
                                  "activate S true",
                                  "activate S false",
                                  "set S V",
                                  "call S O",
                                  "call S O V",
                                  "stick S V V",
                                  "trigger enter S S",
                                  "trigger exit S S",
                                  "contact start S S",
                                  "contact end S S",
                                  "print S",
                                  "expect field S == V",
                                  "expect field S > V",
                                  "expect text S == V",
                                  "expect active S true",
                                  "expect shown S false",
                                  "pref-int K V",
                                  "pref-float K V",
                                  "pref-string K V",
                                  "pref-delete K",
                                  "expect pref-int K == V",
                                  "expect pref-string K != V",
                                  "ads fill off",
                                  "ads reward",
                                  "ads close",
                                  "call ScriptProbe requestAd V",
                                  "call ScriptProbe showAd",
                                  "key escape",
                                  "scene 1",
                                  "scene 0",
                                  "dump"};

// Walks the pattern once and appends to a separate string, so pasted text is never searched for
// placeholders again. For example "set S V" may become "set /Crate 7", while the S in "call
// ScriptProbe showAd" stays, since a letter follows it.
std::string fill(const char* pattern, engine::Random& r) {
    // Relies on the upper bound of range being exclusive: with 11 operations the index must stay
    // within 0 to 10, or the read runs past the array.
    auto pick = [&](const auto& pool) {
        return std::string(pool[r.range(0, static_cast<int>(std::size(pool)))]);
    };
    std::string out;
    for (const char* c = pattern; *c; ++c) {
        // The test for the pattern's start comes before c[-1], so nothing ahead of the string is
        // read. Only S has that test: a pattern must not begin with a lone V, O or K, and none of
        // the templates does. Looking at c[1] is fine at the last letter, where it finds the
        // terminator.
        if (*c == 'S' && (c[1] == ' ' || c[1] == 0) && (c == pattern || c[-1] == ' '))
            out += pick(kSelectors);
        else if (*c == 'V' && (c[1] == ' ' || c[1] == 0) && c[-1] == ' ')
            out += pick(kValues);
        else if (*c == 'O' && (c[1] == ' ' || c[1] == 0) && c[-1] == ' ')
            out += pick(kOps);
        else if (*c == 'K' && (c[1] == ' ' || c[1] == 0) && c[-1] == ' ')
            out += r.range(0, 2) ? "XP" : "\"Selected Horse\"";
        else
            out += *c;
    }
    return out;
}

TEST(ScriptMonkey, RandomLinesAlwaysEndInAnExitCode) {
    runner::SessionOptions options;
    options.contentRoot = PORTSIDE_SOURCE_DIR "/tests/fixtures/e2e";
    options.dataDir = std::filesystem::temp_directory_path() / "portside-monkey";
    options.scriptProbe = true;
    // The directory name is the same on every run, so whatever an earlier run saved has to go
    // before the session starts.
    std::filesystem::remove_all(options.dataDir);
    runner::GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;
    std::ostringstream out, err;
    // One session and one runner serve all the lines, so effects pile up: an object switched off
    // or a scene loaded by one line is what later lines meet. A line that fails here may therefore
    // pass when run alone.
    runner::ScenarioRunner scenario(session, out, err);

    // A fixed seed, so a failure can be met again. The pools are part of that: adding or moving an
    // entry changes which lines are drawn.
    engine::Random random(7);
    int ran = 0, parsed = 0;
    for (int i = 0; i < 1500; ++i) {
        const std::string line =
            fill(kTemplates[random.range(0, static_cast<int>(std::size(kTemplates)))], random);
        runner::ParseError parseError;
        auto script = runner::ScenarioScript::parse(line, parseError);
        // A refused line is no failure, since the parser may turn down what the pools put
        // together. Only accepted lines reach the runner, and they are counted so the checks at
        // the end can tell whether enough did.
        if (!script) continue;
        ++parsed;
        const int code = scenario.run(*script);
        // The line is printed because the random mix cannot be read off the source. A crash would
        // end the whole process before this check.
        EXPECT_TRUE(code == 0 || code == 1 || code == 2) << line;
        ran += code == 0;
        // Emptied after each line, so the output of up to 1500 runs does not gather in memory.
        out.str({});
        err.str({});
    }
    // More than two thirds of the 1500 lines must parse; otherwise the test would mostly exercise
    // the parser's refusals.
    EXPECT_GT(parsed, 1000);
    EXPECT_GT(ran, 100) << "enough lines did something, so the test reaches the game";
}

}  // namespace
