/*
 * Runs a scenario script against a live game session, command by command, and stops at the first
 * one that does not pass. The run loop calls the handler named by the command's table row; the
 * handler resolves its selectors, acts on the session or reads from it, and answers with an
 * Outcome. Expectations with an operator end in one shared comparison that works on JSON values.
 * Engine frames are run only by the frames, seconds, key and click handlers; the others act at
 * once, between frames. Exceptions are turned into bad lines in the loop, so handlers may convert
 * numbers without guarding each conversion.
 */
#include "app/runner/ScenarioRunner.h"

#include "app/runner/GameSession.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Reaction.h"
#include "engine/core/Scene.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/DeviceServices.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenModel.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvents.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

namespace runner {

namespace {

using nlohmann::json;

// A scalar as the script wrote it: a number, a bool, or else text.
json scalarOf(const Token& t) {
    // Quotes force text: "12" in quotes stays a string, while a bare 12 becomes a number.
    if (!t.quoted) {
        if (t.text.starts_with("[") || t.text.starts_with("{")) {
            // Parsed without exceptions; text that merely starts like an array or object, such as
            // "[1,2", falls through and ends up as plain text.
            json parsed = json::parse(t.text, nullptr, false);
            if (!parsed.is_discarded()) return parsed;
        }
        if (t.text == "true") return true;
        if (t.text == "false") return false;
        if (t.text == "null") return nullptr;
        // A whole number is tried before a float, and both must use up the entire text. "12" gives
        // an int; "1.5" stops the int parse at the point and becomes a double; "3000000000"
        // overflows an int and becomes a double as well; "12px" fails both and stays text.
        int i = 0;
        auto [pi, ei] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), i);
        if (ei == std::errc() && pi == t.text.data() + t.text.size()) return i;
        double d = 0;
        auto [pd, ed] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), d);
        if (ed == std::errc() && pd == t.text.data() + t.text.size()) return d;
    }
    return t.text;
}

// The middle of the drawn rectangle in screen pixels: x 100 with width 40 gives 120. An object
// without a RectTransform gets (0, 0), so a caller that needs a real position has to check for one
// first.
glm::vec2 controlCentre(engine::SceneObject& object) {
    if (auto* rect = object.getComponent<engine::RectTransform>()) {
        const engine::Rect r = rect->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    return {0.0f, 0.0f};
}

// Rounded to the nearest whole pixel, halves away from zero: 12.5 gives "13".
std::string pixels(float v) {
    return std::to_string(static_cast<long>(std::lround(v)));
}

// Why a player could not reach the object on the screen: drawn wholly or partly off it (a pixel
// of rounding allowed); empty when it lies inside.
std::string offCanvas(const engine::SceneObject& object, const std::string& selector) {
    // An object with no RectTransform also gives the empty answer, meaning no complaint, so click
    // refuses such objects before it asks here.
    const auto* rect = object.getComponent<engine::RectTransform>();
    if (!rect) return {};
    const engine::Canvas* canvas = rect->canvas();
    const glm::vec2 screen = canvas ? canvas->screenSize() : engine::ScreenModel::kDefaultSize;
    const engine::Rect r = rect->screenRect();
    // A left edge at -0.6 still passes, one at -1.4 does not; the right and bottom edges get the
    // same allowance past the screen size.
    constexpr float kSlack = 1.0f;
    if (r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= screen.x + kSlack &&
        r.y + r.height <= screen.y + kSlack)
        return {};
    return "'" + selector + "' lies outside the canvas: drawn at [" + pixels(r.x) + ", " + pixels(r.y) +
           ", " + pixels(r.width) + ", " + pixels(r.height) + "] on a " + pixels(screen.x) + "x" +
           pixels(screen.y) + " screen";
}

// Walks up the parents from inner. An object counts as within itself, and a null inner is within
// nothing.
bool isWithin(const engine::SceneObject* inner, const engine::SceneObject& outer) {
    for (const engine::SceneObject* o = inner; o; o = o->parent())
        if (o == &outer) return true;
    return false;
}

// Whether a is drawn after b, in the hierarchy order the UI draws and hit-tests in.
bool drawnAfter(engine::Engine& engine, const engine::SceneObject& a, const engine::SceneObject& b) {
    // One counter runs through both walks, so objects in survivors() rank after those of the
    // scene. An object met in neither walk keeps -1: as a it is never after anything, as b it
    // comes before whatever was found.
    int order = 0, orderOfA = -1, orderOfB = -1;
    const auto visit = [&](engine::SceneObject& o) {
        if (&o == &a) orderOfA = order;
        if (&o == &b) orderOfB = order;
        ++order;
    };
    engine.scene().forEachObject(visit);
    engine.survivors().forEachObject(visit);
    return orderOfA > orderOfB;
}

// What lies on top of the object where a click would land: the topmost element there, unless it is
// the object, a part of it, what encloses it, or drawn under it (a label that takes no pointer lets
// the click through to what it lies on).
const engine::SceneObject* coverOf(engine::Engine& engine, const engine::SceneObject& object, glm::vec2 at) {
    const engine::SceneObject* top = engine::UiEvents(engine).elementAt(at);
    // Null also when nothing takes the pointer at that place: a plain click then goes ahead, and
    // click-covered reports that nothing covers the object.
    if (!top || isWithin(top, object) || isWithin(&object, *top)) return nullptr;
    return drawnAfter(engine, *top, object) ? top : nullptr;
}

// Floats to three decimals, for lines people read.
json rounded(const json& v) {
    // Adding 0.0 turns a negative zero into a plain one: -0.0004 rounds to -0.0, which would
    // otherwise print with its sign.
    if (v.is_number_float()) return std::round(v.get<double>() * 1000.0) / 1000.0 + 0.0;
    if (v.is_array() || v.is_object()) {
        json out = v;
        for (auto& item : out) item = rounded(item);
        return out;
    }
    return v;
}

// Strings go out raw between quotes instead of through dump(), which would escape them and throw
// on invalid UTF-8.
std::string show(const json& v) {
    return v.is_string() ? "\"" + v.get<std::string>() + "\"" : v.dump();
}

}  // namespace

