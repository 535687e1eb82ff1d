/*
 * Reads controls, sticks and axes from JSON, checks them, and builds the lookups that turn a key,
 * pad button or pad axis into a control. Defaults come first: they are read into local lists and
 * replace the members only when everything is valid. Overrides then change the keyboard and
 * gamepad lists of controls that already exist, one entry at a time, so a bad entry costs only
 * itself. After either step index() rebuilds the lookups, which hold positions in the control list
 * and would otherwise be stale.
 */
#include "app/window/KeyBindings.h"

#include "engine/content/ContentFile.h"
#include "engine/input/Input.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace window {

namespace {

using json = nlohmann::json;

constexpr int kMaxStickAxis = 7;
constexpr std::size_t kMaxQuoted = 40;  // characters of a bad value a message quotes

// A bad value as a message quotes it: its start only, however long it is.
std::string excerpt(std::string_view text) {
    if (text.size() <= kMaxQuoted) return std::string(text);
    return std::string(text.substr(0, kMaxQuoted)) + "...";
}

std::string excerptOf(const json& value) {
    // Nesting is bounded by the reader, so the dump cannot run deep; its length is not.
    return excerpt(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// The file through the same checks as every content file: a regular file, not too big, not nested
// too deep, no link leading out of its folder.
bool readJsonFile(const std::filesystem::path& file, json& doc, std::string& error) {
    return engine::ContentFile::readJson(file.parent_path(), file.filename().string(), doc, error);
}

// A list of strings, or an error naming the field.
bool stringList(const json& j, const char* field, std::vector<std::string>& out, std::string& error) {
    // A missing field leaves the list as it was. An override that names only keyboard therefore
    // keeps the control's gamepad inputs, while an empty list, which is present, unbinds them.
    if (!j.contains(field)) return true;
    const json& list = j.at(field);
    if (!list.is_array()) {
        error = std::string(field) + ": expected a list of names";
        return false;
    }
    // The new list replaces the old one; without this an override would add to the defaults.
    out.clear();
    for (const json& item : list) {
        if (!item.is_string()) {
            error = std::string(field) + ": expected a list of names, found " + excerptOf(item);
            return false;
        }
        out.push_back(*item.get_ptr<const std::string*>());
    }
    return true;
}

// The text of a field, "" when it is missing or not text.
std::string textOf(const json& j, const char* field) {
    auto it = j.find(field);
    return it != j.end() && it->is_string() ? *it->get_ptr<const std::string*>() : std::string();
}

// The dash keeps an empty cell visible in the table that describe() prints.
std::string joined(const std::vector<std::string>& names) {
    if (names.empty()) return "-";
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Text already at the width or beyond is left whole, so a long cell pushes the rest of its row to
// the right.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Finds the first item with this name, or null. The pointer leads into the list itself and lasts
// only until the list is changed.
template <typename T>
const T* named(const std::vector<T>& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& item) { return item.name == name; });
    return it == list.end() ? nullptr : &*it;
}

// Each entry of a list field, read by `entry` (which answers its problem, or ""); the first problem
// ends the reading as "FIELD: NAME: what". A missing field is an empty list.
template <typename T, typename Read>
std::string readList(const json& doc, const char* field, std::vector<T>& out, Read entry) {
    if (!doc.contains(field)) return {};
    if (!doc[field].is_array()) return std::string(field) + ": expected a list";
    for (const json& j : doc[field]) {
        T item;
        std::string problem = entry(j, item);
        // Lookups by name stop at the first match, so a second entry of the same name could not be
        // reached.
        if (problem.empty() && named(out, item.name)) problem = "named twice";
        if (!problem.empty())
            return std::string(field) + ": " + excerpt(item.name) + (item.name.empty() ? "" : ": ") + problem;
        out.push_back(std::move(item));
    }
    return {};
}

std::string readStick(const json& j, KeyBindings::Stick& stick) {
    // The name is stored before the checks so that readList can put it in the message when one of
    // them fails.
    stick.name = j.is_object() ? textOf(j, "name") : "";
    if (!j.is_object() || !j.contains("axis") || !j["axis"].is_number_integer() ||
        textOf(j, "gamepad").empty())
        return "needs an axis number and a gamepad axis name";
    stick.axis = j["axis"].get<int>();
    stick.gamepad = textOf(j, "gamepad");
    // An invert that is missing or not a boolean counts as false. The contains test has to come
    // first, as [] on a const object needs the key to exist.
    stick.invert = j.contains("invert") && j["invert"].is_boolean() && j["invert"].get<bool>();
    if (stick.axis < 0 || stick.axis > kMaxStickAxis) return "axis must be 0 to 7";
    if (SDL_GameControllerGetAxisFromString(stick.gamepad.c_str()) == SDL_CONTROLLER_AXIS_INVALID)
        return "no gamepad axis named '" + excerpt(stick.gamepad) + "'";
    return {};
}

// An axis: two controls that press game keys, and a stick if it names one.
std::string readAxis(const json& j, KeyBindings::Axis& axis,
                     const std::vector<KeyBindings::Control>& controls,
                     const std::vector<KeyBindings::Stick>& sticks) {
    // Anything but an object leaves the fields empty and so ends in the refusal just below.
    if (j.is_object())
        axis = {textOf(j, "name"), textOf(j, "negative"), textOf(j, "positive"), textOf(j, "stick")};
    if (axis.name.empty() || axis.negative.empty() || axis.positive.empty())
        return "needs a name and its negative and positive controls";
    // Both sides must lead to a game key, because setUpAxes() hands the engine keys and not
    // control names. A control for a window action has none and is refused.
    for (const std::string& side : {axis.negative, axis.positive}) {
        const KeyBindings::Control* c = named(controls, side);
        if (!c) return "no control named '" + excerpt(side) + "'";
        if (c->key.empty()) return "'" + excerpt(side) + "' presses no game key";
    }
    if (!axis.stick.empty() && !named(sticks, axis.stick))
        return "no stick named '" + excerpt(axis.stick) + "'";
    return {};
}

}  // namespace

// Tries the name as a button first, then as an axis with an optional sign at its end: "leftx-"
// becomes axis leftx with direction -1. Exactly one of button and axis ends up valid, and index()
// tells the two kinds apart by the button.
std::optional<KeyBindings::PadInput> KeyBindings::parsePadInput(const std::string& name) {
    PadInput in;
    in.button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (in.button != SDL_CONTROLLER_BUTTON_INVALID) return in;
    std::string axisName = name;
    if (!axisName.empty() && (axisName.back() == '+' || axisName.back() == '-')) {
        in.direction = axisName.back() == '-' ? -1 : 1;
        axisName.pop_back();
    }
    in.axis = SDL_GameControllerGetAxisFromString(axisName.c_str());
    if (in.axis == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
    return in;
}

// Names are checked before they are stored, so index() does not file a control under SDLK_UNKNOWN,
// where unrelated keys without a name would find it.
bool KeyBindings::validKeys(const std::vector<std::string>& names, std::string& error) const {
    for (const std::string& n : names) {
        if (SDL_GetKeyFromName(n.c_str()) == SDLK_UNKNOWN) {
            error = "keyboard: no key named '" + excerpt(n) + "'";
            return false;
        }
    }
    return true;
}

bool KeyBindings::validPad(const std::vector<std::string>& names, std::string& error) const {
    for (const std::string& n : names) {
        if (!parsePadInput(n)) {
            error = "gamepad: no button or axis named '" + excerpt(n) + "'";
            return false;
        }
    }
    return true;
}

bool KeyBindings::loadDefaults(const std::filesystem::path& file, std::string& error) {
    json doc;
    return readJsonFile(file, doc, error) && readDefaults(doc, file.string(), error);
}

bool KeyBindings::parseDefaults(const std::string& text, const std::string& origin, std::string& error) {
    json doc;
    return engine::ContentFile::parseJson(text, origin, doc, error) && readDefaults(doc, origin, error);
}

bool KeyBindings::readDefaults(const json& doc, const std::string& origin, std::string& error) {
    // Everything is read into locals first, so a file with a mistake leaves the bindings in use
    // untouched.
    std::vector<Control> controls;
    std::vector<Stick> sticks;
    std::vector<Axis> axes;
    // readList takes a missing field as an empty list, which suits sticks and axes; a file without
    // controls has to be refused here.
    std::string problem = !doc.is_object()            ? "not a JSON object"
                          : !doc.contains("controls") ? "controls: expected a list"
                                                      : "";
    if (problem.empty())
        problem = readList(doc, "controls", controls,
                           [this](const json& j, Control& c) { return readControl(j, c); });
    if (problem.empty()) problem = readList(doc, "sticks", sticks, readStick);
    // Axes are read last because they are checked against the controls and sticks just read.
    if (problem.empty())
        problem = readList(doc, "axes", axes,
                           [&](const json& j, Axis& a) { return readAxis(j, a, controls, sticks); });
    if (!problem.empty()) {
        error = origin + ": " + problem;
        return false;
    }
    controls_ = std::move(controls);
    sticks_ = std::move(sticks);
    axes_ = std::move(axes);
    // The source list starts again here: loading defaults drops earlier overrides, so these have
    // to be applied afterwards.
    sources_ = {origin};
    index();
    return true;
}

std::string KeyBindings::readControl(const json& j, Control& control) const {
    // Without a name there is nothing to quote, so this is checked before all else; later problems
    // are reported under the name set next.
    if (!j.is_object() || textOf(j, "name").empty()) return "each needs a name";
    control.name = textOf(j, "name");
    const std::string action = textOf(j, "action");
    if (action == "fullscreen")
        control.action = Action::Fullscreen;
    else if (action == "screenshot")
        control.action = Action::Screenshot;
    else if (!action.empty())
        return "no action named '" + excerpt(action) + "'";
    // A control either does a window action or presses a game key. When it names an action, any
    // key in the entry is ignored and stays empty, which other code relies on to tell the two
    // apart.
    if (control.action == Action::None) {
        // Normalised the same way as the names of pressed keys, or isControlKey() would miss a
        // match that differs only in spelling.
        control.key = engine::Input::normalizeKeyName(textOf(j, "key"));
        if (control.key.empty()) return "needs the game key it presses";
    }
    std::string problem;
    // The chain stops at the first failure, so problem holds that one message. The lists are read
    // before the names in them are checked.
    if (!stringList(j, "keyboard", control.keyboard, problem) ||
        !stringList(j, "gamepad", control.gamepad, problem) ||
        !stringList(j, "presses", control.presses, problem) ||
        !stringList(j, "holds", control.holds, problem) || !validKeys(control.keyboard, problem) ||
        !validPad(control.gamepad, problem))
        return problem;
    return {};
}

void KeyBindings::loadOverrides(const std::filesystem::path& file, std::vector<std::string>& problems) {
    std::error_code ignored;
    // Having no override file is normal and not reported. symlink_status does not follow links, so
    // a link to nothing counts as present and goes on to the reader.
    if (std::filesystem::symlink_status(file, ignored).type() == std::filesystem::file_type::not_found)
        return;
    json doc;
    std::string error;
    if (!readJsonFile(file, doc, error)) {
        problems.push_back(error + "; the default bindings stay");
        return;
    }
    applyOverrideEntries(doc, file.string(), problems);
}

void KeyBindings::applyOverrides(const std::string& text, const std::string& origin,
                                 std::vector<std::string>& problems) {
    json doc;
    std::string error;
    if (!engine::ContentFile::parseJson(text, origin, doc, error)) {
        problems.push_back(error + "; the default bindings stay");
        return;
    }
    applyOverrideEntries(doc, origin, problems);
}

void KeyBindings::applyOverrideEntries(const json& doc, const std::string& origin,
                                       std::vector<std::string>& problems) {
    if (!doc.is_object()) {
        problems.push_back(origin + ": not a JSON object of controls; the default bindings stay");
        return;
    }
    bool applied = false;
    // The library keeps object keys sorted, so entries are applied in name order and not in file
    // order. If "brake" and "jump" both ask for Space, brake gets it first and jump then takes it
    // away.
    for (const auto& item : doc.items()) {
        // Named, not bound: a lambda cannot capture a structured binding in C++20 with clang 14.
        const std::string& name = item.key();
        const json& entry = item.value();
        auto it = std::find_if(controls_.begin(), controls_.end(),
                               [&](const Control& c) { return c.name == name; });
        const auto refuse = [&](const std::string& why) {
            problems.push_back(origin + ": " + excerpt(name) + ": " + why + "; its default binding stays");
        };
        if (it == controls_.end()) {
            refuse("no such control");
            continue;
        }
        if (!entry.is_object()) {
            refuse("expected {\"keyboard\": [...], \"gamepad\": [...]}");
            continue;
        }
        // Work is done on a copy, so an entry that fails halfway leaves the control as it was.
        Control changed = *it;
        std::string problem;
        // A field such as "key" or "action" refuses the whole entry, even when its keyboard list
        // is fine.
        const bool known = std::all_of(entry.items().begin(), entry.items().end(), [](const auto& field) {
            return field.key() == "keyboard" || field.key() == "gamepad";
        });
        if (!known) {
            refuse("only keyboard and gamepad can be changed");
            continue;
        }
        if (!stringList(entry, "keyboard", changed.keyboard, problem) ||
            !stringList(entry, "gamepad", changed.gamepad, problem) ||
            !validKeys(changed.keyboard, problem) || !validPad(changed.gamepad, problem)) {
            refuse(problem);
            continue;
        }
        // An input moved to this control leaves the one it worked before.
        for (Control& other : controls_) {
            if (&other == &*it) continue;
            // Keys are compared by keycode because SDL ignores case in names: "space" and "Space"
            // are the same key.
            std::erase_if(other.keyboard, [&](const std::string& k) {
                return std::any_of(
                    changed.keyboard.begin(), changed.keyboard.end(), [&](const std::string& mine) {
                        return SDL_GetKeyFromName(mine.c_str()) == SDL_GetKeyFromName(k.c_str());
                    });
            });
            std::erase_if(other.gamepad, [&](const std::string& g) {
                return std::find(changed.gamepad.begin(), changed.gamepad.end(), g) != changed.gamepad.end();
            });
        }
        *it = std::move(changed);
        applied = true;
    }
    // The origin is listed once, however many entries it changed, and not at all when every entry
    // was refused.
    if (applied) sources_.push_back(origin);
    index();
}

// Stores positions in the control list, the same numbers InputTranslator uses for its held sets. A
// key or button that two controls list goes to the later one, since the map entry is overwritten.
// Axis inputs are kept as a list, because one axis can work different controls in its two
// directions.
void KeyBindings::index() {
    byKey_.clear();
    byButton_.clear();
    axisInputs_.clear();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const int at = static_cast<int>(i);
        for (const std::string& k : controls_[i].keyboard) byKey_[SDL_GetKeyFromName(k.c_str())] = at;
        for (const std::string& g : controls_[i].gamepad) {
            const std::optional<PadInput> in = parsePadInput(g);
            if (!in) continue;
            if (in->button != SDL_CONTROLLER_BUTTON_INVALID)
                byButton_[in->button] = at;
            else
                axisInputs_.emplace_back(*in, at);
        }
    }
}

const KeyBindings::Control* KeyBindings::control(const std::string& name) const {
    return named(controls_, name);
}

void KeyBindings::setUpAxes(engine::Input& input) const {
    for (const Axis& a : axes_) {
        const Stick* stick = named(sticks_, a.stick);
        // The engine gets each side's game key, not its keyboard keys, so overrides do not disturb
        // the axes. A stick index of -1 is passed when no stick has the name.
        input.setAxis(a.name, {{keyOf(a.negative)}, {keyOf(a.positive)}, stick ? stick->axis : -1});
    }
}

std::string KeyBindings::keyOf(const std::string& name) const {
    const Control* c = control(name);
    return c ? c->key : std::string();
}

// Answers a position in the control list, or -1 for a key that no control lists.
int KeyBindings::controlForKey(SDL_Keycode key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? -1 : it->second;
}

int KeyBindings::controlForButton(SDL_GameControllerButton button) const {
    auto it = byButton_.find(button);
    return it == byButton_.end() ? -1 : it->second;
}

// Compares by SDL axis, not by text. If two sticks name the same gamepad axis, the first one
// listed is used.
const KeyBindings::Stick* KeyBindings::stickFor(SDL_GameControllerAxis axis) const {
    for (const Stick& s : sticks_)
        if (SDL_GameControllerGetAxisFromString(s.gamepad.c_str()) == axis) return &s;
    return nullptr;
}

// Controls for window actions have an empty key and are skipped, so an empty name does not match
// them.
bool KeyBindings::isControlKey(const std::string& gameKey) const {
    return std::any_of(controls_.begin(), controls_.end(),
                       [&](const Control& c) { return !c.key.empty() && c.key == gameKey; });
}

// Builds a plain text table: the sources in the order applied, then controls, sticks and axes. It
// reads the current lists, so it shows the bindings after overrides, including inputs that one
// control lost to another.
std::string KeyBindings::describe() const {
    std::string out;
    for (const std::string& s : sources_) out += "# " + s + "\n";
    out += padded("control", 14) + padded("game key", 14) + padded("keyboard", 22) + "gamepad\n";
    for (const Control& c : controls_) {
        // Window actions have no game key, so their name in brackets fills that column instead.
        const std::string key = c.action == Action::Fullscreen   ? "(fullscreen)"
                                : c.action == Action::Screenshot ? "(screenshot)"
                                                                 : c.key;
        out += padded(c.name, 14) + padded(key, 14) + padded(joined(c.keyboard), 22) + joined(c.gamepad);
        if (!c.presses.empty()) out += "   taps " + joined(c.presses);
        if (!c.holds.empty()) out += "   holds " + joined(c.holds);
        out += "\n";
    }
    for (const Stick& s : sticks_)
        out += padded(s.name, 14) + padded("axis " + std::to_string(s.axis), 14) + padded("-", 22) +
               s.gamepad + (s.invert ? " (inverted)" : "") + "\n";
    for (const Axis& a : axes_)
        out += "axis " + a.name + ": " + a.negative + " (" + keyOf(a.negative) + ") to " + a.positive + " (" +
               keyOf(a.positive) + ")" + (a.stick.empty() ? "" : ", or the " + a.stick + " stick") + "\n";
    return out;
}

}  // namespace window
