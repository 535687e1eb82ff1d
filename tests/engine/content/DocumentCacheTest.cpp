// Parsed content kept between loads: reused only while the file's bytes are the same, and bounded.
#include "tests/engine/store/TempFolder.h"

#include "engine/content/DocumentCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Truncating means a second call replaces the file's text in place, which is how the edits below
// are made.
void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

struct Cached {
    test::TempFolder root;
    DocumentCache cache;

    // Counts a null document as a test failure, so a test that expects a refusal calls cache.read
    // directly. The pointer is handed back so that tests can tell a reused document from one
    // parsed again.
    DocumentCache::Document read(const std::string& relative) {
        std::string error;
        auto document = cache.read(root.path(), relative, error);
        EXPECT_NE(document, nullptr) << error;
        return document;
    }
};

TEST(DocumentCache, AnUnchangedFileIsParsedOnce) {
    Cached c;
    put(c.root / "a.json", R"({"object": {"name": "Crate"}})");
    const auto first = c.read("a.json");
    // The second spelling leads to the same file, so it must share the entry: comparing pointers
    // shows there was no second parse, and the count stays at 1.
    const auto again = c.read("./a.json");
    EXPECT_EQ(first, again);
    EXPECT_EQ(c.cache.files(), 1u);
}

// Each edit comes straight after the first read, within the file system's time step.
struct Edit {
    const char* name;
    std::function<void(const test::TempFolder& root)> make;
    const char* expected;  // the name read after the edit
};

// "Lid" has as many letters as "Box", so the size stays equal and the time stamp may too; only the
// content gives that edit away. The link case keeps the path and changes what it leads to.
const Edit kEdits[] = {
    {"same_size", [](const auto& r) { put(r / "a.json", R"({"name": "Lid"})"); }, "Lid"},
    {"longer", [](const auto& r) { put(r / "a.json", R"({"name": "Pallet"})"); }, "Pallet"},
    {"shorter", [](const auto& r) { put(r / "a.json", R"({"name": "L"})"); }, "L"},
    {"replaced_by_a_link",
     [](const auto& r) {
         put(r / "b.json", R"({"name": "Buoy"})");
         // The old file has to go first, because a link is not created over an existing file.
         fs::remove(r / "a.json");
         fs::create_symlink("b.json", r / "a.json");
     },
     "Buoy"},
};

class EditedFile : public testing::TestWithParam<Edit> {};

TEST_P(EditedFile, IsParsedAgain) {
    Cached c;
    put(c.root / "a.json", R"({"name": "Box"})");
    ASSERT_EQ(c.read("a.json")->at("name"), "Box");
    GetParam().make(c.root);
    const auto edited = c.read("a.json");
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->at("name"), GetParam().expected);
    // Once parsed again, the new document is itself reused, and it takes the place of the old
    // entry instead of adding a second one.
    EXPECT_EQ(c.read("a.json"), edited);
    EXPECT_EQ(c.cache.files(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditedFile, testing::ValuesIn(kEdits),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DocumentCache, AFileThatNoLongerParsesIsRefusedAndNotKept) {
    Cached c;
    put(c.root / "a.json", R"({"name": "Box"})");
    c.read("a.json");
    // The closing brace is missing, so the text stops short of being valid JSON.
    put(c.root / "a.json", R"({"name": "Box")");
    std::string error;
    EXPECT_EQ(c.cache.read(c.root.path(), "a.json", error), nullptr);
    EXPECT_THAT(error, HasSubstr("a.json: parse error"));
    // The entry from the good read is dropped along with its share of the byte count, so the old
    // document cannot be served for a file that is now broken.
    EXPECT_EQ(c.cache.files(), 0u);
    EXPECT_EQ(c.cache.bytes(), 0u);
}

TEST(DocumentCache, KeepsTheFilesReadLatest) {
    Cached c;
    put(c.root / "kept.json", "[0]");
    const auto kept = c.read("kept.json");
    // Eight more files than the cache may hold, so the oldest are sure to be pushed out. Reading
    // kept.json after every eighth file keeps it among the latest, though it was the very first
    // one read.
    for (std::size_t i = 0; i < DocumentCache::kMaxFiles + 8; ++i) {
        const std::string name = "f" + std::to_string(i) + ".json";
        put(c.root / name, "[" + std::to_string(i) + "]");
        c.read(name);
        if (i % 8 == 0) {
            EXPECT_EQ(c.read("kept.json"), kept) << "after " << i;
        }
    }
    EXPECT_EQ(c.cache.files(), DocumentCache::kMaxFiles);
    EXPECT_EQ(c.read("kept.json"), kept);
    // The first files read after it went to make room.
    const auto f1 = c.read("f1.json");
    // Reading f1.json again brings it back as a kept entry. The total stays at the limit, so
    // another file made room for it.
    EXPECT_EQ(c.read("f1.json"), f1);
    EXPECT_EQ(c.cache.files(), DocumentCache::kMaxFiles);
}

TEST(DocumentCache, TextHeldStaysWithinItsBound) {
    Cached c;
    // Three files of over a third of the bound each: two fit, the third pushes the oldest out.
    const std::string big = std::string("\"") + std::string(DocumentCache::kMaxBytes / 3 + 16, 'x') + "\"";
    for (const char* name : {"a.json", "b.json", "c.json"}) {
        put(c.root / name, big);
        c.read(name);
        EXPECT_LE(c.cache.bytes(), DocumentCache::kMaxBytes);
    }
    EXPECT_EQ(c.cache.files(), 2u);
    // The count is of file text, quotes included, and not of the memory the parsed values take.
    EXPECT_EQ(c.cache.bytes(), 2 * big.size());
    // A file larger than the bound is read but not kept.
    put(c.root / "huge.json", std::string("\"") + std::string(DocumentCache::kMaxBytes, 'x') + "\"");
    EXPECT_NE(c.read("huge.json"), nullptr);
    // The oversized file must not push out the two that fit either, so the count is the same as
    // before.
    EXPECT_EQ(c.cache.bytes(), 2 * big.size());
}

}  // namespace
}  // namespace engine