// Arrays are compared by element; a number or bool against numeric text is compared as a number;
// everything else as text. The type of the found value matters: the number 10 is greater than "9",
// but the string "10" is less than "9" because its first character sorts lower.
bool compareValues(const json& found, CompareOp op, const std::string& expected) {
    if (found.is_array()) {
        // Vectors compare element by element, numbers within 1e-4; only == and != mean anything.
        const json want = json::parse(expected, nullptr, false);
        // Expected text that is not a JSON array, or one of another length, is simply not the
        // same: == fails and != passes. The length check also keeps want[i] within bounds in the
        // loop.
        bool same = want.is_array() && want.size() == found.size();
        for (std::size_t i = 0; same && i < found.size(); ++i) {
            if (found[i].is_number() && want[i].is_number())
                same = std::fabs(found[i].get<double>() - want[i].get<double>()) <= 1e-4;
            else
                same = found[i] == want[i];
        }
        if (op == CompareOp::Eq) return same;
        if (op == CompareOp::Ne) return !same;
        return false;
    }
    // Both branches below reduce the comparison to -1, 0 or 1, which the switch then reads for all
    // six operators.
    int order = 0;
    double expectedNumber = 0;
    auto [p, ec] = std::from_chars(expected.data(), expected.data() + expected.size(), expectedNumber);
    // The entire text must be a number: "3" counts, "3s" does not and sends the comparison to the
    // text branch.
    const bool expectedIsNumber = ec == std::errc() && p == expected.data() + expected.size();
    if ((found.is_number() || found.is_boolean()) && expectedIsNumber) {
        // A bool counts as 1 or 0 here, so a true field passes against 1. Against the word true it
        // takes the text branch, where it dumps as "true" and matches too.
        const double f = found.is_boolean() ? (found.get<bool>() ? 1.0 : 0.0) : found.get<double>();
        // The tolerance applies to the ordering operators as well: 1.00005 against 1 is equal, so
        // > fails and >= passes.
        order = std::fabs(f - expectedNumber) <= 1e-4 ? 0 : (f < expectedNumber ? -1 : 1);
    } else {
        std::string text = found.is_string() ? found.get<std::string>() : found.dump();
        if (found.is_null()) text = "null";
        order = text.compare(expected) < 0 ? -1 : (text == expected ? 0 : 1);
    }
    switch (op) {
        case CompareOp::Eq:
            return order == 0;
        case CompareOp::Ne:
            return order != 0;
        case CompareOp::Lt:
            return order < 0;
        case CompareOp::Le:
            return order <= 0;
        case CompareOp::Gt:
            return order > 0;
        case CompareOp::Ge:
            return order >= 0;
    }
    return false;
}

// The session and both streams are held by reference and must outlive the runner.
ScenarioRunner::ScenarioRunner(GameSession& session, std::ostream& out, std::ostream& err)
    : session_(session), selector_(session.engine(), session.processValues()), out_(out), err_(err) {}

// Returns the code of the first command that did not pass, after writing its line number, source
// and message to err_. An empty script passes. Commands after the stop are not run, and what
// earlier ones did to the session stays.
int ScenarioRunner::run(const ScenarioScript& script) {
    for (const ScriptCommand& cmd : script.commands()) {
        Outcome o;
        try {
            // A command without a table row is reported when the run reaches it, so the lines
            // before it have already taken effect.
            o = cmd.row ? (this->*cmd.row->run)(cmd) : bad("unknown command '" + cmd.name + "'");
        } catch (const std::exception& e) {
            // A number the parser let through that does not fit where it goes, say.
            o = bad(e.what());
        }
        if (o.code == kPassed) continue;
        err_ << "line " << cmd.line << ": " << cmd.source << "\n  "
             << (o.code == kExpectFailed ? "failed: " : "error: ") << o.message << "\n";
        return o.code;
    }
    return kPassed;
}

