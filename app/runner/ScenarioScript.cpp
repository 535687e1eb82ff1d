/*
 * Turns scenario text into a list of checked commands, so that a malformed line is refused before
 * anything is played. ScenarioScript::parse cuts the text into lines, tokenize cuts a line into
 * tokens, and checkCommand finds the matching table row and tests the arguments against it. The
 * two tables drive all of this: a row gives the argument kinds, how many may be left out, the
 * usage text and the ScenarioActions member that carries the command out. Checks report through a
 * string that is empty when all is well, and the first problem ends the parse with its line
 * number. Whether a selector or scene exists is not tested here.
 */
#include "app/runner/ScenarioScript.h"

#include "engine/content/FieldCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace runner {

namespace {

using A = ScenarioActions;

// Seconds the ad network takes to answer, as `ads latency` takes them.
std::optional<double> adLatency(const std::string& text) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // strtod skips what it can't read, so the end pointer must reach the end of the text: "2s"
    // stops at the s and is refused. Empty text would pass that test, hence its own check. The
    // range is written as a negated "inside" test because NaN fails both comparisons and is
    // thereby refused too.
    if (text.empty() || end != text.c_str() + text.size() || !(seconds >= 0.0 && seconds <= 60.0))
        return std::nullopt;
    return seconds;
}

// Runs last in checkForm, after the row's choices have been tested, so args[0] exists and is one
// of fill, latency, reward or close. The row's optional count admits one or two arguments for all
// four; this narrows it to two for fill and latency and one for the others.
std::string checkAds(const std::vector<Token>& args) {
    const std::string& sub = args[0].text;
    if (sub == "fill") {
        if (args.size() != 2 || (args[1].text != "on" && args[1].text != "off"))
            return "usage: ads fill on|off";
    } else if (sub == "latency") {
        if (args.size() != 2 || !adLatency(args[1].text)) return "usage: ads latency SECONDS (0 to 60)";
    } else if (args.size() != 1) {
        // Only reward and close get here, and they stand alone: "ads close now" is answered with
        // "usage: ads close".
        return "usage: ads " + sub;
    }
    return {};
}

