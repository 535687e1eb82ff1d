// Each dialog of the gameplay scene offers each action once: two buttons that do the same on one
// panel leave a player wondering what the other is for.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>

namespace {

using nlohmann::json;

const json* findChild(const json& objects, const std::string& name) {
    for (const json& o : objects)
        if (o.is_object() && o.value("name", "") == name) return &o;
    return nullptr;
}

// Operations that differ only in bookkeeping do the same for the player.
std::string actionOf(const json& onClick) {
    static const std::map<std::string, std::string> kSameAs = {{"resume_on_settings", "resume_game_play"}};
    json calls = onClick;
    for (json& call : calls)
        if (call.is_object() && call.contains("op")) {
            const auto same = kSameAs.find(call["op"].get<std::string>());
            if (same != kSameAs.end()) call["op"] = same->second;
        }
    return calls.dump();
}

// What each Button under the object does (its onClick list as text), keyed to the button's path.
void collectButtons(const json& o, const std::string& path, std::multimap<std::string, std::string>& found) {
    if (!o.is_object()) return;
    const std::string here = path + "/" + o.value("name", "");
    for (const json& c : o.value("components", json::array()))
        if (c.value("type", "") == "Button")
            found.emplace(actionOf(c.value("fields", json::object()).value("onClick", json::array())), here);
    if (o.contains("children"))
        for (const json& child : o.at("children")) collectButtons(child, here, found);
}

class PanelButtons : public ::testing::TestWithParam<const char*> {};

TEST_P(PanelButtons, NoTwoButtonsDoTheSame) {
    std::ifstream in(PORTSIDE_SOURCE_DIR "/content/scenes/Level1.json");
    const json scene = json::parse(in);
    const json* hud = findChild(scene.at("objects"), "HUD");
    ASSERT_NE(hud, nullptr);
    const json* panel = findChild(hud->at("children"), GetParam());
    ASSERT_NE(panel, nullptr) << GetParam();
    std::multimap<std::string, std::string> buttons;
    collectButtons(*panel, "/HUD", buttons);
    EXPECT_FALSE(buttons.empty());
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        const auto next = std::next(it);
        if (next != buttons.end() && next->first == it->first)
            ADD_FAILURE() << it->second << " and " << next->second << " both do " << it->first;
    }
}

INSTANTIATE_TEST_SUITE_P(Level1, PanelButtons, ::testing::Values("PausePanel", "CompletePanel", "FailPanel"));

}  // namespace