// Turns a selector into a target, or the selector's own error message into a bad line. The target
// may be used only when the outcome's code is kPassed, which is why callers return early on a
// nonzero code.
Outcome ScenarioRunner::resolve(const std::string& text, Target& target) {
    std::string error;
    if (!selector_.resolve(text, target, error)) return bad(error);
    return {};
}

// For commands that need an object. On success the pointer is never null; a selector that resolves
// to something without an object is a bad line, not a failed expectation.
Outcome ScenarioRunner::objectOf(const std::string& selector, engine::SceneObject*& object) {
    Target t;
    if (auto o = resolve(selector, t); o.code) return o;
    object = t.asObject();
    if (!object) return bad("'" + selector + "' names no object");
    return {};
}

// A count of zero runs nothing and still passes.
Outcome ScenarioRunner::runFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) session_.frame();
    return {};
}

Outcome ScenarioRunner::frames(const ScriptCommand& cmd) {
    return runFrames(std::stoll(cmd.args[0].text));
}

Outcome ScenarioRunner::seconds(const ScriptCommand& cmd) {
    // Rounds up to whole frames so at least the asked time passes: at 1/60 s a frame, 0.51 s is
    // 30.6 and becomes 31. The small subtraction absorbs division error, so 0.5 s stays at 30 when
    // the quotient comes out a hair above it.
    const double frames = std::ceil(std::stod(cmd.args[0].text) / session_.options().frameTime - 1e-9);
    // Checked while still a double, because converting a double too large for the integer type is
    // undefined.
    if (frames > static_cast<double>(ScenarioScript::kMaxFrames)) {
        return bad("more than " + std::to_string(ScenarioScript::kMaxFrames) + " frames at this frame time");
    }
    return runFrames(static_cast<long long>(frames));
}

Outcome ScenarioRunner::loadScene(const ScriptCommand& cmd) {
    const std::string& which = cmd.args[0].text;
    int index = 0;
    auto [p, ec] = std::from_chars(which.data(), which.data() + which.size(), index);
    // Only text that is a number to its last character is an index: "2" is looked up by index,
    // "2b" by name. A scene whose name is all digits can therefore not be reached by name here.
    const bool byIndex = ec == std::errc() && p == which.data() + which.size();
    auto& scenes = session_.engine().scenes();
    // Looked up before loading so that a scene missing from the build list and one that fails to
    // load give different messages.
    const bool known = byIndex ? scenes.find(index) != nullptr : scenes.find(which) != nullptr;
    if (!known) return bad("no scene '" + which + "' in the build list");
    const bool loaded = byIndex ? scenes.loadNow(index) : scenes.loadNow(which);
    if (!loaded) return bad("scene '" + which + "' could not be loaded");
    return {};
}

// Serves three commands: key-down only presses, key-up only releases, and key presses, runs one
// frame so the game sees the key held, then releases. No frame follows the release, so the game
// reacts to it in the script's next frame.
Outcome ScenarioRunner::key(const ScriptCommand& cmd) {
    const std::string& key = cmd.args[0].text;
    if (cmd.name != "key-up") session_.giveKey(key, true);
    if (cmd.name == "key") session_.frame();
    if (cmd.name != "key-down") session_.giveKey(key, false);
    return {};
}

Outcome ScenarioRunner::activate(const ScriptCommand& cmd) {
    engine::SceneObject* object = nullptr;
    if (auto o = objectOf(cmd.args[0].text, object); o.code) return o;
    // Sets the object's own flag; any word other than true switches it off.
    object->setActive(cmd.args[1].text == "true");
    return {};
}

Outcome ScenarioRunner::writePref(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    auto& store = session_.store();
    // The number is converted before the store is called, so one that does not fit, such as
    // 3000000000 for an int, throws with nothing written and run reports the line.
    if (cmd.name == "pref-int") store.setInt(a[0].text, std::stoi(a[1].text));
    if (cmd.name == "pref-float") store.setFloat(a[0].text, std::stof(a[1].text));
    if (cmd.name == "pref-string") store.setString(a[0].text, a[1].text);
    if (cmd.name == "pref-delete") store.deleteKey(a[0].text);
    // Each of these commands commits by itself, so a script need not ask for it.
    store.commit();
    return {};
}