// The number after the argument kinds is how many trailing arguments may be omitted: call lists
// three with 1 optional, so it takes two or three. Rows may share a handler, as press, down and up
// do; it receives the whole ScriptCommand and has to tell them apart from that. The usage text
// serves both the help and the error messages, and limits written in it, such as the range of
// frames, must be kept in step with the checks.
const std::vector<CommandRow> kCommands{
    {"scene", {Arg::Any}, 0, "scene NAME-or-INDEX          load that scene now", &A::loadScene},
    {"frames", {Arg::Count}, 0, "frames N                     run N frames (0 to 1000000)", &A::frames},
    {"seconds",
     {Arg::Seconds},
     0,
     "seconds S                    run frames until S seconds of real time have passed",
     &A::seconds},
    {"call",
     {Arg::Any, Arg::Word, Arg::Any},
     1,
     "call SELECTOR OPERATION [ARG]  call a public operation, as a binding would",
     &A::call},
    {"press",
     {Arg::Any},
     0,
     "press SEL                    click that control directly, whatever is on top of it",
     &A::pointer},
    {"down", {Arg::Any}, 0, "down SEL                     pointer down on that object", &A::pointer},
    {"up", {Arg::Any}, 0, "up SEL                       pointer up on that object", &A::pointer},
    {"click",
     {Arg::Any},
     0,
     "click SEL                    mouse down where SEL is drawn (shown, on screen, on top), one frame, up",
     &A::click},
    {"click-covered",
     {Arg::Any},
     0,
     "click-covered SEL            the same click where SEL lies under something else, which takes it",
     &A::click},
    {"key-down",
     {Arg::Word},
     0,
     "key-down KEY                 hold a key (escape, m, w, a, s, d, space, up, ...)",
     &A::key},
    {"key-up", {Arg::Word}, 0, "key-up KEY                   release a key", &A::key},
    {"key", {Arg::Word}, 0, "key KEY                      hold a key for one frame", &A::key},
    {"stick",
     {Arg::Any, Arg::Number, Arg::Number},
     0,
     "stick SEL X Y                deflect the on-screen joystick on that object",
     &A::stick},
    {"activate",
     {Arg::Any, Arg::Bool},
     0,
     "activate SEL true|false      activate or deactivate an object",
     &A::activate},
    {"set",
     {Arg::Any, Arg::Any},
     0,
     "set SELECTOR.FIELD VALUE     set a field or a process-wide value",
     &A::setValue},
    {"pref-int", {Arg::Any, Arg::Int}, 0, "pref-int KEY V               write the store", &A::writePref},
    {"pref-float", {Arg::Any, Arg::Number}, 0, "pref-float KEY V             write the store", &A::writePref},
    {"pref-string", {Arg::Any, Arg::Any}, 0, "pref-string KEY V            write the store", &A::writePref},
    {"pref-delete", {Arg::Any}, 0, "pref-delete KEY              delete a key", &A::writePref},
    {"trigger",
     {Arg::Word, Arg::Any, Arg::Any},
     0,
     "trigger enter|stay|exit A B   report B's collider to A's trigger volume",
     &A::physicsEvent,
     {"enter", "stay", "exit"}},
    {"contact",
     {Arg::Word, Arg::Any, Arg::Any},
     0,
     "contact start|end A B        report a contact of A with B",
     &A::physicsEvent,
     {"start", "end"}},
    {"ads",
     {Arg::Word, Arg::Word},
     1,
     "ads fill on|off | ads latency S | ads reward | ads close   drive the ad network",
     &A::ads,
     {"fill", "latency", "reward", "close"},
     checkAds},
    {"dump", {}, 0, "dump                         print the whole state as JSON", &A::dump},
    {"echo", {Arg::Any}, 0, "echo TEXT                    print a line", &A::echo},
    {"print",
     {Arg::Any},
     0,
     "print SELECTOR               print a value, an object's path, or a component's switch",
     &A::print},
};

// Rows for what follows the word expect. The kinds listed leave out the form's own name, although
// that name stays in the command's args at index 0, so a handler finds the first operand at
// args[1]. A name may also occur in the command table, as scene and pref-int do, with different
// arguments.
const std::vector<CommandRow> kExpectForms{
    {"pref-int", {Arg::Any, Arg::Op, Arg::Int}, 0, "expect pref-int KEY OP V", &A::expectPref},
    {"pref-float", {Arg::Any, Arg::Op, Arg::Number}, 0, "expect pref-float KEY OP V", &A::expectPref},
    {"pref-string", {Arg::Any, Arg::Op, Arg::Any}, 0, "expect pref-string KEY OP V", &A::expectPref},
    {"pref-absent", {Arg::Any}, 0, "expect pref-absent KEY", &A::expectPrefAbsent},
    {"field", {Arg::Any, Arg::Op, Arg::Any}, 0, "expect field SELECTOR.FIELD OP V", &A::expectField},
    {"active", {Arg::Any, Arg::Bool}, 0, "expect active SEL true|false   (own flag)", &A::expectActive},
    {"shown",
     {Arg::Any, Arg::Bool},
     0,
     "expect shown SEL true|false    (active in the hierarchy)",
     &A::expectActive},
    {"enabled",
     {Arg::Any, Arg::Bool},
     0,
     "expect enabled SEL true|false  (a component's own switch)",
     &A::expectEnabled},
    {"text", {Arg::Any, Arg::Op, Arg::Any}, 0, "expect text SEL OP \"...\"", &A::expectText},
    {"scene", {Arg::Any}, 0, "expect scene NAME-or-INDEX", &A::expectScene},
    {"timescale", {Arg::Op, Arg::Number}, 0, "expect timescale OP V", &A::expectTimescale},
    {"event", {Arg::Any}, 0, "expect event NAME             (analytics)", &A::expectEvent},
    {"no-event", {Arg::Any}, 0, "expect no-event NAME", &A::expectEvent},
    {"log", {Arg::Any}, 0, "expect log \"...\"             (a log line containing the text)", &A::expectLog},
    {"no-log", {Arg::Any}, 0, "expect no-log \"...\"", &A::expectLog},
    {"url", {Arg::Any}, 0, "expect url \"...\"             (an address opened)", &A::expectUrl},
    {"vibrations", {Arg::Op, Arg::Int}, 0, "expect vibrations OP N", &A::expectVibrations},
    {"ad-requests", {Arg::Op, Arg::Int}, 0, "expect ad-requests OP N", &A::expectAdRequests},
    {"ad-extra",
     {Arg::Any, Arg::Any},
     0,
     "expect ad-extra KEY V         (on the latest ad request)",
     &A::expectAdExtra},
    {"no-ad-extra", {Arg::Any}, 0, "expect no-ad-extra KEY", &A::expectAdExtra},
};

