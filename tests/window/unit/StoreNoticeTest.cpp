// A store another program keeps locked at start-up: the window says on screen that progress is
// neither loaded nor saved this session, and says nothing while the store is fine.
#include "app/window/StoreNotice.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/GuiPass.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace std::chrono_literals;

// Searches the labels of the last GUI pass for the exact notice text, so a frame must have run
// first. Without a pass it reports false.
bool drawn(engine::Engine& engine) {
    const engine::GuiPass* pass = engine.service<engine::GuiPass>();
    if (pass == nullptr) return false;
    for (const engine::GuiCommand& c : pass->lastPass())
        if (c.kind == engine::GuiCommand::Kind::Label && c.text == window::StoreNotice::kText) return true;
    return false;
}

struct NoticeCase {
    const char* name;
    // Doubles as the expected result: the notice shows exactly when the store is locked.
    bool locked;
};

class StoreNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(StoreNoticeTest, IsOnScreenOnlyWhileTheSessionCouldNotLoadItsProgress) {
    // The process id and case name keep runs at the same time out of each other's folders.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("portside-notice-" + std::to_string(::getpid()) + GetParam().name);
    std::filesystem::remove_all(folder);
    engine::Engine engine;
    { engine::PersistentStore::open(folder / "store.db", engine.log())->setInt("XP", 1); }
    sqlite3* other = nullptr;
    if (GetParam().locked) {
        ASSERT_EQ(sqlite3_open((folder / "store.db").c_str(), &other), SQLITE_OK);
        // In exclusive locking mode the connection keeps its lock after COMMIT, until it is
        // closed. The DELETE makes the transaction a real write.
        ASSERT_EQ(
            sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM kv; COMMIT;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    // Opened while the other connection still holds its lock, which is the start-up situation
    // under test.
    engine.provide(std::shared_ptr<engine::PersistentStore>(
        engine::PersistentStore::open(folder / "store.db", engine.log(), {}, 50ms)));
    engine::GuiPass::install(engine);
    window::StoreNotice notice(engine);
    engine.addSystem(notice);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(drawn(engine), GetParam().locked);
    // Comes after the check because closing gives up the lock. In the healthy case the pointer is
    // still null, which sqlite3_close accepts and ignores.
    sqlite3_close(other);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreNoticeTest,
                         ::testing::Values(NoticeCase{"locked", true}, NoticeCase{"healthy", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
