/*
 * Exercises PersistentStore through its public calls: typed reads with defaults, replacing and
 * deleting keys, and what other connections and later openings of the same file see. The fixture
 * gives each test its own temporary folder, and openStore() opens the one file in it, so a test
 * can close a store, or keep it open, and open another on the same data. Writes are readable at
 * once through the store that made them, but another connection sees them only after a commit,
 * with auto-commit on, or once the writer has closed.
 */
#include "engine/store/PersistentStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace engine {
namespace {

class PersistentStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PersistentStore> openStore() { return PersistentStore::open(file_, log_); }

    test::TempFolder folder_;
    // Built from folder_, so folder_ has to stay declared before it.
    std::filesystem::path file_ = folder_ / "store.db";
    // Shared by every store openStore() makes, so an empty log at the end of a test covers all of
    // its openings.
    Log log_;
};

TEST_F(PersistentStoreTest, AbsentKeysReadTheirDefaults) {
    auto store = openStore();
    EXPECT_EQ(store->getInt("XP", 7), 7);
    EXPECT_EQ(store->getInt("XP"), 0);
    EXPECT_EQ(store->getFloat("MusicValue", 0.4f), 0.4f);
    EXPECT_EQ(store->getFloat("MusicValue"), 0.0f);
    EXPECT_EQ(store->getString("Name", "none"), "none");
    EXPECT_EQ(store->getString("Name"), "");
    EXPECT_FALSE(store->hasKey("XP"));
    EXPECT_TRUE(store->keys().empty());
}

// Each read passes a default that differs from the stored value, so a lost value can't pass by
// falling back to it.
TEST_F(PersistentStoreTest, ValuesReadBackExactly) {
    auto store = openStore();
    store->setInt("min", std::numeric_limits<int>::min());
    store->setInt("max", std::numeric_limits<int>::max());
    store->setFloat("tenth", 0.1f);
    store->setFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->setFloat("inf", std::numeric_limits<float>::infinity());
    store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // The explicit length keeps the text past its embedded zero byte; 27 takes in the 26
    // characters of the literal and its terminating zero.
    store->setString("text", std::string("a\0b 'x'; DROP TABLE kv; --", 27));
    store->setString("empty", "");

    EXPECT_EQ(store->getInt("min", 1), std::numeric_limits<int>::min());
    EXPECT_EQ(store->getInt("max", 1), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getFloat("tenth", 1.0f), 0.1f);
    EXPECT_EQ(store->getFloat("tiny", 1.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->getFloat("inf", 1.0f), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store->getFloat("nan", 1.0f)));
    EXPECT_EQ(store->getString("text", "d"), std::string("a\0b 'x'; DROP TABLE kv; --", 27));
    EXPECT_EQ(store->getString("empty", "d"), "");
    EXPECT_TRUE(store->hasKey("empty"));
}

// Values aren't converted between types: the text "12" doesn't read as the int 12, nor the int 5
// as 5.0f.
TEST_F(PersistentStoreTest, ReadingAnotherTypeYieldsTheDefault) {
    auto store = openStore();
    store->setInt("i", 5);
    store->setFloat("f", 2.5f);
    store->setString("s", "12");

    EXPECT_EQ(store->getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->getString("i", "d"), "d");
    EXPECT_EQ(store->getInt("f", -1), -1);
    EXPECT_EQ(store->getString("f", "d"), "d");
    EXPECT_EQ(store->getInt("s", -1), -1);
    EXPECT_EQ(store->getFloat("s", -1.0f), -1.0f);
}

TEST_F(PersistentStoreTest, WritingAnotherTypeReplacesTheValue) {
    auto store = openStore();
    store->setInt("k", 5);
    store->setString("k", "five");
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getString("k"), "five");
    store->setFloat("k", 5.5f);
    EXPECT_EQ(store->getString("k", "d"), "d");
    EXPECT_EQ(store->getFloat("k"), 5.5f);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"k"});
}

TEST_F(PersistentStoreTest, KeysAreCaseSensitive) {
    auto store = openStore();
    store->setInt("rateus", 1);
    store->setInt("RateUs", 2);
    store->setInt("Selected Horse", 3);
    EXPECT_EQ(store->getInt("rateus"), 1);
    EXPECT_EQ(store->getInt("RateUs"), 2);
    EXPECT_EQ(store->getInt("RATEUS", -1), -1);
    EXPECT_EQ(store->getInt("selected horse", -1), -1);
    EXPECT_EQ(store->getInt("Selected Horse"), 3);
    // Keys come back in byte order, capitals before small letters: 'R' is 82, 'S' is 83 and 'r' is
    // 114.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"RateUs", "Selected Horse", "rateus"}));
}