// Sorts pointers, leaving the table in its written order. They point into the table passed in,
// which must outlive the result.
std::vector<const CommandRow*> byName(const std::vector<CommandRow>& table) {
    std::vector<const CommandRow*> sorted;
    for (const auto& row : table) sorted.push_back(&row);
    // Comparing through string_view orders by characters, and a shorter name precedes its
    // extensions: key, key-down, key-up.
    std::sort(sorted.begin(), sorted.end(),
              [](auto* a, auto* b) { return std::string_view(a->name) < b->name; });
    return sorted;
}

// Exact, case-sensitive match. The first row wins, so a second row of the same name in one table
// would be unreachable. The pointer is kept in ScriptCommand::row, so it relies on the table
// staying put.
const CommandRow* findRow(const std::vector<CommandRow>& table, std::string_view name) {
    for (const auto& row : table)
        if (name == row.name) return &row;
    return nullptr;
}

// from_chars takes no leading space or plus sign and reports overflow as an error. Together with
// the test that it consumed all the text, this refuses "+5", "5.0", "5 " and values beyond an int,
// as well as empty text.
bool isInt(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", which isfinite turns away. The last test bounds the
    // size by float: 1e39 is a valid double but is refused, since it would not fit a 32-bit float.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) &&
           std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

// A whole number of frames within the limit.
bool isCount(const std::string& s) {
    // Read as long long so that a count too large for an int still parses and then fails the
    // limit, rather than depending on the width of int.
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && v >= 0 && v <= ScenarioScript::kMaxFrames;
}

bool isSeconds(const std::string& s) {
    // The order matters: stod throws on text that holds no number and ignores trailing characters,
    // so isNumber must have accepted the whole text first.
    return isNumber(s) && std::stod(s) >= 0.0;
}

// Returns an empty string when the token fits, otherwise the message to show. Quoting matters to
// Word alone: "5" in quotes still passes as an Int.
std::string checkArg(Arg kind, const Token& t) {
    switch (kind) {
        case Arg::Any:
            return {};
        case Arg::Int:
            return isInt(t.text) ? std::string() : "expected a whole number, found '" + t.text + "'";
        case Arg::Number:
            return isNumber(t.text) ? std::string()
                                    : "expected a number that fits a 32-bit float, found '" + t.text + "'";
        case Arg::Count:
            return isCount(t.text)
                       ? std::string()
                       : "expected a whole number of frames from 0 to " +
                             std::to_string(ScenarioScript::kMaxFrames) + ", found '" + t.text + "'";
        case Arg::Seconds:
            return isSeconds(t.text) ? std::string()
                                     : "expected a number of seconds from 0, found '" + t.text + "'";
        case Arg::Bool:
            return t.text == "true" || t.text == "false" ? std::string()
                                                         : "expected true or false, found '" + t.text + "'";
        case Arg::Op:
            return parseCompareOp(t.text) ? std::string()
                                          : "expected one of == != < <= > >=, found '" + t.text + "'";
        case Arg::Word:
            // Quotes are refused here, so a key name or operation must be written bare, while an
            // Any argument may be quoted to hold spaces or nothing at all.
            return t.quoted || t.text.empty() ? "expected a word, found '" + t.text + "'" : std::string();
    }
    // Reached only by a kind that has no case above, which would then be accepted unchecked; a new
    // kind needs its own case.
    return {};
}

// The parameter first is the index where the form's arguments begin: 0 for a command, 1 for an
// expect form, whose name occupies args[0]. The checks go from count to kinds to choices to the
// row's own check, and each may rely on those before it.
std::string checkForm(const CommandRow& form, const std::vector<Token>& args, std::size_t first) {
    // Unsigned subtraction: args must hold at least first tokens, or this wraps to a huge count.
    // checkCommand ensures it by refusing a bare expect.
    const std::size_t given = args.size() - first;
    const std::size_t most = form.args.size();
    const std::size_t least = most - static_cast<std::size_t>(form.optional);
    if (given < least) return "missing argument; usage: " + std::string(form.usage);
    if (given > most) return "too many arguments; usage: " + std::string(form.usage);
    for (std::size_t i = 0; i < given; ++i) {
        std::string problem = checkArg(form.args[i], args[first + i]);
        if (!problem.empty()) return problem;
    }
    if (!form.choices.empty()) {
        // Reads the first argument unguarded, so a row with choices must have at least one
        // argument that is not optional. Thus "trigger leave A B" passes as a Word and is stopped
        // here.
        const std::string& w = args[first].text;
        bool known = false;
        for (const auto& c : form.choices) known |= c == w;
        if (!known) return "unknown '" + w + "'; usage: " + std::string(form.usage);
    }
    // The row's check gets the full list, not shifted by first; one added to an expect form would
    // see the form's name at args[0].
    return form.check ? form.check(args) : std::string();
}

// Values are read as JSON when they run; a deep one would exhaust the stack of whatever reads it.
std::string checkNesting(const std::vector<Token>& tokens) {
    for (const Token& t : tokens) {
        std::size_t offset = 0;
        // The offset is required by the call but not used; the message names only the limit.
        if (!engine::FieldCodec::nestingWithin(t.text, ScenarioScript::kMaxNesting, offset)) {
            return "a value nested deeper than " + std::to_string(ScenarioScript::kMaxNesting) + " levels";
        }
    }
    return {};
}

// The row of the line's command (or expect form) and whether its arguments fit it.
std::string checkCommand(ScriptCommand& cmd, bool nameQuoted) {
    // Comes before the row is looked up, and covers all arguments whatever their kind, so a
    // handler that reads one as JSON need not measure its depth again.
    if (auto problem = checkNesting(cmd.args); !problem.empty()) return problem;
    if (cmd.name == "expect") {
        if (cmd.args.empty()) return "missing argument; usage: expect FORM ...";
        cmd.row = findRow(ScenarioScript::expectTable(), cmd.args[0].text);
        if (!cmd.row) return "unknown expect form '" + cmd.args[0].text + "'";
        return checkForm(*cmd.row, cmd.args, 1);
    }
    // A quoted name is not looked up, so a line starting with "echo" in quotes is an unknown
    // command.
    cmd.row = nameQuoted ? nullptr : findRow(ScenarioScript::commandTable(), cmd.name);
    if (!cmd.row) return "unknown command '" + cmd.name + "'";
    return checkForm(*cmd.row, cmd.args, 0);
}

}  // namespace

