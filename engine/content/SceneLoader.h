#pragma once

#include "engine/content/ContentFile.h"
#include "engine/content/DocumentCache.h"
#include "engine/content/FieldCodec.h"
#include "engine/core/SceneManager.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class TypeRegistry;

// Builds scenes from the data files under the content folder (docs/content-format.md). A file that
// does not parse or validate is refused with one message naming file, object path and field, and
// nothing of it is left in the scene.
class SceneLoader {
public:
    static constexpr std::size_t kMaxFileBytes = ContentFile::kMaxBytes;
    static constexpr int kMaxDepth = ContentFile::kMaxDepth;  // JSON nesting of one file
    static constexpr std::size_t kMaxObjects = 200000;        // per scene, prefab instances included
    static constexpr int kMaxPrefabNesting = 16;
    // Beyond these the physics loses all precision or overflows: coordinates of positions, and
    // scales of either sign.
    static constexpr float kMaxCoordinate = 1e6f;
    static constexpr float kMaxScale = 1e4f;

    // Whether a transform value fits (positions and scales by the limits above; any rotation);
    // `part` is "position", "scale", "localScale", ... False with why.
    static bool transformFits(std::string_view part, const glm::vec3& value, std::string& why);

    SceneLoader(const TypeRegistry& types, std::filesystem::path contentRoot);

    void addAssetDecoder(std::string assetType, FieldCodec::AssetDecoder decoder);
    // The codec with the same asset decoders, for the headless runner.
    FieldCodec& codec() { return codec_; }
    const FieldCodec& codec() const { return codec_; }
    const std::filesystem::path& contentRoot() const { return root_; }

    // Reads build.json from the content folder.
    bool loadBuildList(std::vector<BuildEntry>& entries, std::string& error) const;
    // Fills a fresh scene that is not yet awake from the entry's file; fits SceneManager::Builder.
    bool build(Scene& scene, const BuildEntry& entry, std::string& error) const;
    // The same from text; fileLabel names it in messages.
    bool buildFromText(Scene& scene, std::string_view json, std::string_view fileLabel,
                       std::string& error) const;
    // Builds every scene of the build list into a throwaway scene; the program stops on failure.
    bool validateAll(std::string& error) const;
    // Gives the scene manager the build list and this loader as its builder; the loader must outlive it.
    bool install(SceneManager& scenes, std::string& error) const;

private:
    const TypeRegistry& types_;
    std::filesystem::path root_;
    FieldCodec codec_;
    // Scene and prefab files kept parsed across builds (which are const: the cache is not what
    // the loader builds from); held apart so a loader still moves.
    std::unique_ptr<DocumentCache> documents_ = std::make_unique<DocumentCache>();
};

}  // namespace engine