Outcome ScenarioRunner::dump(const ScriptCommand&) {
    // Invalid UTF-8 in a name or value is replaced in the output; the default handling would throw
    // and turn the dump into a bad line. Numbers are not rounded here, unlike in print.
    out_ << state().dump(2, ' ', false, json::error_handler_t::replace) << "\n";
    return {};
}

Outcome ScenarioRunner::print(const ScriptCommand& cmd) {
    Target t;
    if (auto o = resolve(cmd.args[0].text, t); o.code) return o;
    // Stays null, and prints as null, if the target turns out to be neither a value, a component
    // nor an object.
    json v;
    // A selector that goes down to a value, field or property prints that value. One that stops at
    // a component prints a short summary of it, and one that stops at an object prints its path.
    if (t.value || t.field || !t.property.empty()) {
        if (auto o = readValue(t, v); o.code) return o;
    } else if (engine::Component* component = t.asComponent()) {
        v = {{"object", component->object().path()},
             {"type", component->type().name},
             {"enabled", component->enabled()}};
    } else if (engine::SceneObject* object = t.asObject()) {
        v = object->path();
    }
    out_ << cmd.args[0].text << " = " << rounded(v).dump(-1, ' ', false, json::error_handler_t::replace)
         << "\n";
    return {};
}

Outcome ScenarioRunner::echo(const ScriptCommand& cmd) {
    out_ << cmd.args[0].text << "\n";
    return {};
}

// Finds the operation first, because its declared argument kind decides how the script's word is
// read. A component named by the selector is tried before the components of the target's object.
Outcome ScenarioRunner::call(const ScriptCommand& cmd) {
    Target t;
    if (auto o = resolve(cmd.args[0].text, t); o.code) return o;
    const std::string& opName = cmd.args[1].text;
    engine::Component* target = t.asComponent();
    const engine::OperationInfo* op = target ? target->type().findOperation(opName) : nullptr;
    if (!op) {
        // An object: its first component with that operation.
        engine::SceneObject* object = t.asObject();
        for (std::size_t i = 0; object && i < object->componentCount() && !op; ++i) {
            engine::Component* c = object->component(i);
            // The assignment inside the condition is intended: op stays null until a living
            // component has the operation, which also ends the loop, and target then points to
            // that component.
            if (c->alive() && (op = c->type().findOperation(opName))) target = c;
        }
    }
    if (!op) return bad("no operation '" + opName + "' on '" + cmd.args[0].text + "'");
    engine::OpArg arg;
    // Without a third word arg stays as constructed, whatever kind the operation declares.
    if (cmd.args.size() > 2) {
        const Token& tok = cmd.args[2];
        const json v = scalarOf(tok);
        // The kinds are checked strictly, with one widening: a Float takes a whole number, so 2
        // arrives as 2.0. An Int refuses 2.0, and also 3000000000, since scalarOf reads both as
        // doubles.
        switch (op->arg) {
            case engine::ArgKind::None:
                return bad("'" + opName + "' takes no argument");
            case engine::ArgKind::Int:
                if (!v.is_number_integer()) return bad("'" + opName + "' takes a whole number");
                arg = v.get<int>();
                break;
            case engine::ArgKind::Float:
                if (!v.is_number()) return bad("'" + opName + "' takes a number");
                arg = v.get<float>();
                break;
            case engine::ArgKind::Bool:
                if (!v.is_boolean()) return bad("'" + opName + "' takes true or false");
                arg = v.get<bool>();
                break;
            case engine::ArgKind::String:
                // Takes the word itself and not the parsed scalar, so 12 or true reaches a string
                // operation as text.
                arg = tok.text;
                break;
            case engine::ArgKind::Object: {
                Target ref;
                if (auto o = resolve(tok.text, ref); o.code) return o;
                // The word is a selector here. One that resolves to something without an object
                // passes an empty reference and is not refused.
                arg = engine::Ref<engine::SceneObject>(ref.asObject());
                break;
            }
        }
    }
    // A call that fails inside is a log line, as from a binding, not a failed script.
    target->callOperation(opName, arg);
    return {};
}

// Resolves the selector and looks for a T on its object. The word in what only serves the message;
// on success found is never null.
template <typename T>
Outcome ScenarioRunner::componentOn(const std::string& selector, const char* what, T*& found) {
    Target t;
    if (auto o = resolve(selector, t); o.code) return o;
    engine::SceneObject* object = t.asObject();
    found = object ? object->getComponent<T>() : nullptr;
    if (!found) return bad("'" + selector + "' has no " + what);
    return {};
}

