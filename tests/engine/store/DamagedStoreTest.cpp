#include "engine/store/PersistentStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <random>

namespace engine {
namespace {

using Path = std::filesystem::path;

std::string readBytes(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(file)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void writeBytes(const Path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

void sqlite(const Path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store large enough to span many pages, closed so that everything sits in the main file.
void fillStore(const Path& file) {
    Log log;
    auto store = PersistentStore::open(file, log);
    for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

void truncateTo(const Path& file, std::uintmax_t size) {
    fillStore(file);
    ASSERT_GT(std::filesystem::file_size(file), size);
    std::filesystem::resize_file(file, size);
}

struct Damage {
    const char* name;
    std::function<void(const Path& file)> make;
    std::filesystem::file_type type = std::filesystem::file_type::regular;  // what stands in its place
};

const Damage kDamages[] = {
    {"garbage", [](const Path& f) { writeBytes(f, randomBytes(4096, 11)); }},
    {"garbage_with_a_database_header",
     [](const Path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + randomBytes(8192, 12)); }},
    {"zero_length", [](const Path& f) { writeBytes(f, ""); }},
    {"text", [](const Path& f) { writeBytes(f, "XP=500\nSHIP=2\n"); }},
    {"truncated_to_half", [](const Path& f) { truncateTo(f, 64 * 1024); }},
    {"truncated_inside_the_header", [](const Path& f) { truncateTo(f, 60); }},
    {"another_programs_database",
     [](const Path& f) {
         sqlite(f, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
     }},
    {"another_programs_database_with_our_table_name",
     [](const Path& f) { sqlite(f, "CREATE TABLE kv (key TEXT PRIMARY KEY, kind INTEGER, value);"); }},
    {"a_newer_version_of_ours",
     [](const Path& f) {
         fillStore(f);
         sqlite(f, "PRAGMA user_version = 99;");
     }},
    {"a_folder_in_its_place", [](const Path& f) { std::filesystem::create_directory(f); },
     std::filesystem::file_type::directory},
    {"a_fifo_in_its_place", [](const Path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
     std::filesystem::file_type::fifo},
};

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {
protected:
    std::vector<Path> movedAside() const {
        std::vector<Path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            if (entry.path().filename().string().starts_with("store.db.damaged-"))
                found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TempFolder folder_;
    Path file_ = folder_ / "store.db";
    Log log_;
};

TEST_P(DamagedStoreTest, IsMovedAsideWithOneLogLineAndTheGameStartsFromDefaults) {
    GetParam().make(file_);
    const bool isFile = GetParam().type == std::filesystem::file_type::regular;
    auto original = isFile ? readBytes(file_) : std::string();

    auto store = PersistentStore::open(file_, log_);

    ASSERT_EQ(log_.lines().size(), 1u) << (log_.lines().empty() ? "" : log_.lines()[0]);
    EXPECT_EQ(log_.count("was damaged"), 1u) << log_.lines()[0];
    EXPECT_EQ(log_.count("starting from defaults"), 1u);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(store->getInt("XP"), 0);

    auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(log_.lines()[0].find(aside[0].string()), std::string::npos) << log_.lines()[0];
    if (isFile) {
        EXPECT_EQ(readBytes(aside[0]), original);
    } else {
        EXPECT_EQ(std::filesystem::symlink_status(aside[0]).type(), GetParam().type);
    }

    store->setInt("XP", 500);
    store.reset();
    Log again;
    EXPECT_EQ(PersistentStore::open(file_, again)->getInt("XP"), 500);
    EXPECT_TRUE(again.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& param) { return std::string(param.param.name); });

class DamagedStoreSideFilesTest : public DamagedStoreTest {};

TEST_F(DamagedStoreSideFilesTest, TheWriteAheadLogMovesAsideWithItsFile) {
    writeBytes(file_, randomBytes(4096, 21));
    writeBytes(file_.string() + "-wal", randomBytes(1000, 22));
    writeBytes(file_.string() + "-shm", randomBytes(1000, 23));

    auto store = PersistentStore::open(file_, log_);

    EXPECT_EQ(log_.count("was damaged"), 1u);
    auto aside = movedAside();
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(readBytes(aside[1]), randomBytes(1000, 23));  // sorted: "", "-shm", "-wal"
    EXPECT_EQ(readBytes(aside[2]), randomBytes(1000, 22));
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-shm");
}

TEST_F(DamagedStoreSideFilesTest, ALogWithoutItsFileIsMovedAsideRatherThanReplayed) {
    writeBytes(file_.string() + "-wal", randomBytes(1000, 31));

    auto store = PersistentStore::open(file_, log_);

    EXPECT_EQ(log_.count("write-ahead log remains"), 1u);
    auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), randomBytes(1000, 31));
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->keys().empty());
}

TEST_F(DamagedStoreSideFilesTest, TwoDamagesInOneSecondKeepBothCopies) {
    writeBytes(file_, "first");
    PersistentStore::open(file_, log_);
    writeBytes(file_, "second");
    PersistentStore::open(file_, log_);

    EXPECT_EQ(log_.count("was damaged"), 2u);
    std::vector<std::string> contents;
    for (const auto& path : movedAside()) contents.push_back(readBytes(path));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace engine
