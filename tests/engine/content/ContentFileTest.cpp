// Hostile content: every file the loaders read gets the same checks, and every path written in one
// stays inside the content folder.
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/engine/store/TempFolder.h"

#include "engine/content/AssetLibrary.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Makes the parent folders first, because an ofstream does not, and truncates, so a second call on
// the same path replaces the whole text. Binary mode stores the bytes as given.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A small good content folder: a build list, a scene placing a prefab, and an asset library.
class ContentFolder {
public:
    // The files form a chain: the build list names the scene and the scene names the prefab, so
    // validating every scene also reaches the prefab. The asset library stands apart and is read
    // on its own. No textures/wood.png is written, yet this folder must load, so a load here
    // judges the texture's path without needing the image.
    ContentFolder() {
        write(root() / "build.json", R"({"scenes": [{"name": "Quay", "file": "scenes/Quay.json"}]})");
        write(root() / "scenes/Quay.json",
              R"({"objects": [{"prefab": "prefabs/Crate.json", "name": "Crate"}]})");
        write(root() / "prefabs/Crate.json", R"({"object": {"name": "Crate"}})");
        write(root() / "assets.json", R"({"textures": {"Wood": {"file": "textures/wood.png"}}})");
    }

    const fs::path& root() const { return content_.path(); }
    // A second temporary folder beside the content, used as the target of links that lead out.
    // Being separate, it is not under root() by any path.
    const fs::path& outside() const { return outside_.path(); }

    // Loads as the game does at start: the asset library, then every scene of the build list.
    bool load(std::string& error) const {
        // Both are made anew on each call, so nothing parsed by an earlier call can hide a change
        // on disk.
        const TypeRegistry types = content_test::registry();
        const SceneLoader loader(types, root());
        return load(loader, error);
    }
    // The same with a loader that may have read these files before.
    bool load(const SceneLoader& loader, std::string& error) const {
        // The library is new on each call too, so only the loader passed in carries anything from
        // one load to the next. A refused assets.json returns at once, and the scenes are then not
        // looked at.
        AssetLibrary assets;
        if (!assets.loadFile(root() / "assets.json", error)) return false;
        return loader.validateAll(error);
    }

private:
    test::TempFolder content_;
    test::TempFolder outside_;
};

// The baseline for the refusals below: since the untouched folder loads, a refusal there comes
// from what the test changed.
TEST(ContentFolder, TheGoodFolderLoads) {
    ContentFolder folder;
    std::string error;
    EXPECT_TRUE(folder.load(error)) << error;
}

// One way to spoil a file. The name ends up in the test's name, so it keeps to letters, digits and
// underscores. make gets the full path of the file to spoil, plus the folder for cases that need
// outside(). The message is the part of the error that must appear whichever file was spoilt.
struct Trouble {
    const char* name;
    std::function<void(const fs::path& file, const ContentFolder& folder)> make;
    const char* message;
};

// The first two cases remove the file beforehand, because neither a folder nor a FIFO can be
// created over an existing file. Opening a FIFO for reading waits until a writer comes, so a
// loader that opened it before looking at its type would hang the test rather than fail it.
const Trouble kTroubles[] = {
    {"a_folder", [](const fs::path& f, const ContentFolder&) { fs::remove(f), fs::create_directory(f); },
     "is a folder, not a file"},
    {"a_fifo", [](const fs::path& f, const ContentFolder&) { fs::remove(f), ::mkfifo(f.c_str(), 0600); },
     "is not a regular file"},
    {"too_large",
     [](const fs::path& f, const ContentFolder&) {
         write(f, "{}");
         // Growing the file by resizing reaches one byte over the limit without building that much
         // text in memory.
         fs::resize_file(f, ContentFile::kMaxBytes + 1);
     },
     "larger than 64 MB"},
    {"nested_too_deep", [](const fs::path& f, const ContentFolder&) { write(f, std::string(100, '[')); },
     "nested deeper than 64 levels"},
    {"too_many_values",
     [](const fs::path& f, const ContentFolder&) {
         std::string many = "[";
         // The loop adds kMaxValues + 1 zeros and the closing text one more, so with a limit of
         // 2000000 the array holds 2000002. At two bytes each that is about 4 MB, far below the 64
         // MB size limit, so the count of values is what gets refused.
         for (std::size_t i = 0; i <= ContentFile::kMaxValues; ++i) many += "0,";
         write(f, many + "0]");
     },
     "more than 2000000 values"},
    {"a_link_leading_out",
     [](const fs::path& f, const ContentFolder& folder) {
         // The link's target exists and holds valid JSON, so where it lies is the thing to refuse,
         // not a dangling link or a parse error.
         write(folder.outside() / "elsewhere.json", "{}");
         fs::remove(f);
         fs::create_symlink(folder.outside() / "elsewhere.json", f);
     },
     "leads out of the content folder through a link"},
};