Outcome ScenarioRunner::pointer(const ScriptCommand& cmd) {
    engine::Selectable* control = nullptr;
    if (auto o = componentOn(cmd.args[0].text, "button or other control", control); o.code) return o;
    // Each control checks for itself whether it is interactable and shown. Not where it is drawn:
    // scripts press a panel's buttons while it slides in.
    const glm::vec2 centre = controlCentre(control->object());
    // A press calls the three handlers in the order a real click would, with no frame between
    // them. The calls go straight to the control, so nothing lying on top can take them; click is
    // the command that tests that.
    if (cmd.name == "press") {
        control->onPointerDown(centre);
        control->onPointerUp(centre);
        control->onPointerClick(centre);
    }
    if (cmd.name == "down") control->onPointerDown(centre);
    if (cmd.name == "up") control->onPointerUp(centre);
    return {};
}

Outcome ScenarioRunner::click(const ScriptCommand& cmd) {
    engine::SceneObject* object = nullptr;
    if (auto o = objectOf(cmd.args[0].text, object); o.code) return o;
    const std::string& selector = cmd.args[0].text;
    // Has to come before the other checks: without a RectTransform offCanvas would find no fault
    // and controlCentre would give (0, 0), sending the click to the screen's corner.
    if (!object->getComponent<engine::RectTransform>())
        return bad("'" + selector + "' is not laid out on a canvas");
    if (!object->activeInHierarchy()) return bad("'" + selector + "' is not shown");
    if (std::string why = offCanvas(*object, selector); !why.empty()) return bad(why);
    // Where it is drawn: a plain click must reach it there; click-covered must find something on
    // top, which takes the click as under a player's mouse.
    const glm::vec2 at = controlCentre(*object);
    // Both command names need this answer, with opposite wishes: click refuses a cover and
    // click-covered refuses its absence.
    const engine::SceneObject* cover = coverOf(session_.engine(), *object, at);
    const std::string where = "(" + pixels(at.x) + ", " + pixels(at.y) + ")";
    if (cmd.name == "click" && cover)
        return bad("'" + selector + "' is covered at " + where + " by '" + cover->path() + "'");
    if (cmd.name == "click-covered" && !cover) return bad("'" + selector + "' is not covered at " + where);
    // Goes through the session's input, not to the control, so whatever is topmost gets it. The
    // frame between press and release lets the game see the pointer down; no frame runs after the
    // release, so the script must run one to let the game respond.
    session_.givePointer(at, true);
    session_.frame();
    session_.givePointer(at, false);
    return {};
}

Outcome ScenarioRunner::stick(const ScriptCommand& cmd) {
    engine::Joystick* joystick = nullptr;
    if (auto o = componentOn(cmd.args[0].text, "joystick", joystick); o.code) return o;
    // Sets the joystick directly, without any pointer or key. Text that is no number throws and
    // becomes a bad line.
    joystick->setDeflection(std::stof(cmd.args[1].text), std::stof(cmd.args[2].text));
    return {};
}

// Tries the kinds of target in the same order as readValue: a process value, an object property,
// then a component field. Each writer may refuse the value, which makes a bad line and not a
// failed expectation.
Outcome ScenarioRunner::setValue(const ScriptCommand& cmd) {
    Target t;
    if (auto o = resolve(cmd.args[0].text, t); o.code) return o;
    const json v = scalarOf(cmd.args[1]);
    if (t.value) {
        if (!t.value->set(v)) return bad("GameConstants." + t.valueName + " cannot take " + show(v));
        return {};
    }
    if (!t.property.empty()) {
        // Properties are written as a whole, though readValue can read a single element of one.
        if (t.index >= 0) return bad("set a whole property, not one element: '" + cmd.args[0].text + "'");
        if (!Selector::writeProperty(*t.object, t.property, v))
            return bad("'" + cmd.args[0].text + "' cannot take " + show(v));
        return {};
    }
    if (!t.field) return bad("'" + cmd.args[0].text + "' names no field");
    std::string error;
    engine::ObjectResolver resolver;
    // Lets a field that refers to an object or component be set by selector text. A selector that
    // does not resolve gives null and its message is dropped, leaving the codec to decide what
    // null means for the field.
    resolver.object = [this](std::string_view text) -> engine::SceneObject* {
        Target ref;
        std::string ignored;
        return selector_.resolve(text, ref, ignored) ? ref.asObject() : nullptr;
    };
    resolver.component = [this](std::string_view text) -> engine::Component* {
        Target ref;
        std::string ignored;
        return selector_.resolve(text, ref, ignored) ? ref.asComponent() : nullptr;
    };
    const engine::FieldCodec& codec = session_.loader().codec();
    // The most specific route wins: a path with members below the field, then one element of an
    // array, then the whole field. An index of -1 or any other negative means no element was
    // named.
    const bool written = !t.members.empty() ? codec.writePath(*t.component, t.path(), v, resolver, error)
                         : t.index >= 0
                             ? codec.writeElement(*t.component, *t.field, static_cast<std::size_t>(t.index),
                                                  v, resolver, error)
                             : codec.writeField(*t.component, *t.field, v, resolver, error);
    if (!written) return bad(error);
    return {};
}

