// Every prefab the project ships loads as the game loads it, and everything it draws names a
// material of the asset library, so no surface falls back to the renderer's grey.
#include "app/runner/GameSession.h"
#include "engine/content/AssetLibrary.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kContent = PORTSIDE_SOURCE_DIR "/content";

// Paths are relative to the content folder, as the "prefab" key takes them. Directory order is
// unspecified, so sorting keeps the order of the cases stable.
std::vector<std::string> shippedPrefabs() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / "prefabs"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            found.push_back(std::filesystem::relative(entry.path(), kContent).generic_string());
    std::sort(found.begin(), found.end());
    return found;
}

class ShippedPrefab : public ::testing::TestWithParam<std::string> {
protected:
    // ctest runs each case in a process of its own, side by side: one data folder per case.
    static runner::SessionOptions options() {
        // The name of a parameterised case holds a slash, which would make a nested folder. It is
        // replaced so that each case has one folder directly under the temporary one.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        runner::SessionOptions o;
        o.contentRoot = kContent;
        o.dataDir = std::filesystem::temp_directory_path() / ("portside-prefab-" + name);
        return o;
    }
    // The session is a member and so still alive here, which lets the folder's path be read from
    // it.
    void TearDown() override { std::filesystem::remove_all(session.options().dataDir); }

    runner::GameSession session{options()};
};

// The name the library knows a material by, or "" for one it does not hold.
std::string libraryName(const engine::AssetLibrary& library, const engine::MaterialRef& material) {
    // Compares the references themselves and not the material's own name, so carrying a library
    // name is not enough.
    for (const std::string& name : library.names<engine::Material>())
        if (library.material(name) == material) return name;
    return "";
}

TEST_P(ShippedPrefab, LoadsAndDrawsOnlyWithLibraryMaterials) {
    std::string error;
    // Starting comes before the rest, since the library service read below is dereferenced without
    // a check.
    ASSERT_TRUE(session.start(error)) << error;
    engine::Scene scene(session.engine(), "Prefab", 0);
    const std::string text =
        fmt::format(R"({{"objects": [{{"prefab": "{}", "name": "Placed"}}]}})", GetParam());
    ASSERT_TRUE(session.loader().buildFromText(scene, text, GetParam(), error)) << error;

    const auto& library = *session.engine().service<engine::AssetLibrary>();
    int drawn = 0;
    // An ASSERT in here leaves the lambda for this object only, and the walk goes on with the
    // next.
    scene.forEachObject([&](engine::SceneObject& o) {
        for (const engine::MeshRenderer* r : o.getComponents<engine::MeshRenderer>()) {
            ++drawn;
            ASSERT_GE(r->materialCount(), 1u) << o.path() << " draws with no material";
            for (const engine::MaterialRef& m : r->materials()) {
                ASSERT_TRUE(m) << o.path() << " has an empty material slot";
                EXPECT_NE(libraryName(library, m), "")
                    << o.path() << " draws with '" << m->name() << "', not the library's";
            }
            if (const engine::ModelRef& model = r->model()) {
                // A part's material is an index into the renderer's slots: with two slots, 0 and 1
                // pass and 2 fails.
                for (const engine::ModelPart& part : model->parts)
                    EXPECT_LT(static_cast<std::size_t>(part.material), r->materialCount())
                        << o.path() << ": a part of model " << model->name << " names material "
                        << part.material;
            }
        }
    });
    // Without a renderer the checks above would pass with nothing looked at.
    EXPECT_GT(drawn, 0) << "a shipped prefab is seen";
}

// Test names may hold only letters, digits and underscores, so "prefabs/A.json" becomes
// "prefabs_A_json". Names must also be unique, so two paths may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Content, ShippedPrefab, ::testing::ValuesIn(shippedPrefabs()), [](const auto& p) {
    std::string name = p.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