// Relative to root(), and the same files the ContentFolder constructor writes. A new kind of
// content file needs an entry here and a good version there. Each is paired with each trouble, so
// four files and six troubles give 24 cases per test body.
const char* const kFiles[] = {"build.json", "scenes/Quay.json", "prefabs/Crate.json", "assets.json"};

class HostileContentFile : public testing::TestWithParam<std::tuple<const char*, Trouble>> {};

TEST_P(HostileContentFile, IsRefusedWithOneLineNamingIt) {
    const auto& [file, trouble] = GetParam();
    ContentFolder folder;
    // The good files are already in place, so exactly one of them is spoilt.
    trouble.make(folder.root() / file, folder);
    std::string error;
    EXPECT_FALSE(folder.load(error));
    // Only the last part of the path is looked for, "Quay.json" for "scenes/Quay.json", which
    // leaves the message free to show the path in full or relative form.
    EXPECT_THAT(error, HasSubstr(fs::path(file).filename().string()));
    EXPECT_THAT(error, HasSubstr(trouble.message));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// A loader keeps what it parsed; a file spoilt after that is refused all the same.
TEST_P(HostileContentFile, IsRefusedByALoaderThatReadItBefore) {
    const auto& [file, trouble] = GetParam();
    ContentFolder folder;
    const TypeRegistry types = content_test::registry();
    const SceneLoader loader(types, folder.root());
    std::string error;
    // This load has to succeed, or the loader would hold nothing parsed and the second load would
    // prove no more than the test above.
    ASSERT_TRUE(folder.load(loader, error)) << error;
    trouble.make(folder.root() / file, folder);
    EXPECT_FALSE(folder.load(loader, error));
    EXPECT_THAT(error, HasSubstr(fs::path(file).filename().string()));
    EXPECT_THAT(error, HasSubstr(trouble.message));
}

INSTANTIATE_TEST_SUITE_P(EveryFileTheLoadersRead, HostileContentFile,
                         testing::Combine(testing::ValuesIn(kFiles), testing::ValuesIn(kTroubles)),
                         [](const auto& param) {
                             // Test names cannot hold slashes or dots, so "scenes/Quay.json" with
                             // "a_fifo" becomes "scenes_Quay_json_a_fifo". The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string name = std::get<0>(param.param);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + "_" + std::get<1>(param.param).name;
                         });

// Paths written inside content files.
struct PathCase {
    const char* name;
    std::function<void(const ContentFolder& folder)> make;
    const char* message;
};

// Three refusals are covered: a path that climbs out, an absolute path, and a path that looks fine
// but passes through a link. The last case puts no wood.png behind its link, so the refusal must
// not depend on the image being there.
const PathCase kPaths[] = {
    {"prefab_above_the_folder",
     [](const ContentFolder& f) {
         write(f.root() / "scenes/Quay.json", R"({"objects": [{"prefab": "../outside.json"}]})");
     },
     "prefab \"../outside.json\" must stay inside the content folder"},
    {"prefab_with_an_absolute_path",
     [](const ContentFolder& f) {
         write(f.root() / "scenes/Quay.json", R"({"objects": [{"prefab": "/etc/hostname"}]})");
     },
     "prefab \"/etc/hostname\" must be relative to the content folder"},
    {"prefab_through_a_linked_folder",
     [](const ContentFolder& f) {
         // This is the same text as the good prefab at the same relative path, so only the link
         // differs. A loader that had kept the prefab and compared nothing but its bytes would let
         // this through.
         write(f.outside() / "Crate.json", R"({"object": {"name": "Crate"}})");
         // A link cannot be created where the folder still stands.
         fs::remove_all(f.root() / "prefabs");
         fs::create_directory_symlink(f.outside(), f.root() / "prefabs");
     },
     "prefab \"prefabs/Crate.json\" leads out of the content folder through a link"},
    {"scene_above_the_folder",
     [](const ContentFolder& f) {
         // The path begins inside the folder and climbs out later: scenes/../../Quay.json comes
         // down to ../Quay.json. Looking only for a leading ".." would miss it.
         write(f.root() / "build.json",
               R"({"scenes": [{"name": "Quay", "file": "scenes/../../Quay.json"}]})");
     },
     "must stay inside the content folder"},
    {"texture_above_the_folder",
     [](const ContentFolder& f) {
         write(f.root() / "assets.json", R"({"textures": {"Wood": {"file": "../../etc/shadow"}}})");
     },
     "\"../../etc/shadow\" must stay inside the content folder"},
    {"audio_clip_with_an_absolute_path",
     [](const ContentFolder& f) {
         write(f.root() / "assets.json", R"({"audioClips": {"Horn": {"file": "/etc/shadow"}}})");
     },
     "\"/etc/shadow\" must be relative to the content folder"},
    {"texture_through_a_linked_folder",
     [](const ContentFolder& f) { fs::create_directory_symlink(f.outside(), f.root() / "textures"); },
     "\"textures/wood.png\" leads out of the content folder through a link"},
};

class ContentPath : public testing::TestWithParam<PathCase> {};

TEST_P(ContentPath, LeavingTheContentFolderIsRefused) {
    ContentFolder folder;
    GetParam().make(folder);
    std::string error;
    EXPECT_FALSE(folder.load(error));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

TEST_P(ContentPath, LeavingTheContentFolderIsRefusedByALoaderThatReadItBefore) {
    ContentFolder folder;
    const TypeRegistry types = content_test::registry();
    const SceneLoader loader(types, folder.root());
    std::string error;
    ASSERT_TRUE(folder.load(loader, error)) << error;
    // The loader has now accepted the good paths, so the refusal shows that the path checks run on
    // each load and not just on the first.
    GetParam().make(folder);
    EXPECT_FALSE(folder.load(loader, error));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Paths, ContentPath, testing::ValuesIn(kPaths),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ContentPath, ALinkThatStaysInsideIsFollowed) {
    ContentFolder folder;
    fs::rename(folder.root() / "prefabs", folder.root() / "shared");
    fs::create_directory_symlink("shared", folder.root() / "prefabs");
    std::string error;
    EXPECT_TRUE(folder.load(error)) << error;
}

// Content edited while the game runs shows at the next load of the scene.
TEST(ContentFolder, AnEditedFileIsReadAgainAtTheNextLoad) {
    ContentFolder folder;
    const TypeRegistry types = content_test::registry();
    const SceneLoader loader(types, folder.root());
    const BuildEntry quay{0, "Quay", "scenes/Quay.json"};
    Engine engine;
    // Builds into a new Scene on each call, so the names come from that build alone, while the
    // loader stays the same across calls. Each root name is followed by a semicolon, as in
    // "Cargo;Quay;".
    const auto rootNames = [&] {
        Scene scene(engine, "Quay", 0);
        std::string error;
        EXPECT_TRUE(loader.build(scene, quay, error)) << error;
        std::string names;
        for (std::size_t i = 0; i < scene.rootCount(); ++i) names += scene.root(i)->name() + ";";
        return names;
    };
    EXPECT_EQ(rootNames(), "Crate;");
    write(folder.root() / "prefabs/Crate.json", R"({"object": {"name": "Cargo"}})");
    // Both files change, to show that the prefab is checked again as well as the scene. The prefab
    // entry no longer gives a name, so "Cargo" can only come from the edited prefab.
    write(folder.root() / "scenes/Quay.json",
          R"({"objects": [{"prefab": "prefabs/Crate.json"}, {"name": "Quay"}]})");
    EXPECT_EQ(rootNames(), "Cargo;Quay;");
}

}  // namespace
}  // namespace engine
