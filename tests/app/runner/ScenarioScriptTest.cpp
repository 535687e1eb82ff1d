/*
 * Checks how scenario text becomes commands and how values are compared with the text written in a
 * script. Refused lines run as a table, each pairing a text with the line and reason the parser
 * must report through ParseError. Accepted text is checked token by token, while the stored fuzz
 * inputs need only end in a script or a numbered error. No script is run here, so no game session
 * is needed.
 */
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScenarioScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using runner::ParseError;
using runner::ScenarioScript;

namespace {

// Lines count from 1, and the message is matched as a substring, so the wording around it may
// change. The text is a bare pointer: a string built at run time must outlive the tests, as the
// two namespace-level ones below do.
struct BadLine {
    const char* text;
    int line;
    const char* message;
};

// 50,000 levels once crashed the runner inside the JSON library.
const std::string kDeepValue = "set /A.v " + std::string(50000, '[');
// One level past the limit of 64, in braces where the value above uses brackets, and inside a
// quoted expectation instead of a set value.
const std::string kDeepExpected = "expect field /A.v == \"" + std::string(65, '{') + "\"";

class ScriptRefused : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptRefused, WithItsLineAndWhy) {
    ParseError error;
    EXPECT_FALSE(ScenarioScript::parse(GetParam().text, error));
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
}

// Comment and blank lines count towards the reported line, hence 3 for the open quote. 99999999999
// does not fit a 32-bit integer, yet must get the same range message as 1000001. 1e40 is a valid
// double but lies beyond a float's maximum of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Parser, ScriptRefused,
    ::testing::Values(
        BadLine{"frames 1\njump 3\n", 2, "unknown command 'jump'"},
        BadLine{"frames\n", 1, "missing argument"}, BadLine{"frames 1 2\n", 1, "too many arguments"},
        BadLine{"frames ten\n", 1, "expected a whole number"},
        BadLine{"seconds nan\n", 1, "expected a number"},
        BadLine{"pref-float MusicValue 1e40\n", 1, "fits a 32-bit float"},
        BadLine{"activate /A maybe\n", 1, "expected true or false"},
        BadLine{"expect field A.b ~ 3\n", 1, "expected one of =="},
        BadLine{"expect weather sunny\n", 1, "unknown expect form 'weather'"},
        BadLine{"expect\n", 1, "missing argument"}, BadLine{"trigger into /A /B\n", 1, "unknown 'into'"},
        BadLine{"ads fill maybe\n", 1, "usage: ads fill on|off"},
        BadLine{"ads reward now\n", 1, "usage: ads reward"},
        BadLine{"# fine\n\ntext /A == \"open\n", 3, "unterminated quote"},
        BadLine{"\"frames\" 1\n", 1, "unknown command"},
        BadLine{"frames -5\n", 1, "expected a whole number of frames from 0 to 1000000"},
        BadLine{"frames 1000001\n", 1, "expected a whole number of frames from 0 to 1000000"},
        BadLine{"frames 99999999999\n", 1, "expected a whole number of frames from 0 to 1000000"},
        BadLine{"seconds -0.5\n", 1, "expected a number of seconds from 0"},
        BadLine{kDeepValue.c_str(), 1, "nested deeper than 64 levels"},
        BadLine{kDeepExpected.c_str(), 1, "nested deeper than 64 levels"}));

// Six lines of text give four commands. The last has no newline after it and must still be read.
TEST(Parser, TokensQuotesAndComments) {
    ParseError error;
    auto script = ScenarioScript::parse(
        "# a comment line\n"
        "pref-int \"Selected Horse\" 2   # trailing comment\n"
        "expect field Slider#1.value == 0.5\n"
        "expect text /UI/Label == \"say \\\"hi\\\"\"\n"
        "\n"
        "frames 3",
        error);
    ASSERT_TRUE(script) << error.message;
    ASSERT_EQ(script->commands().size(), 4u);
    const auto& pref = script->commands()[0];
    EXPECT_EQ(pref.line, 2);
    EXPECT_EQ(pref.args[0].text, "Selected Horse");
    EXPECT_TRUE(pref.args[0].quoted);
    // The key and the number: the command word is not among the arguments, and the trailing
    // comment adds none.
    EXPECT_EQ(pref.args.size(), 2u);
    EXPECT_EQ(script->commands()[1].args[1].text, "Slider#1.value") << "# inside a token is no comment";
    EXPECT_EQ(script->commands()[2].args[3].text, "say \"hi\"");
    EXPECT_EQ(script->commands()[3].line, 6);
}

TEST(Compare, NumbersWithinToleranceTextAndVectors) {
    using runner::CompareOp;
    using runner::compareValues;
    EXPECT_TRUE(compareValues(0.30001, CompareOp::Eq, "0.3"));
    // Off by 0.0002 fails where 0.00001 passes above, so the tolerance lies between the two.
    EXPECT_FALSE(compareValues(0.3002, CompareOp::Eq, "0.3"));
    EXPECT_TRUE(compareValues(5, CompareOp::Ge, "5"));
    EXPECT_TRUE(compareValues(4, CompareOp::Lt, "5"));
    EXPECT_TRUE(compareValues(true, CompareOp::Eq, "true"));
    EXPECT_TRUE(compareValues("Selected Horse", CompareOp::Eq, "Selected Horse"));
    EXPECT_TRUE(compareValues("abc", CompareOp::Ne, "abd"));
    EXPECT_TRUE(compareValues(nlohmann::json::array({1.0, 2.00001, 3.0}), CompareOp::Eq, "[1,2,3]"));
    EXPECT_TRUE(compareValues(nlohmann::json::array({1.0, 2.5, 3.0}), CompareOp::Ne, "[1,2,3]"));
    // Arrays of numbers compare for equality, but ordering them yields false even though 1 < 2.
    EXPECT_FALSE(compareValues(nlohmann::json::array({1.0}), CompareOp::Lt, "[2]"));
}

TEST(Parser, KeptFuzzInputsParseOrFailCleanly) {
    const std::filesystem::path dir = PORTSIDE_SOURCE_DIR "/tests/fuzz/regressions/scenario_parser";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ParseError error;
        auto script = ScenarioScript::parse(text.str(), error);
        EXPECT_TRUE(script || error.line > 0) << entry.path();
        ++seen;
    }
    // Without this an empty directory would pass with nothing parsed.
    EXPECT_GT(seen, 0);
}

}  // namespace
