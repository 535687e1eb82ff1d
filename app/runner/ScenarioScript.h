#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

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
};

struct ParseError {
    int line = 0;
    std::string message;
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
std::optional<CompareOp> parseCompareOp(std::string_view text);
const char* compareOpText(CompareOp op);

// Splits a line into tokens: whitespace separates, double quotes group (with \" and \\ inside), and
// a token that starts with # starts a comment. Empty on a blank or comment line.
std::optional<std::vector<Token>> tokenize(std::string_view line, std::string& error);

class ScenarioScript {
public:
    // Parses the whole text; on the first bad line returns nullopt and fills error.
    static std::optional<ScenarioScript> parse(std::string_view text, ParseError& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

    // The command list with each one's arguments, for --help.
    static std::string help();

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace runner
