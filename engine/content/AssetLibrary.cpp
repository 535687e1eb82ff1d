/*
 * Turns JSON documents into named, shared assets, and converts single asset handles to and from
 * JSON. Loading goes from a file to its sections, from a section to its named bodies, and from a
 * body through the parse overload for its type down to the small readers. References between
 * assets go through resolve, which decoding a single field uses too, so both accept the same
 * forms. Failures travel back up as false, and the levels they pass through put their key in front
 * of the message. A document is loaded into a copy of the library that replaces the original only
 * when every section succeeded.
 */
#include "engine/content/AssetLibrary.h"

#include "engine/content/ContentFile.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace engine {

using nlohmann::json;

namespace {

// Reading JSON into assets. Every function returns false with `error` set, naming the key at fault.

bool fail(std::string& error, std::string message) {
    // Returning false lets callers report and leave in one statement, and lets a check end an &&
    // chain with its message set.
    error = std::move(message);
    return false;
}

// The argument ok is usually the reading call itself, so error already holds the inner message
// when the prefix goes on. Nested calls therefore build the path from the inside out, as in
// "parts: [2]: offset: expected an array of 3 numbers".
bool within(std::string& error, std::string_view where, bool ok) {
    if (!ok) error = fmt::format("{}: {}", where, error);
    return ok;
}

const char* kindOf(const json& j) {
    return j.type_name();
}

// Missing keys are skipped by optional without a word, so a misspelt key would otherwise just
// leave its field at the default. Callers make sure j is an object first. A new key has to be
// added both to the allowed list and to the reads that follow it.
bool onlyKeys(const json& j, std::initializer_list<std::string_view> allowed, std::string_view what,
              std::string& error) {
    for (const auto& [key, value] : j.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return fail(error, fmt::format("unknown key '{}' in {}", key, what));
    }
    return true;
}

bool readFloat(const json& j, float& out, std::string& error) {
    // Whole numbers pass as well, so 3 and 3.0 both work for a float field.
    if (!j.is_number()) return fail(error, fmt::format("expected a number, found {}", kindOf(j)));
    const double v = j.get<double>();
    if (!std::isfinite(v)) return fail(error, "expected a finite number");
    out = static_cast<float>(v);
    return true;
}

bool readInt(const json& j, int& out, std::string& error) {
    // Goes by how the number is stored in the JSON, not by its value: 4 is accepted, 4.0 is
    // refused.
    if (!j.is_number_integer())
        return fail(error, fmt::format("expected a whole number, found {}", kindOf(j)));
    out = j.get<int>();
    return true;
}

bool readString(const json& j, std::string& out, std::string& error) {
    if (!j.is_string()) return fail(error, fmt::format("expected a string, found {}", kindOf(j)));
    out = j.get<std::string>();
    return true;
}

// A file the window build opens later: below the content folder, as every content path.
bool readPath(const AssetLibrary& lib, const json& j, std::string& out, std::string& error) {
    std::string path;
    if (!readString(j, path, error)) return false;
    std::string why;
    // Without a content root there is no folder to test against, so the check is given the path
    // alone. With a root, the path is tested against that folder.
    const bool inside = lib.contentRoot().empty() ? ContentFile::safeRelative(path, why)
                                                  : ContentFile::staysInside(lib.contentRoot(), path, why);
    if (!inside) return fail(error, fmt::format("\"{}\" {}", path, why));
    // Written after the check has passed, so a refused path does not reach the asset.
    out = std::move(path);
    return true;
}

bool readBool(const json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) return fail(error, fmt::format("expected true or false, found {}", kindOf(j)));
    out = j.get<bool>();
    return true;
}

template <int N>
bool readFloats(const json& j, float* out, std::string& error) {
    // The length must match exactly; a longer array is refused rather than cut short. A bad
    // element stops the loop with the earlier ones already written to out, which is why readVec3
    // and readVec4 read into a local array and copy it over at the end.
    if (!j.is_array() || j.size() != N) return fail(error, fmt::format("expected an array of {} numbers", N));
    for (int i = 0; i < N; ++i)
        if (!readFloat(j[static_cast<std::size_t>(i)], out[i], error)) return false;
    return true;
}