// Only the first object's components hear the event; to have both sides react, a script gives the
// line twice with the selectors swapped. The other object must have a collider, since the
// reactions are handed it, while the receiver's own may be missing.
Outcome ScenarioRunner::physicsEvent(const ScriptCommand& cmd) {
    Target a, b;
    if (auto o = resolve(cmd.args[1].text, a); o.code) return o;
    if (auto o = resolve(cmd.args[2].text, b); o.code) return o;
    engine::SceneObject* receiver = a.asObject();
    engine::SceneObject* other = b.asObject();
    if (!receiver || !other) return bad("both selectors must name objects");
    auto* collider = other->getComponent<engine::Collider>();
    if (!collider) return bad("'" + cmd.args[2].text + "' has no collider");
    const std::string& kind = cmd.args[0].text;
    // Delivered as the physics world would: to the receiver's own components, in order.
    std::vector<engine::Ref<engine::Component>> targets;
    for (std::size_t i = 0; i < receiver->componentCount(); ++i) targets.emplace_back(receiver->component(i));
    engine::Contact contact;
    contact.thisCollider = receiver->getComponent<engine::Collider>();
    contact.otherCollider = collider;
    contact.otherBody = collider->attachedRigidbody();
    // "onTriggerEnter", as the physics world names the moment.
    std::string moment = (cmd.name == "trigger" ? "onTrigger" : "onContact") + kind;
    // Both prefixes are nine characters long, so index 9 is the first letter of the kind:
    // "onTriggerenter" becomes "onTriggerEnter". A new prefix of another length would need a new
    // index.
    moment[9] = static_cast<char>(std::toupper(static_cast<unsigned char>(moment[9])));
    for (auto& ref : targets) {
        engine::Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // A reaction that fails is a log line, as in the physics world, not a failed script.
        engine::runReaction(*c, moment, [&] {
            if (kind == "enter")
                c->onTriggerEnter(*collider);
            else if (kind == "stay")
                c->onTriggerStay(*collider);
            else if (kind == "exit")
                c->onTriggerExit(*collider);
            else if (kind == "start")
                c->onContactStart(contact);
            else if (kind == "end")
                c->onContactEnd(contact);
        });
    }
    return {};
}

// Throws because it returns a reference and has no Outcome to give; run catches it and reports a
// bad line. Handlers that use it therefore need no check of their own.
engine::SimulatedAdNetwork& ScenarioRunner::simulatedAds() const {
    engine::SimulatedAdNetwork* network = session_.simulatedAds();
    if (!network) throw std::runtime_error("this session's ad network is not simulated");
    return *network;
}

Outcome ScenarioRunner::ads(const ScriptCommand& cmd) {
    auto& network = simulatedAds();
    const std::string& sub = cmd.args[0].text;
    if (sub == "fill") network.setFill(cmd.args[1].text == "on");
    if (sub == "latency") network.setLatency(std::strtod(cmd.args[1].text.c_str(), nullptr));
    // The test also performs the action: reward() is called only for this sub-command and answers
    // false when it could not pay. showing() then tells a video that has paid already from no
    // video at all.
    if (sub == "reward" && !network.reward())
        return bad(network.showing() ? "the video showing has paid already" : "no video is showing");
    if (sub == "close" && !network.close()) return bad("no video is showing");
    return {};
}

// Reads what a target points at, from a process value, a property or a field. The messages leave
// out the subject, so expectField can put the selector in front of them.
Outcome ScenarioRunner::readValue(const Target& t, json& value) {
    if (t.value) {
        value = t.value->get();
        return {};
    }
    if (!t.property.empty()) {
        value = Selector::readProperty(*t.object, t.property);
        if (t.index >= 0) {
            if (!value.is_array() || static_cast<std::size_t>(t.index) >= value.size())
                return bad("has no element " + std::to_string(t.index));
            // The element is copied out before the array that holds it is overwritten.
            value = json(value[static_cast<std::size_t>(t.index)]);
        }
        return {};
    }
    if (!t.field) return bad("names no field");
    const engine::FieldCodec& codec = session_.loader().codec();
    // Comes before the index check because a path with members carries its own way down to the
    // value.
    if (!t.members.empty()) {
        auto member = codec.readPath(*t.component, t.path());
        if (!member) return bad("has no such element");
        value = *member;
        return {};
    }
    if (t.index < 0) {
        value = codec.readField(*t.component, *t.field);
        return {};
    }
    auto element = codec.readElement(*t.component, *t.field, static_cast<std::size_t>(t.index));
    if (!element) return bad("has no element " + std::to_string(t.index));
    value = *element;
    return {};
}

