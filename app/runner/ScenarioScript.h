#pragma once

#include "app/runner/ScenarioActions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

struct CommandRow;

struct Token {
    std::string text;
    bool quoted = false;
};

// One line of a scenario script, checked for its shape: a known command with the right number
// and kind of arguments. Whether its selectors name anything is known only when it runs.
struct ScriptCommand {
    int line = 0;
    std::string source;  // the line as written, for messages
    std::string name;    // "frames", "expect", ...
    std::vector<Token> args;
    const CommandRow* row = nullptr;  // the command's row, or the expect form's
};

struct ParseError {
    int line = 0;
    std::string message;
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
std::optional<CompareOp> parseCompareOp(std::string_view text);
const char* compareOpText(CompareOp op);

// How an argument is checked when the script is read.
enum class Arg {
    Any,
    Int,      // a 32-bit whole number
    Number,   // a number that fits a 32-bit float
    Count,    // a whole number of frames from 0 to ScenarioScript::kMaxFrames
    Seconds,  // a number of seconds from 0
    Bool,
    Op,
    Word,
};

// One command or expect form: its grammar, its line of help and what runs it.
struct CommandRow {
    const char* name;
    std::vector<Arg> args;
    int optional;  // how many trailing args may be left out
    const char* usage;
    ScenarioActions::Handler run;
    std::vector<std::string> choices = {};  // first argument, when it is a fixed word
    // A check beyond the argument kinds; the problem, or empty.
    std::string (*check)(const std::vector<Token>& args) = nullptr;
};

// Splits a line into tokens: whitespace separates, double quotes group (with \" and \\ inside), and
// a token that starts with # starts a comment. Empty on a blank or comment line.
std::optional<std::vector<Token>> tokenize(std::string_view line, std::string& error);

class ScenarioScript {
public:
    // The longest run one `frames`, `seconds` or `--frames` may ask for: about four and a half
    // hours of play at 60 frames a second.
    static constexpr long long kMaxFrames = 1'000'000;
    // A value (a vector, a JSON array or object) nests at most this deep, as in scene files.
    static constexpr int kMaxNesting = 64;

    // Parses the whole text; on the first bad line returns nullopt and fills error.
    static std::optional<ScenarioScript> parse(std::string_view text, ParseError& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

    // Every command, and every form of `expect`, in the order --help lists them.
    static const std::vector<CommandRow>& commandTable();
    static const std::vector<CommandRow>& expectTable();

    // The command list with each one's arguments, for --help.
    static std::string help();

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace runner
