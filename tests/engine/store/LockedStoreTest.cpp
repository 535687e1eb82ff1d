// Another program keeps the store locked for itself at start-up, after writing to it: nothing of the
// file can be read, so nothing this session plays may be written over it later.
#include "engine/store/PersistentStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

class LockedStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log log;
        auto store = PersistentStore::open(file_, log);
        store->setInt("XP", 123);
        store->setInt("UnlockedMode0UnlockedLevel", 4);
        ASSERT_TRUE(store->commit());
    }
    void TearDown() override { release(); }

    // The other program's connection: exclusive locking mode, one row written and the lock kept.
    void lock() {
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other_), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(other_,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                         "INSERT OR REPLACE INTO kv (key, kind, value) VALUES ('isFirst', 0, 1); COMMIT;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(other_);
    }
    void release() {
        if (other_ != nullptr) sqlite3_close(other_);
        other_ = nullptr;
    }
    // Level 1 of mode 0 completed on what the session read.
    static void completeLevelOne(PersistentStore& store) {
        store.setInt("XP", store.getInt("XP", 0) + 500);
        if (store.getInt("UnlockedMode0UnlockedLevel", 1) == 1) store.setInt("UnlockedMode0UnlockedLevel", 2);
    }

    test::TempFolder folder_;
    std::filesystem::path file_ = folder_ / "store.db";
    sqlite3* other_ = nullptr;
    Log log_;
};

TEST_F(LockedStoreTest, ALockThatStaysIsToldAndThatSessionsProgressNeverReplacesTheStoredOne) {
    lock();
    std::vector<std::string> notices;
    {
        auto store = PersistentStore::open(
            file_, log_, [&](const std::string& line) { notices.push_back(line); }, 300ms);
        EXPECT_TRUE(store->sessionApart());
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(log_.count("is locked by another program"), 1u);
        EXPECT_EQ(log_.count("progress cannot be loaded"), 1u);
        EXPECT_EQ(log_.count("is not saved"), 1u);
        ASSERT_EQ(notices.size(), 2u) << "the player hears both lines";

        completeLevelOne(*store);
        EXPECT_EQ(store->getInt("XP"), 500) << "the session goes on with what it played";
        EXPECT_FALSE(store->commit());
        release();
        for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(store->commit());
        EXPECT_EQ(log_.lines().size(), 2u) << "nothing more to say while the session goes on";
    }
    Log again;
    auto reopened = PersistentStore::open(file_, again);
    EXPECT_EQ(reopened->getInt("XP"), 123);
    EXPECT_EQ(reopened->getInt("UnlockedMode0UnlockedLevel"), 4);
    EXPECT_EQ(reopened->getInt("isFirst"), 1) << "the other program's write stays";
}

TEST_F(LockedStoreTest, ALockLetGoWithinTheWaitLoadsTheProgressAndSavesAsUsual) {
    lock();
    std::thread letGo([this] {
        std::this_thread::sleep_for(1s);
        release();
    });
    auto store = PersistentStore::open(file_, log_, {}, 10s);
    letGo.join();
    EXPECT_FALSE(store->sessionApart());
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(log_.count("is locked by another program"), 1u);
    EXPECT_EQ(log_.count("cannot be loaded"), 0u);
    EXPECT_EQ(store->getInt("XP"), 123);

    completeLevelOne(*store);
    EXPECT_TRUE(store->commit());
    store.reset();
    Log again;
    auto reopened = PersistentStore::open(file_, again);
    EXPECT_EQ(reopened->getInt("XP"), 623);
    EXPECT_EQ(reopened->getInt("UnlockedMode0UnlockedLevel"), 4);
}

}  // namespace
}  // namespace engine
