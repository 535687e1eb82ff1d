#pragma once

#include <SDL.h>
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Input;
}

namespace window {

// What the player's keys and gamepad do: data (content/input/bindings.json), with a player's
// overrides from bindings.json in the data folder. A control presses one game key (the name game
// code and scenario scripts read: "w", "space", "escape"), or asks the window for an action
// (fullscreen, screenshot); its keyboard keys are SDL key names, its gamepad inputs SDL
// game-controller button names or axis names ("triggerright", "lefty-": the axis pushed that way
// past half). `presses` names UI buttons a tap of the control works, the first one shown; `holds`
// names buttons held down for as long as the control is (the helicopter's lift and turn buttons). A stick
// hands one gamepad axis to the engine's gamepad axis of that index. An axis makes one of the
// engine's virtual axes ("Vertical") of two controls' game keys and a stick, so what drives is
// what the bindings say.
class KeyBindings {
public:
    enum class Action { None, Fullscreen, Screenshot };

    struct Control {
        std::string name;
        std::string key;  // empty for a window action
        Action action = Action::None;
        std::vector<std::string> keyboard;
        std::vector<std::string> gamepad;
        std::vector<std::string> presses;
        std::vector<std::string> holds;
    };
    struct Stick {
        std::string name;
        int axis = 0;
        std::string gamepad;
        bool invert = false;
    };
    struct Axis {
        std::string name;
        std::string negative, positive;  // controls
        std::string stick;               // "" for none
    };
    // A gamepad input a control listens to: a button, or an axis pushed one way past half.
    struct PadInput {
        SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
        SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
        int direction = 1;  // for an axis: +1 or -1
    };

    // The defaults; false with one message naming the file and what is wrong.
    bool loadDefaults(const std::filesystem::path& file, std::string& error);
    bool parseDefaults(const std::string& text, const std::string& origin, std::string& error);
    // A player's overrides: {"CONTROL": {"keyboard": [...], "gamepad": [...]}, ...}. Each entry that
    // is wrong is reported as one line in `problems` and its control keeps what it had; a file that
    // does not parse is one line and changes nothing. A missing file is no problem.
    void loadOverrides(const std::filesystem::path& file, std::vector<std::string>& problems);
    void applyOverrides(const std::string& text, const std::string& origin,
                        std::vector<std::string>& problems);
    void applyOverrideEntries(const nlohmann::json& doc, const std::string& origin,
                              std::vector<std::string>& problems);

    const std::vector<Control>& controls() const { return controls_; }
    const std::vector<Stick>& sticks() const { return sticks_; }
    const std::vector<Axis>& axes() const { return axes_; }
    // Gives the engine's Input the axes: each reads its controls' game keys and its stick's axis.
    void setUpAxes(engine::Input& input) const;
    const Control* control(const std::string& name) const;
    // The game key of the named control, or "" when there is none.
    std::string keyOf(const std::string& name) const;

    // Index into controls() of what this key or gamepad input works, or -1.
    int controlForKey(SDL_Keycode key) const;
    int controlForButton(SDL_GameControllerButton button) const;
    // Axis inputs of controls, for SDL's axis events.
    const std::vector<std::pair<PadInput, int>>& axisInputs() const { return axisInputs_; }
    // The stick of an SDL axis, or nullptr.
    const Stick* stickFor(SDL_GameControllerAxis axis) const;
    // A game key that some control presses: such keys reach the game only through their control.
    bool isControlKey(const std::string& gameKey) const;

    // One line a control and a stick, for --keys.
    std::string describe() const;
    // Where the bindings in force came from.
    const std::vector<std::string>& sources() const { return sources_; }

    static std::optional<PadInput> parsePadInput(const std::string& name);

private:
    bool readDefaults(const nlohmann::json& doc, const std::string& origin, std::string& error);
    std::string readControl(const nlohmann::json& j, Control& control) const;
    bool validKeys(const std::vector<std::string>& names, std::string& error) const;
    bool validPad(const std::vector<std::string>& names, std::string& error) const;
    void index();

    std::vector<Control> controls_;
    std::vector<Stick> sticks_;
    std::vector<Axis> axes_;
    std::map<SDL_Keycode, int> byKey_;
    std::map<SDL_GameControllerButton, int> byButton_;
    std::vector<std::pair<PadInput, int>> axisInputs_;
    std::vector<std::string> sources_;
};

}  // namespace window