// The operator must already be known to parse, as the result is used unchecked. A mismatch is a
// failed expectation, and the message shows the found value unrounded, so a difference just beyond
// the tolerance stays visible.
Outcome ScenarioRunner::compare(const json& found, const Token& opToken, const Token& expected) {
    const CompareOp op = *parseCompareOp(opToken.text);
    if (compareValues(found, op, expected.text)) return {};
    return failed("found " + show(found) + ", expected " + compareOpText(op) + " " + expected.text);
}

// The form picks the typed lookup, so the stored type counts as well as the value.
Outcome ScenarioRunner::expectPref(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const std::string& form = a[0].text;
    auto& store = session_.store();
    std::optional<json> found;
    if (form == "pref-int") {
        if (auto v = store.findInt(a[1].text)) found = *v;
    } else if (form == "pref-float") {
        if (auto v = store.findFloat(a[1].text)) found = *v;
    } else if (auto v = store.findString(a[1].text)) {
        found = *v;
    }
    if (!found)
        return failed("key \"" + a[1].text + "\" holds no " + form.substr(5) +
                      (store.hasKey(a[1].text) ? "" : " (absent)"));
    return compare(*found, a[2], a[3]);
}

Outcome ScenarioRunner::expectPrefAbsent(const ScriptCommand& cmd) {
    const std::string& key = cmd.args[1].text;
    if (session_.store().hasKey(key)) return failed("key \"" + key + "\" is present");
    return {};
}

Outcome ScenarioRunner::expectField(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    Target t;
    if (auto o = resolve(a[1].text, t); o.code) return o;
    json v;
    // Failing to read the value is a bad line; only a value that was read and differs is a failed
    // expectation.
    if (auto o = readValue(t, v); o.code) return bad("'" + a[1].text + "' " + o.message);
    return compare(v, a[2], a[3]);
}

Outcome ScenarioRunner::expectActive(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    engine::SceneObject* object = nullptr;
    if (auto o = objectOf(a[1].text, object); o.code) return o;
    const bool want = a[2].text == "true";
    // "active" asks for the object's own flag, the other form for the flag combined with its
    // parents: an active child of an inactive panel passes the first and fails the second.
    const bool is = a[0].text == "active" ? object->activeSelf() : object->activeInHierarchy();
    if (is != want) return failed(a[0].text + " is " + (is ? "true" : "false"));
    return {};
}

Outcome ScenarioRunner::expectEnabled(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    Target t;
    if (auto o = resolve(a[1].text, t); o.code) return o;
    engine::Component* component = t.asComponent();
    if (!component) return bad("'" + a[1].text + "' names no component");
    const bool want = a[2].text == "true";
    if (component->enabled() != want)
        return failed(std::string("enabled is ") + (component->enabled() ? "true" : "false"));
    return {};
}

Outcome ScenarioRunner::expectText(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    engine::SceneObject* object = nullptr;
    if (auto o = objectOf(a[1].text, object); o.code) return o;
    // Takes the first living component with a single string field called "text", whatever its
    // type. The value is always a string, so < and > order it as text even when it looks like a
    // number.
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        engine::Component* c = object->component(i);
        const engine::FieldInfo* f = c->alive() ? c->type().findField("text") : nullptr;
        if (f && f->kind == engine::FieldKind::String && !f->isArray)
            return compare(*static_cast<std::string*>(f->address(*c)), a[2], a[3]);
    }
    return bad("'" + a[1].text + "' has no text label");
}

Outcome ScenarioRunner::expectScene(const ScriptCommand& cmd) {
    auto& scenes = session_.engine().scenes();
    const std::string name = scenes.currentName();
    const std::string index = std::to_string(scenes.currentIndex());
    // Either the name or the index will do, compared as text, so "02" does not match index 2.
    if (cmd.args[1].text != name && cmd.args[1].text != index)
        return failed("the scene is '" + name + "' (" + index + ")");
    return {};
}

Outcome ScenarioRunner::expectTimescale(const ScriptCommand& cmd) {
    return compare(session_.engine().time().timeScale(), cmd.args[1], cmd.args[2]);
}

Outcome ScenarioRunner::expectEvent(const ScriptCommand& cmd) {
    const std::string& name = cmd.args[1].text;
    const bool seen = session_.analytics().sent(name) > 0;
    // One test serves both forms: "event" wants it sent at least once, the other form wants it
    // never sent.
    if (seen != (cmd.args[0].text == "event"))
        return failed("event " + name + (seen ? " was sent" : " was not sent"));
    return {};
}