TEST_F(PersistentStoreTest, DeleteRemovesOneKeyAndDeleteAllEveryKey) {
    auto store = openStore();
    store->setInt("a", 1);
    store->setFloat("b", 2.0f);
    store->setString("c", "3");
    store->deleteKey("a");
    store->deleteKey("missing");
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getInt("a", 9), 9);
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"b", "c"}));
    // Puts b and c in the file, so the deleteAll below has to remove saved values and not just
    // pending ones.
    store->commit();
    store->deleteAll();
    EXPECT_TRUE(store->keys().empty());
    // No commit follows deleteAll; closing the store has to save the deletion.
    store.reset();
    EXPECT_TRUE(openStore()->keys().empty());
}

TEST_F(PersistentStoreTest, ValuesSurviveReopening) {
    {
        auto store = openStore();
        store->setInt("XP", 500);
        store->setFloat("FXValue", 0.6f);
        store->setString("name", "Portside");
        store->setInt("gone", 1);
        store->commit();
        store->deleteKey("gone");
    }
    auto store = openStore();
    EXPECT_EQ(store->getInt("XP"), 500);
    EXPECT_EQ(store->getFloat("FXValue"), 0.6f);
    EXPECT_EQ(store->getString("name"), "Portside");
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PersistentStoreTest, ValuesWrittenByAnotherProcessAreRead) {
    // Forks before this process opens the store: an SQLite connection must not be carried across a
    // fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            Log childLog;
            auto store = PersistentStore::open(file_, childLog);
            store->setInt("UnlockedMode0UnlockedLevel", 4);
            store->setString("from", "child");
            store->commit();
        }
        // Ends the child without returning into the test, where TempFolder's destructor would
        // remove the folder the parent still needs. _exit runs no destructors, so the block above
        // has to close the store first.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto store = openStore();
    EXPECT_EQ(store->getInt("UnlockedMode0UnlockedLevel", 1), 4);
    EXPECT_EQ(store->getString("from"), "child");
}

TEST_F(PersistentStoreTest, CommittedWritesAreSeenByASecondConnectionAndPendingOnesAreNot) {
    auto writer = openStore();
    writer->setInt("XP", 1);
    writer->commit();
    writer->setInt("XP", 2);
    EXPECT_EQ(writer->getInt("XP"), 2);  // the writer sees its own pending write
    {
        auto reader = openStore();
        EXPECT_EQ(reader->getInt("XP"), 1);
    }
    writer->commit();
    EXPECT_EQ(openStore()->getInt("XP"), 2);
}

TEST_F(PersistentStoreTest, AutoCommitMakesEachWriteVisibleAtOnce) {
    auto writer = openStore();
    writer->setAutoCommit(true);
    EXPECT_TRUE(writer->autoCommit());
    writer->setInt("XP", 300);
    // The writer is still open and hasn't been asked to commit, so 300 can only come from the
    // write itself.
    EXPECT_EQ(openStore()->getInt("XP"), 300);
}

TEST_F(PersistentStoreTest, FilesAreReadableByTheUserOnly) {
    auto nested = folder_ / "data" / "portside";
    auto file = nested / "store.db";
    auto store = PersistentStore::open(file, log_);
    store->setInt("XP", 1);
    store->commit();

    auto mode = [](const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 0777;
    };
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(mode(file), 0600u);
    // Checked while the store is open, since SQLite removes the -wal file when the last connection
    // closes cleanly.
    EXPECT_EQ(mode(file.string() + "-wal"), 0600u);
    EXPECT_EQ(mode(nested), 0700u);
    EXPECT_EQ(mode(folder_ / "data"), 0700u);
}

TEST_F(PersistentStoreTest, AnUnusablePlaceKeepsValuesInMemory) {
    { std::ofstream(folder_ / "plain") << "x"; }
    auto store = PersistentStore::open(folder_ / "plain" / "store.db", log_);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(log_.count("progress is kept in memory only"), 1u);
    store->setInt("XP", 5);
    store->commit();
    EXPECT_EQ(store->getInt("XP"), 5);
}

}  // namespace
}  // namespace engine
