#pragma once

#include "app/runner/ScenarioScript.h"
#include "app/runner/Selector.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>

namespace engine {
class SimulatedAdNetwork;
}

namespace runner {

class GameSession;

// Plays a scenario script against a session, as a player's actions would reach the game: each line
// runs the handler its row of the command table names.
// Exit codes: 0 all passed, 1 an expect failed, 2 a line names nothing that exists.
class ScenarioRunner final : public ScenarioActions {
public:
    ScenarioRunner(GameSession& session, std::ostream& out, std::ostream& err);

    int run(const ScenarioScript& script);

    static constexpr int kPassed = Outcome::kPassed;
    static constexpr int kExpectFailed = Outcome::kExpectFailed;
    static constexpr int kBadLine = Outcome::kBadLine;

    Outcome loadScene(const ScriptCommand& cmd) override;
    Outcome frames(const ScriptCommand& cmd) override;
    Outcome seconds(const ScriptCommand& cmd) override;
    Outcome call(const ScriptCommand& cmd) override;
    Outcome pointer(const ScriptCommand& cmd) override;
    Outcome click(const ScriptCommand& cmd) override;
    Outcome key(const ScriptCommand& cmd) override;
    Outcome stick(const ScriptCommand& cmd) override;
    Outcome activate(const ScriptCommand& cmd) override;
    Outcome setValue(const ScriptCommand& cmd) override;
    Outcome writePref(const ScriptCommand& cmd) override;
    Outcome physicsEvent(const ScriptCommand& cmd) override;
    Outcome ads(const ScriptCommand& cmd) override;
    Outcome dump(const ScriptCommand& cmd) override;
    Outcome echo(const ScriptCommand& cmd) override;
    Outcome print(const ScriptCommand& cmd) override;

    Outcome expectPref(const ScriptCommand& cmd) override;
    Outcome expectPrefAbsent(const ScriptCommand& cmd) override;
    Outcome expectField(const ScriptCommand& cmd) override;
    Outcome expectActive(const ScriptCommand& cmd) override;
    Outcome expectEnabled(const ScriptCommand& cmd) override;
    Outcome expectText(const ScriptCommand& cmd) override;
    Outcome expectScene(const ScriptCommand& cmd) override;
    Outcome expectTimescale(const ScriptCommand& cmd) override;
    Outcome expectEvent(const ScriptCommand& cmd) override;
    Outcome expectLog(const ScriptCommand& cmd) override;
    Outcome expectUrl(const ScriptCommand& cmd) override;
    Outcome expectVibrations(const ScriptCommand& cmd) override;
    Outcome expectAdRequests(const ScriptCommand& cmd) override;
    Outcome expectAdExtra(const ScriptCommand& cmd) override;

private:
    Outcome runFrames(long long frames);
    // The session's simulated ad network; throws (a bad line) when it runs on another.
    engine::SimulatedAdNetwork& simulatedAds() const;
    Outcome resolve(const std::string& text, Target& target);
    Outcome objectOf(const std::string& selector, engine::SceneObject*& object);
    // The first T on the object a selector names.
    template <typename T>
    Outcome componentOn(const std::string& selector, const char* what, T*& found);
    Outcome readValue(const Target& target, nlohmann::json& value);
    static Outcome compare(const nlohmann::json& found, const Token& op, const Token& expected);
    static Outcome bad(std::string message) { return {kBadLine, std::move(message)}; }
    static Outcome failed(std::string message) { return {kExpectFailed, std::move(message)}; }

    nlohmann::json state() const;

    GameSession& session_;
    Selector selector_;
    std::ostream& out_;
    std::ostream& err_;
};

// Compares what was found with what was expected: numbers within 1e-4, else as text.
bool compareValues(const nlohmann::json& found, CompareOp op, const std::string& expected);

}  // namespace runner