Outcome ScenarioRunner::expectLog(const ScriptCommand& cmd) {
    const std::string& text = cmd.args[1].text;
    const engine::Log& log = session_.engine().log();
    const bool seen = log.contains(text);
    // Only recent lines are kept: an absence among them proves nothing once older ones went.
    if (!seen && cmd.args[0].text == "no-log" && log.dropped() > 0)
        return failed("cannot tell whether a log line containing \"" + text +
                      "\" was written: only the last " + std::to_string(engine::Log::kKeptLines) +
                      " lines are kept");
    if (seen != (cmd.args[0].text == "log"))
        return failed("a log line containing \"" + text + (seen ? "\" was written" : "\" was not written"));
    return {};
}

Outcome ScenarioRunner::expectUrl(const ScriptCommand& cmd) {
    const std::string& url = cmd.args[1].text;
    const auto& urls = session_.device().openedUrls();
    // The whole address must match, and it may have been opened at any point in the session, not
    // just last.
    if (std::find(urls.begin(), urls.end(), url) == urls.end())
        return failed("\"" + url + "\" was not opened (" + std::to_string(urls.size()) + " opened)");
    return {};
}

Outcome ScenarioRunner::expectVibrations(const ScriptCommand& cmd) {
    return compare(session_.device().vibrations(), cmd.args[1], cmd.args[2]);
}

Outcome ScenarioRunner::expectAdRequests(const ScriptCommand& cmd) {
    return compare(static_cast<int>(simulatedAds().requests().size()), cmd.args[1], cmd.args[2]);
}

Outcome ScenarioRunner::expectAdExtra(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const auto& requests = simulatedAds().requests();
    // Fails for no-ad-extra as well: with no request to look at, the absence of an extra would
    // prove nothing.
    if (requests.empty()) return failed("no ad request was made");
    // Only the latest request is looked at; extras of earlier ones do not count.
    const auto& extras = requests.back().extras;
    auto it = extras.find(a[1].text);
    if (a[0].text == "no-ad-extra") {
        if (it != extras.end()) return failed("extra \"" + a[1].text + "\" = \"" + it->second + "\"");
        return {};
    }
    if (it == extras.end()) return failed("no extra \"" + a[1].text + "\" on the latest request");
    if (it->second != a[2].text) return failed("extra \"" + a[1].text + "\" = \"" + it->second + "\"");
    return {};
}

// Gathers the whole session into one JSON value for dump. It only reads, so a dump in the middle
// of a script does not run a frame.
json ScenarioRunner::state() const {
    engine::Engine& e = session_.engine();
    json state;
    state["scene"] = {{"name", e.scenes().currentName()}, {"index", e.scenes().currentIndex()}};
    state["timeScale"] = e.time().timeScale();
    state["time"] = e.time().time();
    state["frame"] = e.time().frameCount();
    json constants = json::object();
    for (const auto& [name, value] : session_.processValues().all()) constants[name] = value.get();
    state["GameConstants"] = constants;
    json prefs = json::object();
    for (const auto& key : session_.store().keys()) {
        // The store is asked by type, and the first lookup that answers decides how the value is
        // written; a key that answers none is left out.
        if (auto i = session_.store().findInt(key))
            prefs[key] = *i;
        else if (auto f = session_.store().findFloat(key))
            prefs[key] = *f;
        else if (auto s = session_.store().findString(key))
            prefs[key] = *s;
    }
    state["prefs"] = prefs;
    auto objectJson = [this](engine::SceneObject& o) {
        json j{{"path", o.path()},
               {"active", o.activeSelf()},
               {"shown", o.activeInHierarchy()},
               {"position", Selector::readProperty(o, "position")},
               {"eulerAngles", Selector::readProperty(o, "eulerAngles")}};
        if (!o.tag().empty()) j["tag"] = o.tag();
        json comps = json::array();
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            engine::Component* c = o.component(i);
            if (!c->alive()) continue;
            json fields = json::object();
            // The fields come from the component's own type and then from each base type up the
            // chain, so inherited ones are listed too.
            for (const engine::ComponentType* t = &c->type(); t; t = t->base)
                for (const auto& f : t->fields) fields[f.name] = session_.loader().codec().readField(*c, f);
            comps.push_back({{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        j["components"] = comps;
        return j;
    };
    json objects = json::array();
    auto visit = [&](engine::SceneObject& o) {
        // Dead objects are left out here and dead components above, so the dump shows what is
        // still part of the game.
        if (o.alive()) objects.push_back(objectJson(o));
    };
    e.scene().forEachObject(visit);
    e.survivors().forEachObject(visit);
    state["objects"] = objects;
    state["vibrations"] = session_.device().vibrations();
    state["openedUrls"] = session_.device().openedUrls();
    state["events"] = session_.analytics().events();
    const engine::SimulatedAdNetwork* network = session_.simulatedAds();
    // Asks the session directly and not through simulatedAds(), which would throw: a session with
    // another ad network can still be dumped, with 0 here.
    state["adRequests"] = network ? network->requests().size() : 0;
    return state;
}

}  // namespace runner
