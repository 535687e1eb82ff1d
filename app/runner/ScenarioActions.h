#pragma once

#include <string>

namespace runner {

struct ScriptCommand;

// What running one line gave: passed, a failed expect, or a line that names nothing that exists.
struct Outcome {
    static constexpr int kPassed = 0;
    static constexpr int kExpectFailed = 1;
    static constexpr int kBadLine = 2;

    int code = kPassed;
    std::string message;
};

// What the lines of a scenario script do; the command table names one of these for each command and
// expect form, so reading a script needs only this interface, never the game behind it.
class ScenarioActions {
public:
    using Handler = Outcome (ScenarioActions::*)(const ScriptCommand& cmd);

    virtual ~ScenarioActions() = default;

    virtual Outcome loadScene(const ScriptCommand& cmd) = 0;
    virtual Outcome frames(const ScriptCommand& cmd) = 0;
    virtual Outcome seconds(const ScriptCommand& cmd) = 0;
    virtual Outcome call(const ScriptCommand& cmd) = 0;
    virtual Outcome pointer(const ScriptCommand& cmd) = 0;
    virtual Outcome click(const ScriptCommand& cmd) = 0;
    virtual Outcome key(const ScriptCommand& cmd) = 0;
    virtual Outcome stick(const ScriptCommand& cmd) = 0;
    virtual Outcome activate(const ScriptCommand& cmd) = 0;
    virtual Outcome setValue(const ScriptCommand& cmd) = 0;
    virtual Outcome writePref(const ScriptCommand& cmd) = 0;
    virtual Outcome physicsEvent(const ScriptCommand& cmd) = 0;
    virtual Outcome ads(const ScriptCommand& cmd) = 0;
    virtual Outcome dump(const ScriptCommand& cmd) = 0;
    virtual Outcome echo(const ScriptCommand& cmd) = 0;
    virtual Outcome print(const ScriptCommand& cmd) = 0;

    virtual Outcome expectPref(const ScriptCommand& cmd) = 0;
    virtual Outcome expectPrefAbsent(const ScriptCommand& cmd) = 0;
    virtual Outcome expectField(const ScriptCommand& cmd) = 0;
    virtual Outcome expectActive(const ScriptCommand& cmd) = 0;
    virtual Outcome expectEnabled(const ScriptCommand& cmd) = 0;
    virtual Outcome expectText(const ScriptCommand& cmd) = 0;
    virtual Outcome expectScene(const ScriptCommand& cmd) = 0;
    virtual Outcome expectTimescale(const ScriptCommand& cmd) = 0;
    virtual Outcome expectEvent(const ScriptCommand& cmd) = 0;
    virtual Outcome expectLog(const ScriptCommand& cmd) = 0;
    virtual Outcome expectUrl(const ScriptCommand& cmd) = 0;
    virtual Outcome expectVibrations(const ScriptCommand& cmd) = 0;
    virtual Outcome expectAdRequests(const ScriptCommand& cmd) = 0;
    virtual Outcome expectAdExtra(const ScriptCommand& cmd) = 0;
};

}  // namespace runner
