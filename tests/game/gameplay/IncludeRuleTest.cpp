// The gameplay controller is reached through game/state only: no other game folder includes
// game/gameplay, and game/gameplay includes neither game/levels nor game/navigation, so the three
// folders cannot grow back into a cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// PORTSIDE_SOURCE_DIR must expand to a string literal, because it is joined to "/game" by literal
// concatenation.
const fs::path kGame = PORTSIDE_SOURCE_DIR "/game";

// The first folder below game/ ("" for a file in game/ itself, which only registers the types).
std::string folderOf(const std::string& pathInGame) {
    // Cuts at the first slash, so "levels/a/b.h" still gives "levels".
    const auto slash = pathInGame.find('/');
    return slash == std::string::npos ? std::string() : pathInGame.substr(0, slash);
}

std::vector<std::string> includesOf(const std::string& text) {
    // Anchored at the line start with blanks allowed around the #, so an indented directive
    // matches and one behind // does not. The group holds the path without its quotes or brackets.
    // Static, so that the pattern is compiled once and not for each file.
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line))
        if (std::regex_search(line, m, include)) found.push_back(m[1]);
    return found;
}

bool forbidden(const std::string& fromFolder, const std::string& included) {
    const auto in = [&](const char* folder) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The closing slash keeps a longer folder name that begins the same way from
        // matching.
        return included.rfind(std::string("game/") + folder + "/", 0) == 0;
    };
    // The controller's folder returns here, so its includes of its own headers are never held
    // against it.
    if (fromFolder == "gameplay") return in("levels") || in("navigation");
    return !fromFolder.empty() && in("gameplay");
}

// "file: included" for every include that breaks the rule.
std::vector<std::string> violations(const std::string& pathInGame, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& included : includesOf(text))
        if (forbidden(folderOf(pathInGame), included)) found.push_back(pathInGame + ": " + included);
    return found;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(IncludeRule, NoGameFileBreaksIt) {
    std::vector<std::string> found;
    std::size_t scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kGame)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++scanned;
        // folderOf() splits on forward slashes, and generic_string() gives those on each platform.
        const std::string relative = fs::relative(entry.path(), kGame).generic_string();
        for (std::string& v : violations(relative, readAll(entry.path()))) found.push_back(std::move(v));
    }
    // A wrong source path would find no files and so no violations; this keeps that from passing.
    EXPECT_GT(scanned, 0u) << "no sources found under " << kGame;
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

struct Case {
    const char* name;
    const char* path;
    const char* text;
    bool breaks;
};

class IncludeRuleCases : public ::testing::TestWithParam<Case> {};

TEST_P(IncludeRuleCases, AreToldApart) {
    // Only whether something was found is compared, not the message. The row's text goes straight
    // to violations(), so the path need not exist on disk.
    EXPECT_EQ(!violations(GetParam().path, GetParam().text).empty(), GetParam().breaks);
}

// Besides plain includes in both directions, the rows try blanks around the #, angle brackets and
// a commented line, which are the parts of the pattern easiest to break.
INSTANTIATE_TEST_SUITE_P(
    Includes, IncludeRuleCases,
    ::testing::Values(
        Case{"levelIncludesController", "levels/X.cpp",
             "#include \"game/gameplay/Gameplay_Script_Handler.h\"\n", true},
        Case{"spacedDirective", "hazards/X.h", "  #  include \"game/gameplay/GameplayTypes.h\"\n", true},
        Case{"controllerIncludesLevel", "gameplay/X.cpp", "#include \"game/levels/LevelsArchitecture.h\"\n",
             true},
        Case{"controllerIncludesCountdown", "gameplay/X.h", "#include <game/navigation/TimeScript.h>\n",
             true},
        Case{"levelIncludesState", "levels/X.cpp", "#include \"game/state/GameplayControl.h\"\n", false},
        Case{"levelIncludesCountdown", "levels/X.cpp", "#include \"game/navigation/TimeScript.h\"\n", false},
        Case{"controllerIncludesItself", "gameplay/X.cpp", "#include \"game/gameplay/X.h\"\n", false},
        Case{"registrationIncludesAll", "GameTypes.cpp", "#include \"game/gameplay/GameplayTypes.h\"\n",
             false},
        Case{"commentedOut", "levels/X.cpp", "// #include \"game/gameplay/X.h\"\n", false}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
