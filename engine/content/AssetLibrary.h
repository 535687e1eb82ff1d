#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

// The named assets of the game (content/assets.json) and the decoders that turn a field value of
// a scene file into an asset: a string names a library asset, an object defines one inline, null
// leaves the field empty. The format is in docs/assets.md.
class AssetLibrary {
public:
    // Adds every asset of the file, or none: a file with any error changes nothing. The file gets
    // the checks of every content file (docs/content-format.md); its folder is the content folder
    // unless one was set.
    bool loadFile(const std::filesystem::path& file, std::string& error);
    bool load(const nlohmann::json& document, std::string& error);

    template <typename T>
    void add(std::string name, AssetHandle<T> asset) {
        shelf<T>()[std::move(name)] = std::move(asset);
    }
    // Empty when there is no such asset.
    template <typename T>
    AssetHandle<T> find(std::string_view name) const {
        const auto& s = shelf<T>();
        auto it = s.find(name);
        return it == s.end() ? AssetHandle<T>() : it->second;
    }
    template <typename T>
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, asset] : shelf<T>()) out.push_back(name);
        return out;
    }

    MaterialRef material(std::string_view name) const { return find<Material>(name); }
    TextureRef texture(std::string_view name) const { return find<Texture>(name); }
    SpriteRef sprite(std::string_view name) const { return find<Sprite>(name); }
    ModelRef model(std::string_view name) const { return find<Model>(name); }
    AudioClipRef audioClip(std::string_view name) const { return find<AudioClip>(name); }
    AnimationClipRef animationClip(std::string_view name) const { return find<AnimationClip>(name); }
    AnimatorControllerRef animatorController(std::string_view name) const {
        return find<AnimatorController>(name);
    }

    // Decoders the content loader calls with a field's address (of the matching handle type).
    // On failure the field is left as it was and `error` says why.
    bool decodeMaterial(const nlohmann::json& value, void* field, std::string& error) const;
    bool decodeTexture(const nlohmann::json& value, void* field, std::string& error) const;
    bool decodeSprite(const nlohmann::json& value, void* field, std::string& error) const;
    bool decodeModel(const nlohmann::json& value, void* field, std::string& error) const;
    bool decodeAudioClip(const nlohmann::json& value, void* field, std::string& error) const;
    bool decodeAnimationClip(const nlohmann::json& value, void* field, std::string& error) const;
    bool decodeAnimatorController(const nlohmann::json& value, void* field, std::string& error) const;
    // By the asset type name of a field (FieldInfo::assetType).
    bool decode(std::string_view assetType, const nlohmann::json& value, void* field,
                std::string& error) const;
    // For dumps: the library name of the field's asset, {"inline": its own name} for one defined
    // in place, null when empty.
    nlohmann::json encode(std::string_view assetType, const void* field) const;
    static std::vector<std::string> assetTypes();

    // Asset files (textures, audio) are named relative to this folder and must stay inside it.
    void setContentRoot(std::filesystem::path root) { contentRoot_ = std::move(root); }
    const std::filesystem::path& contentRoot() const { return contentRoot_; }

private:
    template <typename T>
    using Shelf = std::map<std::string, AssetHandle<T>, std::less<>>;
    using Shelves = std::tuple<Shelf<Texture>, Shelf<Sprite>, Shelf<Material>, Shelf<Model>, Shelf<AudioClip>,
                               Shelf<AnimationClip>, Shelf<AnimatorController>>;

    template <typename T>
    Shelf<T>& shelf() {
        return std::get<Shelf<T>>(shelves_);
    }
    template <typename T>
    const Shelf<T>& shelf() const {
        return std::get<Shelf<T>>(shelves_);
    }
    template <typename T>
    bool decodeInto(const nlohmann::json& value, void* field, std::string& error) const;
    template <typename T>
    nlohmann::json encodeHandle(const void* field) const;

    Shelves shelves_;
    std::filesystem::path contentRoot_;
};

}  // namespace engine