// Matches the whole token, so a single = gives nullopt. checkArg uses this to validate Op
// arguments; compareOpText is its inverse, and a new operator belongs in both.
std::optional<CompareOp> parseCompareOp(std::string_view text) {
    if (text == "==") return CompareOp::Eq;
    if (text == "!=") return CompareOp::Ne;
    if (text == "<") return CompareOp::Lt;
    if (text == "<=") return CompareOp::Le;
    if (text == ">") return CompareOp::Gt;
    if (text == ">=") return CompareOp::Ge;
    return std::nullopt;
}

const char* compareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Eq:
            return "==";
        case CompareOp::Ne:
            return "!=";
        case CompareOp::Lt:
            return "<";
        case CompareOp::Le:
            return "<=";
        case CompareOp::Gt:
            return ">";
        case CompareOp::Ge:
            return ">=";
    }
    return "?";
}

// A blank or comment-only line gives an empty vector, which is success; nullopt means failure, and
// only then is error set.
std::optional<std::vector<Token>> tokenize(std::string_view line, std::string& error) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Counting the carriage return as a blank lets files with CRLF line ends parse like those
        // with LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a token begins, so the # in TYPE#2 stays part of the selector.
        if (c == '#') break;  // a comment runs to the end of the line
        Token t;
        // A quote counts only as a token's first character, and the closing one ends the token
        // even without a space: "a"b gives two tokens. Empty quotes still give a token, with empty
        // text.
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character as it is: \" gives a quote and \n gives the
                // letter n, not a line break. On the last character of the line it is kept, and
                // the quote is then unterminated.
                if (d == '\\' && i < line.size()) d = line[i++];
                t.text.push_back(d);
            }
            if (!closed) {
                error = "unterminated quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text.push_back(line[i++]);
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// All or nothing: the first bad line discards the commands read so far. On success error is left
// untouched, and empty text gives a script with no commands.
std::optional<ScenarioScript> ScenarioScript::parse(std::string_view text, ParseError& error) {
    ScenarioScript script;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        // find returns npos on a last line without a newline; min turns that into the end of the
        // text, so that line is read like the others.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so reported numbers match those of
        // the text.
        ++lineNo;
        std::string problem;
        auto tokens = tokenize(line, problem);
        if (!tokens) {
            error = {lineNo, problem};
            return std::nullopt;
        }
        if (tokens->empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Tokens are known to be non-empty here, which both [0] and begin() + 1 need. The row is
        // left for checkCommand to fill in.
        ScriptCommand cmd{lineNo, std::string(line), (*tokens)[0].text, {}};
        cmd.args.assign(tokens->begin() + 1, tokens->end());
        problem = checkCommand(cmd, (*tokens)[0].quoted);
        if (!problem.empty()) {
            error = {lineNo, problem};
            return std::nullopt;
        }
        script.commands_.push_back(std::move(cmd));
        if (end == text.size()) break;
    }
    return script;
}

const std::vector<CommandRow>& ScenarioScript::commandTable() {
    return kCommands;
}

const std::vector<CommandRow>& ScenarioScript::expectTable() {
    return kExpectForms;
}

// Built from the tables, so a new row shows up without a change here. The expect heading is
// written by hand because expect has no row in the command table, and the spacing inside the usage
// strings is what aligns the columns.
std::string ScenarioScript::help() {
    std::ostringstream out;
    out << "Scenario scripts: one command a line; a token starting with # starts a comment.\n"
           "Selectors: /A/B/C (path from a scene root), TYPE or TYPE#K (K-th component of that type on an\n"
           "active object), TYPE@K (inactive ones count too), tag:NAME or tag:NAME#K, SELECTOR.FIELD or\n"
           "SELECTOR.FIELD[I] (a field, or the object it refers to), GameConstants.FIELD.\n\nCommands:\n";
    for (const CommandRow* row : byName(kCommands)) out << "  " << row->usage << "\n";
    out << "  expect ...                   an assertion:\n";
    for (const CommandRow* row : byName(kExpectForms)) out << "    " << row->usage << "\n";
    out << "OP is one of == != < <= > >=; floats compare within 1e-4. A failed expect exits 1; a line that\n"
           "does not parse, or names nothing that exists, exits 2.\n"
           "Headless, key-down, key-up and key hand the game the key of that name, and click a pointer at\n"
           "the object's screen position, which the UI hit-tests. In the window (--window) they become\n"
           "SDL keyboard and mouse events on the window's own queue, read through the key bindings like a\n"
           "player's: key-down w is the W key, which drives because W is bound to accelerate. press, down,\n"
           "up and stick work the control directly, both ways, and bypass the bindings and hit testing.\n";
    return out.str();
}

}  // namespace runner
