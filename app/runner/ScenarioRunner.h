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

// Plays a scenario script against a session, as a player's actions would reach the game.
// Exit codes: 0 all passed, 1 an expect failed, 2 a line names nothing that exists.
class ScenarioRunner {
public:
    ScenarioRunner(GameSession& session, std::ostream& out, std::ostream& err);

    int run(const ScenarioScript& script);

    static constexpr int kPassed = 0;
    static constexpr int kExpectFailed = 1;
    static constexpr int kBadLine = 2;

private:
    struct Outcome {
        int code = kPassed;
        std::string message;
    };

    Outcome execute(const ScriptCommand& cmd);
    Outcome expect(const ScriptCommand& cmd);
    Outcome runFrames(int frames);

    Outcome call(const ScriptCommand& cmd);
    Outcome pointer(const ScriptCommand& cmd);
    Outcome stick(const ScriptCommand& cmd);
    Outcome setValue(const ScriptCommand& cmd);
    Outcome physicsEvent(const ScriptCommand& cmd);
    Outcome ads(const ScriptCommand& cmd);
    // The session's simulated ad network; throws (a bad line) when it runs on another.
    engine::SimulatedAdNetwork& simulatedAds() const;
    Outcome loadScene(const std::string& which);

    Outcome resolve(const std::string& text, Target& target);
    // The first T on the object a selector names.
    template <typename T>
    Outcome componentOn(const std::string& selector, const char* what, T*& found);
    Outcome readValue(const Target& target, nlohmann::json& value);
    static Outcome bad(std::string message) { return {kBadLine, std::move(message)}; }
    static Outcome failed(std::string message) { return {kExpectFailed, std::move(message)}; }

    nlohmann::json dump() const;

    GameSession& session_;
    Selector selector_;
    std::ostream& out_;
    std::ostream& err_;
};

// Compares what was found with what was expected: numbers within 1e-4, else as text.
bool compareValues(const nlohmann::json& found, CompareOp op, const std::string& expected);

}  // namespace runner