bool readVec3(const json& j, glm::vec3& out, std::string& error) {
    float v[3];
    if (!readFloats<3>(j, v, error)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readVec4(const json& j, glm::vec4& out, std::string& error) {
    float v[4];
    if (!readFloats<4>(j, v, error)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool readColor(const json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Seven characters are the '#' and six digits, nine are the '#' and eight digits. Testing
        // the size first also keeps s[0] from being read on an empty string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return fail(error, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        if (!Color::fromHex(s, out)) return fail(error, fmt::format("'{}' is not a hex colour", s));
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        return fail(error, "expected a colour [r, g, b] or [r, g, b, a]");
    // Starts at ones so that a three-number colour gets an alpha of 1: [0.2, 0.4, 0.6] becomes
    // (0.2, 0.4, 0.6, 1).
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!readFloat(j[i], c[i], error)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

template <typename E>
bool readEnum(const json& j, E& out, std::initializer_list<std::pair<std::string_view, E>> values,
              std::string& error) {
    if (!j.is_string()) return fail(error, fmt::format("expected a name, found {}", kindOf(j)));
    const std::string s = j.get<std::string>();
    std::string known;
    // The match is exact, case included. The accepted names are gathered during the search, so
    // when nothing matches the list is complete and the error can show all the choices.
    for (const auto& [name, value] : values) {
        if (name == s) {
            out = value;
            return true;
        }
        known += known.empty() ? std::string(name) : ", " + std::string(name);
    }
    return fail(error, fmt::format("'{}' is not one of {}", s, known));
}

// Runs `read` on j[key] when the key is there, naming the key in any error.
template <typename F>
bool optional(const json& j, std::string_view key, std::string& error, F&& read) {
    // An absent key counts as success and leaves the target at whatever value it had, which is how
    // defaults survive. A key that is present with null does reach read, and most readers here
    // refuse it; resolve takes it as an empty handle.
    auto it = j.find(key);
    if (it == j.end()) return true;
    return within(error, key, read(*it));
}

// Declared ahead of the parsers because they and resolve call each other: a sprite's texture may
// be an inline object, which resolve builds by way of buildAsset and the parse overload for
// textures.
template <typename T>
bool resolve(const AssetLibrary& lib, const json& j, AssetHandle<T>& out, std::string& error);

// The && chain stops at the first failure, so e keeps the message of the first fault. The size
// test stands last and judges the final values, whether they came from the document or from the
// defaults; 1 and 4096 themselves are allowed.
bool parse(const AssetLibrary& lib, const json& j, Texture& t, std::string& e) {
    return onlyKeys(j, {"file", "width", "height", "pattern", "base", "stripe", "stripes"}, "Texture", e) &&
           optional(j, "file", e, [&](const json& v) { return readPath(lib, v, t.file, e); }) &&
           optional(j, "width", e, [&](const json& v) { return readInt(v, t.width, e); }) &&
           optional(j, "height", e, [&](const json& v) { return readInt(v, t.height, e); }) &&
           optional(j, "pattern", e,
                    [&](const json& v) {
                        return readEnum(v, t.pattern,
                                        {{"Solid", TexturePattern::Solid},
                                         {"Stripes", TexturePattern::Stripes},
                                         {"Band", TexturePattern::Band},
                                         {"Checker", TexturePattern::Checker},
                                         {"Diagonal", TexturePattern::Diagonal},
                                         {"Grid", TexturePattern::Grid},
                                         {"Lanes", TexturePattern::Lanes}},
                                        e);
                    }) &&
           optional(j, "base", e, [&](const json& v) { return readColor(v, t.base, e); }) &&
           optional(j, "stripe", e, [&](const json& v) { return readColor(v, t.stripe, e); }) &&
           optional(j, "stripes", e, [&](const json& v) { return readInt(v, t.stripes, e); }) &&
           (t.width > 0 && t.height > 0 && t.width <= 4096 && t.height <= 4096
                ? true
                : fail(e, "width and height must be between 1 and 4096"));
}

// The texture may be a library name, an inline object or null. By the time sprites are loaded from
// a document its textures are already in place, so a name from the same document is found.
bool parse(const AssetLibrary& lib, const json& j, Sprite& s, std::string& e) {
    return onlyKeys(j, {"texture", "rect", "pixelsPerUnit"}, "Sprite", e) &&
           optional(j, "texture", e, [&](const json& v) { return resolve(lib, v, s.texture, e); }) &&
           optional(j, "rect", e, [&](const json& v) { return readVec4(v, s.rect, e); }) &&
           optional(j, "pixelsPerUnit", e, [&](const json& v) { return readFloat(v, s.pixelsPerUnit, e); });
}

bool parse(const AssetLibrary& lib, const json& j, Material& m, std::string& e) {
    if (!onlyKeys(j, {"shader", "color", "mainTexture", "floats"}, "Material", e)) return false;
    // Material is reached through accessors, so its present values are copied to locals for the
    // readers to overwrite. A key the document leaves out then writes the default back unchanged.
    std::string shader = m.shader();
    Color color = m.color();
    TextureRef texture = m.mainTexture();
    const bool ok =
        optional(j, "shader", e, [&](const json& v) { return readString(v, shader, e); }) &&
        optional(j, "color", e, [&](const json& v) { return readColor(v, color, e); }) &&
        optional(j, "mainTexture", e, [&](const json& v) { return resolve(lib, v, texture, e); }) &&
        optional(j, "floats", e, [&](const json& v) {
            if (!v.is_object()) return fail(e, "expected an object of named numbers");
            // These go straight into m while reading, ahead of the setters below. If a later
            // number is bad, the earlier ones are already set, which does no harm because
            // buildAsset drops an asset whose parse failed.
            for (const auto& [key, number] : v.items()) {
                float f = 0.0f;
                if (!within(e, key, readFloat(number, f, e))) return false;
                m.setFloat(key, f);
            }
            return true;
        });
    if (!ok) return false;
    m.setShader(shader);
    m.setColor(color);
    m.setMainTexture(texture);
    return true;
}

// Checked to be an object before onlyKeys and optional look at its keys, since array elements can
// be of any JSON type.
bool parsePart(const json& j, ModelPart& p, std::string& e) {
    if (!j.is_object()) return fail(e, "expected a part object");
    return onlyKeys(j, {"mesh", "offset", "rotation", "scale", "material"}, "a model part", e) &&
           optional(j, "mesh", e,
                    [&](const json& v) {
                        return readEnum(v, p.mesh,
                                        {{"Cube", PrimitiveMesh::Cube},
                                         {"Sphere", PrimitiveMesh::Sphere},
                                         {"Cylinder", PrimitiveMesh::Cylinder},
                                         {"Capsule", PrimitiveMesh::Capsule},
                                         {"Plane", PrimitiveMesh::Plane},
                                         {"Quad", PrimitiveMesh::Quad},
                                         {"Hull", PrimitiveMesh::Hull},
                                         {"Blade", PrimitiveMesh::Blade},
                                         {"Taper", PrimitiveMesh::Taper}},
                                        e);
                    }) &&
           optional(j, "offset", e, [&](const json& v) { return readVec3(v, p.offset, e); }) &&
           optional(j, "rotation", e, [&](const json& v) { return readVec3(v, p.rotation, e); }) &&
           optional(j, "scale", e, [&](const json& v) { return readVec3(v, p.scale, e); }) &&
           optional(j, "material", e, [&](const json& v) { return readInt(v, p.material, e); });
}

// The library goes unused here, as the keys of a model part name no other asset. The parameter
// stays so that buildAsset can call every overload in the same way.
bool parse(const AssetLibrary&, const json& j, Model& m, std::string& e) {
    return onlyKeys(j, {"parts"}, "Model", e) && optional(j, "parts", e, [&](const json& v) {
               if (!v.is_array()) return fail(e, "expected an array of parts");
               for (std::size_t i = 0; i < v.size(); ++i) {
                   // A fresh part for each element, so keys missing from one part fall back to
                   // defaults and not to the values of the part before.
                   ModelPart p;
                   if (!within(e, fmt::format("[{}]", i), parsePart(v[i], p, e))) return false;
                   m.parts.push_back(p);
               }
               return true;
           });
}

// A length of 0 passes the final test; only negative ones are refused. As the test follows the
// reads, it also covers a length that was left at its default.
bool parse(const AssetLibrary& lib, const json& j, AudioClip& c, std::string& e) {
    return onlyKeys(j, {"length", "file", "waveform", "frequency", "amplitude", "attack", "release"},
                    "AudioClip", e) &&
           optional(j, "length", e, [&](const json& v) { return readFloat(v, c.length, e); }) &&
           optional(j, "file", e, [&](const json& v) { return readPath(lib, v, c.file, e); }) &&
           optional(j, "waveform", e,
                    [&](const json& v) {
                        return readEnum(v, c.waveform,
                                        {{"Sine", Waveform::Sine},
                                         {"Square", Waveform::Square},
                                         {"Triangle", Waveform::Triangle},
                                         {"Sawtooth", Waveform::Sawtooth},
                                         {"Noise", Waveform::Noise}},
                                        e);
                    }) &&
           optional(j, "frequency", e, [&](const json& v) { return readFloat(v, c.frequency, e); }) &&
           optional(j, "amplitude", e, [&](const json& v) { return readFloat(v, c.amplitude, e); }) &&
           optional(j, "attack", e, [&](const json& v) { return readFloat(v, c.attack, e); }) &&
           optional(j, "release", e, [&](const json& v) { return readFloat(v, c.release, e); }) &&
           (c.length >= 0.0f ? true : fail(e, "length must not be negative"));
}

// Neither key is required. A keyframe without a time keeps the default one and still has to pass
// the order test in parseTrack.
bool parseKey(const json& j, Keyframe& k, std::string& e) {
    if (!j.is_object()) return fail(e, "expected a keyframe {\"time\": t, \"value\": [x, y, z]}");
    return onlyKeys(j, {"time", "value"}, "a keyframe", e) &&
           optional(j, "time", e, [&](const json& v) { return readFloat(v, k.time, e); }) &&
           optional(j, "value", e, [&](const json& v) { return readVec3(v, k.value, e); });
}

bool parseTrack(const json& j, AnimationTrack& t, std::string& e) {
    if (!j.is_object()) return fail(e, "expected a track object");
    return onlyKeys(j, {"path", "property", "keys"}, "a track", e) &&
           optional(j, "path", e, [&](const json& v) { return readString(v, t.path, e); }) &&
           optional(j, "property", e,
                    [&](const json& v) {
                        return readEnum(v, t.property,
                                        {{"localPosition", AnimatedProperty::LocalPosition},
                                         {"localEulerAngles", AnimatedProperty::LocalEulerAngles},
                                         {"localScale", AnimatedProperty::LocalScale}},
                                        e);
                    }) &&
           optional(j, "keys", e, [&](const json& v) {
               // An empty array is an error, but a track that leaves out "keys" altogether is
               // accepted and ends up with none, because optional does not call this reader then.
               if (!v.is_array() || v.empty()) return fail(e, "expected a non-empty array of keyframes");
               for (std::size_t i = 0; i < v.size(); ++i) {
                   Keyframe k;
                   if (!within(e, fmt::format("[{}]", i), parseKey(v[i], k, e))) return false;
                   // Compares with the key stored last, so equal times pass and going back fails.
                   // Times 0, 0.5, 0.5 load; 0, 0.5, 0.4 give "keys: [2]: keyframes must be in
                   // time order".
                   if (!t.keys.empty() && k.time < t.keys.back().time)
                       return within(e, fmt::format("[{}]", i), fail(e, "keyframes must be in time order"));
                   t.keys.push_back(k);
               }
               return true;
           });
}

bool parse(const AssetLibrary&, const json& j, AnimationClip& c, std::string& e) {
    return onlyKeys(j, {"wrapMode", "tracks"}, "AnimationClip", e) &&
           optional(j, "wrapMode", e,
                    [&](const json& v) {
                        return readEnum(v, c.wrapMode,
                                        {{"Once", WrapMode::Once},
                                         {"Loop", WrapMode::Loop},
                                         {"PingPong", WrapMode::PingPong},
                                         {"ClampForever", WrapMode::ClampForever}},
                                        e);
                    }) &&
           optional(j, "tracks", e, [&](const json& v) {
               if (!v.is_array()) return fail(e, "expected an array of tracks");
               for (std::size_t i = 0; i < v.size(); ++i) {
                   AnimationTrack t;
                   // The index prefix joins those added further down, so a fault in a keyframe
                   // reads like "tracks: [0]: keys: [3]: time: expected a number, found string".
                   if (!within(e, fmt::format("[{}]", i), parseTrack(v[i], t, e))) return false;
                   c.tracks.push_back(std::move(t));
               }
               return true;
           });
}

// The name is tested after the reads, so a name given as "" is refused too. checkController relies
// on this: no state can match an empty name. The clip may be null or left out.
bool parseState(const AssetLibrary& lib, const json& j, AnimatorState& s, std::string& e) {
    if (!j.is_object()) return fail(e, "expected a state {\"name\": ..., \"clip\": ...}");
    return onlyKeys(j, {"name", "clip"}, "a state", e) &&
           optional(j, "name", e, [&](const json& v) { return readString(v, s.name, e); }) &&
           optional(j, "clip", e, [&](const json& v) { return resolve(lib, v, s.clip, e); }) &&
           (s.name.empty() ? fail(e, "a state needs a name") : true);
}

// Takes the names as plain text. Whether they refer to real states and parameters is settled by
// checkController, once the whole controller has been read.
bool parseTransition(const json& j, AnimatorTransition& t, std::string& e) {
    if (!j.is_object()) return fail(e, "expected a transition object");
    return onlyKeys(j, {"from", "to", "parameter", "value"}, "a transition", e) &&
           optional(j, "from", e, [&](const json& v) { return readString(v, t.from, e); }) &&
           optional(j, "to", e, [&](const json& v) { return readString(v, t.to, e); }) &&
           optional(j, "parameter", e, [&](const json& v) { return readString(v, t.parameter, e); }) &&
           optional(j, "value", e, [&](const json& v) { return readBool(v, t.value, e); });
}

// Checks the links inside a finished controller. It must run after states, parameters and
// transitions are all read, since it looks names up among them. An empty defaultState is allowed
// and skips its test.
bool checkController(const AnimatorController& c, std::string& e) {
    if (!c.defaultState.empty() && !c.state(c.defaultState))
        return fail(e, fmt::format("defaultState '{}' is not one of the states", c.defaultState));
    for (std::size_t i = 0; i < c.transitions.size(); ++i) {
        const AnimatorTransition& t = c.transitions[i];
        const std::string where = fmt::format("transitions[{}]", i);
        // A "from" that is empty or "any" need not match a state. For example, from "any" to "Run"
        // needs a state "Run" but none called "any".
        if (!t.from.empty() && t.from != "any" && !c.state(t.from))
            return within(e, where, fail(e, fmt::format("'from' names no state: '{}'", t.from)));
        // Unlike "from", this has no exempt values: an empty "to" fails, as no state has an empty
        // name.
        if (!c.state(t.to)) return within(e, where, fail(e, fmt::format("'to' names no state: '{}'", t.to)));
        if (!c.parameters.contains(t.parameter))
            return within(e, where,
                          fail(e, fmt::format("'parameter' names no parameter: '{}'", t.parameter)));
    }
    return true;
}

bool parse(const AssetLibrary& lib, const json& j, AnimatorController& c, std::string& e) {
    const bool ok =
        onlyKeys(j, {"parameters", "defaultState", "states", "transitions"}, "AnimatorController", e) &&
        optional(j, "parameters", e,
                 [&](const json& v) {
                     if (!v.is_object()) return fail(e, "expected an object of named booleans");
                     for (const auto& [key, value] : v.items()) {
                         bool b = false;
                         if (!within(e, key, readBool(value, b, e))) return false;
                         // Parameters are a JSON object of booleans, so the name is the key and
                         // the value is what the controller stores for it. Numbers such as 0 or 1
                         // are refused by readBool.
                         c.parameters[key] = b;
                     }
                     return true;
                 }) &&
        optional(j, "defaultState", e, [&](const json& v) { return readString(v, c.defaultState, e); }) &&
        optional(j, "states", e,
                 [&](const json& v) {
                     if (!v.is_array()) return fail(e, "expected an array of states");
                     for (std::size_t i = 0; i < v.size(); ++i) {
                         AnimatorState s;
                         if (!within(e, fmt::format("[{}]", i), parseState(lib, v[i], s, e))) return false;
                         c.states.push_back(std::move(s));
                     }
                     return true;
                 }) &&
        optional(j, "transitions", e, [&](const json& v) {
            if (!v.is_array()) return fail(e, "expected an array of transitions");
            for (std::size_t i = 0; i < v.size(); ++i) {
                AnimatorTransition t;
                if (!within(e, fmt::format("[{}]", i), parseTransition(v[i], t, e))) return false;
                c.transitions.push_back(std::move(t));
            }
            return true;
        });
    // The links are checked only after a clean read. Otherwise the check would run on a
    // half-filled controller and replace the real error with a misleading one about missing
    // states.
    return ok && checkController(c, e);
}

// Material keeps its name behind accessors while the other asset types expose a field. This
// overload and the nameOf below it win over the templates for Material, so generic code can treat
// all types alike.
void setName(Material& m, const std::string& name) {
    m.setName(name);
}
template <typename T>
void setName(T& asset, const std::string& name) {
    asset.name = name;
}
std::string nameOf(const Material& m) {
    return m.name();
}
template <typename T>
std::string nameOf(const T& asset) {
    return asset.name;
}

// Builds one asset from its JSON body. The object check here is what lets the parse overloads read
// keys at once. The handle in out is assigned last, so after a failure it still holds what it held
// before and the half-read asset is released.
template <typename T>
bool buildAsset(const AssetLibrary& lib, const json& j, const std::string& name, AssetHandle<T>& out,
                std::string& e) {
    if (!j.is_object())
        return fail(e, fmt::format("expected a {} object, found {}", T::kAssetType, kindOf(j)));
    auto asset = std::make_shared<T>();
    setName(*asset, name);
    if (!parse(lib, j, *asset, e)) return false;
    out = AssetHandle<T>(std::move(asset));
    return true;
}

template <typename T>
bool resolve(const AssetLibrary& lib, const json& j, AssetHandle<T>& out, std::string& error) {
    // Null is a valid reference and clears the handle, so a document can state that there is no
    // texture.
    if (j.is_null()) {
        out = AssetHandle<T>();
        return true;
    }
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        // Looks in the library passed in. During a load that is the staged copy, which holds the
        // assets of earlier documents and of the sections already read.
        AssetHandle<T> found = lib.find<T>(name);
        if (!found)
            return fail(error, fmt::format("{} '{}' is not in the asset library", T::kAssetType, name));
        out = std::move(found);
        return true;
    }
    if (j.is_object()) {
        std::string name = "(inline)";
        // Works on a copy because "name" has to be removed: the parse overloads do not list it, so
        // onlyKeys would refuse it. That is also why an asset listed in a section cannot carry a
        // "name" of its own; its key there is the name.
        json body = j;
        if (auto it = body.find("name"); it != body.end()) {
            if (!it->is_string()) return fail(error, "name: expected a string");
            name = it->get<std::string>();
            body.erase("name");
        }
        // The inline asset goes to this handle alone and is not added to the library, so other
        // assets cannot refer to it by its name.
        return buildAsset(lib, body, name, out, error);
    }
    return fail(error, fmt::format("expected a {} name or object, found {}", T::kAssetType, kindOf(j)));
}

template <typename T>
bool loadSection(AssetLibrary& lib, const json& document, std::string_view section, std::string& error) {
    auto it = document.find(section);
    // Sections are optional; a document may hold just the ones it needs.
    if (it == document.end()) return true;
    if (!it->is_object()) return fail(error, fmt::format("{}: expected an object of named assets", section));
    for (const auto& [name, body] : it->items()) {
        const std::string where = fmt::format("{}.{}", section, name);
        // Keys within one JSON object are unique, so a clash here is with an asset of the same
        // type from an earlier load. Assets of different types may share a name.
        if (lib.find<T>(name))
            return fail(error, fmt::format("{}: {} '{}' is defined twice", where, T::kAssetType, name));
        AssetHandle<T> asset;
        if (!within(error, where, buildAsset(lib, body, name, asset, error))) return false;
        lib.add(name, std::move(asset));
    }
    return true;
}

// The sections load accepts. A name listed here but missing from the chain of loadSection calls
// would pass the key check and then be ignored without an error, so the two must change together.
constexpr std::string_view kSections[] = {"textures",   "sprites",        "materials",          "models",
                                          "audioClips", "animationClips", "animatorControllers"};

}  // namespace

bool AssetLibrary::loadFile(const std::filesystem::path& file, std::string& error) {
    // The first file loaded sets the root for later ones too, and it must be set before load
    // because readPath consults it. A bare file name has an empty parent path, so the root then
    // stays empty and readPath checks paths without one.
    if (contentRoot_.empty()) contentRoot_ = file.parent_path();
    json document;
    if (!ContentFile::readJson(file.parent_path(), file.filename().string(), document, error)) return false;
    // Only errors from load get the file label added here; a failure in readJson is passed on as
    // it came.
    if (!load(document, error)) {
        error =
            fmt::format("{}: {}", ContentFile::label(file.parent_path(), file.filename().string()), error);
        return false;
    }
    return true;
}

bool AssetLibrary::load(const json& document, std::string& error) {
    if (!document.is_object()) return fail(error, "expected an object with asset sections");
    // All keys are checked before anything is built, so a misspelt section is reported instead of
    // being skipped as absent.
    for (const auto& [key, value] : document.items()) {
        if (std::find(std::begin(kSections), std::end(kSections), key) == std::end(kSections))
            return fail(error, fmt::format("unknown section '{}'", key));
    }
    // Sections load in this order, so an asset may name any asset of an earlier section.
    AssetLibrary staged = *this;
    // The order carries meaning: sprites and materials refer to textures, and controllers refer to
    // animation clips. Moving a section ahead of one it refers to would make names from the same
    // document fail to resolve.
    const bool ok = loadSection<Texture>(staged, document, "textures", error) &&
                    loadSection<Sprite>(staged, document, "sprites", error) &&
                    loadSection<Material>(staged, document, "materials", error) &&
                    loadSection<Model>(staged, document, "models", error) &&
                    loadSection<AudioClip>(staged, document, "audioClips", error) &&
                    loadSection<AnimationClip>(staged, document, "animationClips", error) &&
                    loadSection<AnimatorController>(staged, document, "animatorControllers", error);
    // Committing in one step means a failed document leaves the library's assets as they were,
    // even if several sections had already loaded into the copy.
    if (ok) *this = std::move(staged);
    return ok;
}

// The field must point to an AssetHandle<T>; the cast cannot check that, so a wrong T is undefined
// behaviour. Decoding goes into a local first, which leaves the field untouched on failure.
template <typename T>
bool AssetLibrary::decodeInto(const json& value, void* field, std::string& error) const {
    if (!field) return fail(error, "no field to decode into");
    AssetHandle<T> decoded;
    if (!resolve(*this, value, decoded, error)) return false;
    *static_cast<AssetHandle<T>*>(field) = std::move(decoded);
    return true;
}

// This and the six wrappers after it fix T for decodeInto, so f has to point to a handle of that
// same asset type.
bool AssetLibrary::decodeMaterial(const json& v, void* f, std::string& e) const {
    return decodeInto<Material>(v, f, e);
}
bool AssetLibrary::decodeTexture(const json& v, void* f, std::string& e) const {
    return decodeInto<Texture>(v, f, e);
}
bool AssetLibrary::decodeSprite(const json& v, void* f, std::string& e) const {
    return decodeInto<Sprite>(v, f, e);
}
bool AssetLibrary::decodeModel(const json& v, void* f, std::string& e) const {
    return decodeInto<Model>(v, f, e);
}
bool AssetLibrary::decodeAudioClip(const json& v, void* f, std::string& e) const {
    return decodeInto<AudioClip>(v, f, e);
}
bool AssetLibrary::decodeAnimationClip(const json& v, void* f, std::string& e) const {
    return decodeInto<AnimationClip>(v, f, e);
}
bool AssetLibrary::decodeAnimatorController(const json& v, void* f, std::string& e) const {
    return decodeInto<AnimatorController>(v, f, e);
}

// The type string alone picks the cast applied to f, so it must describe the real field. A type
// without a branch here is an error, and f is not touched.
bool AssetLibrary::decode(std::string_view type, const json& v, void* f, std::string& e) const {
    if (type == Material::kAssetType) return decodeMaterial(v, f, e);
    if (type == Texture::kAssetType) return decodeTexture(v, f, e);
    if (type == Sprite::kAssetType) return decodeSprite(v, f, e);
    if (type == Model::kAssetType) return decodeModel(v, f, e);
    if (type == AudioClip::kAssetType) return decodeAudioClip(v, f, e);
    if (type == AnimationClip::kAssetType) return decodeAnimationClip(v, f, e);
    if (type == AnimatorController::kAssetType) return decodeAnimatorController(v, f, e);
    return fail(e, fmt::format("no decoder for asset type '{}'", type));
}

// Gives the reverse of resolve for null and for library assets: null, or the name under which the
// handle is stored. The search is linear over the assets of that type, and the first match wins.
template <typename T>
json AssetLibrary::encodeHandle(const void* field) const {
    const auto& handle = *static_cast<const AssetHandle<T>*>(field);
    if (!handle) return nullptr;
    for (const auto& [name, asset] : shelf<T>())
        if (asset == handle) return name;
    // An asset that is not on the shelf has no library name to write. This records the asset's own
    // name and none of its contents, so it is not enough to rebuild the asset.
    return json{{"inline", nameOf(*handle)}};
}

// There is no error to report through here, so a null field and an unknown type both come out as
// null, just like an empty handle. The field must match the type, as in decode.
json AssetLibrary::encode(std::string_view type, const void* field) const {
    if (!field) return nullptr;
    if (type == Material::kAssetType) return encodeHandle<Material>(field);
    if (type == Texture::kAssetType) return encodeHandle<Texture>(field);
    if (type == Sprite::kAssetType) return encodeHandle<Sprite>(field);
    if (type == Model::kAssetType) return encodeHandle<Model>(field);
    if (type == AudioClip::kAssetType) return encodeHandle<AudioClip>(field);
    if (type == AnimationClip::kAssetType) return encodeHandle<AnimationClip>(field);
    if (type == AnimatorController::kAssetType) return encodeHandle<AnimatorController>(field);
    return nullptr;
}

// Listed in the order the sections load. A new asset type needs an entry here, a parse overload, a
// section name with its loadSection call, and a branch in both decode and encode.
std::vector<std::string> AssetLibrary::assetTypes() {
    return {
        Texture::kAssetType,   Sprite::kAssetType,        Material::kAssetType,          Model::kAssetType,
        AudioClip::kAssetType, AnimationClip::kAssetType, AnimatorController::kAssetType};
}

}  // namespace engine
