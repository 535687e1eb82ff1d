// Problems that pass: a full disk, a lock held elsewhere, a file that may not be written. None of them
// may cost the player's progress: the file stays, what can be read is read, writes wait in memory and
// reach the file once it can be written.
#include "engine/store/PersistentStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
namespace {

using Path = std::filesystem::path;

// An unprivileged user id. ReadOnlyFile hands the store to it when the tests run as root, because
// permission bits do not stop root.
constexpr uid_t kNobody = 65534;

// Matches on the start of the name alone and does not descend into subfolders, so
// "store.db.damaged" finds an entry whatever follows that prefix.
std::vector<Path> entriesNamed(const Path& folder, std::string_view prefix) {
    std::vector<Path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// Where the trouble happens, and how it is made and taken away again.
class Trouble {
public:
    // Cases are held through a base pointer, so destruction has to reach the derived class: that
    // is where the mount, the lock and the borrowed user id are given back.
    virtual ~Trouble() = default;
    // The folder the store lives in; empty with a reason in `skip` when this machine cannot make it.
    virtual Path folder(std::string& skip) = 0;
    // The parameterised tests call this after SetUp has written and closed a good store.
    // ReadOnlyFile depends on that, since chown and chmod need an existing file.
    virtual void make(const Path& store) = 0;
    // Called while the store under test is still open, so that its next commit or its closing can
    // succeed.
    virtual void release() = 0;
};

// A small tmpfs in a mount namespace of this test process, filled to the last byte.
class FullDisk : public Trouble {
public:
    ~FullDisk() override {
        // A lazy unmount detaches the folder even if something in it is still open. This body runs
        // before temp_ is destroyed, so the mount is gone by the time the folder itself is dealt
        // with.
        if (mounted_) ::umount2(temp_.path().c_str(), MNT_DETACH);
    }
    Path folder(std::string& skip) override {
        // The order matters: first a mount namespace of its own, then every mount made private so
        // nothing spreads back to the rest of the machine, and only then the tmpfs. The chain
        // stops at the first call that fails, and the test is skipped with that reason.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("portside-test", temp_.path().c_str(), "tmpfs", 0, "size=512k,mode=0700") != 0) {
            skip = std::string("cannot mount a small tmpfs to fill (needs root or a mount namespace): ") +
                   std::strerror(errno);
            return {};
        }
        // Set only after the mount succeeded, so the destructor does not try to unmount a plain
        // folder.
        mounted_ = true;
        return temp_.path();
    }
    void make(const Path&) override {
        // Each block is flushed at once so that running out of space shows up in the loop
        // condition instead of staying hidden in the stream's buffer. At most 128 blocks of 4096
        // bytes fit into 512k, so the loop ends quickly.
        std::ofstream fill(temp_ / "fill", std::ios::binary);
        std::string block(4096, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
        }
    }
    // Deleting the filler gives all of its room back in one step, while the store's own files stay
    // untouched.
    void release() override { std::filesystem::remove(temp_ / "fill"); }

private:
    test::TempFolder temp_;
    bool mounted_ = false;
};

// A second connection that keeps the file locked for itself, readers included.
class ExclusiveLock : public Trouble {
public:
    // Covers a test that ends before releasing the lock. A second release does nothing, because
    // the first one leaves db_ null.
    ~ExclusiveLock() override { release(); }
    Path folder(std::string&) override { return temp_.path(); }
    void make(const Path& store) override {
        ASSERT_EQ(sqlite3_open(store.c_str(), &db_), SQLITE_OK);
        // In exclusive locking mode SQLite keeps its file locks after a transaction ends. BEGIN
        // EXCLUSIVE takes the lock, and COMMIT ends the transaction without giving it up, so it
        // holds until this connection closes.
        ASSERT_EQ(sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    void release() override {
        // Closing the connection is what drops the lock, as the locking mode would otherwise hold
        // it for as long as db_ lives.
        if (db_ != nullptr) sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    test::TempFolder temp_;
    sqlite3* db_ = nullptr;
};

// The file may be read but not written. Root writes anything, so as root the store is handed to
// another user and this thread acts as that user for file access.
class ReadOnlyFile : public Trouble {
public:
    // The thread must be root again before temp_ is destroyed, and a destructor body runs ahead of
    // the members' destructors.
    ~ReadOnlyFile() override { actAsRoot(); }
    Path folder(std::string&) override { return temp_.path(); }
    void make(const Path& store) override {
        // An ordinary user is already bound by the permission bits, so the chmod below is enough
        // for one. Only root needs the change of identity.
        if (::geteuid() == 0) {
            // The folder changes hands along with the file, so the acting user owns both. This has
            // to come before setfsuid, because giving files away takes root's rights.
            for (const auto& path : {temp_.path(), store})
                ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
            ::setfsuid(kNobody);
            // setfsuid reports no error; it returns the previous id either way. Asking a second
            // time therefore returns the id now in force, which shows whether the first call took
            // effect.
            acting_ = static_cast<uid_t>(::setfsuid(kNobody)) == kNobody;
            ASSERT_TRUE(acting_) << "cannot act as another user";
        }
        // Owner may read, nobody may write. By now the acting user owns the file, so this chmod is
        // allowed after the switch as well.
        ASSERT_EQ(::chmod(store.c_str(), 0400), 0);
        store_ = store;
    }
    // The thread still acts as the other user here, and may change the mode because it owns the
    // file. The way back to root is left to the destructor.
    void release() override { ASSERT_EQ(::chmod(store_.c_str(), 0600), 0); }

private:
    void actAsRoot() {
        // Going back works because only the id for file access was changed; the effective user id
        // stayed root.
        if (acting_) ::setfsuid(0);
        acting_ = false;
    }
    test::TempFolder temp_;
    Path store_;
    bool acting_ = false;
};

// The factory builds a new Trouble for each test, so no mount, lock or file mode carries over from
// one test to the next.
struct TroubleCase {
    const char* name;
    std::function<std::unique_ptr<Trouble>()> make;
    const char* told;  // what the one line says
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
const TroubleCase kTroubles[] = {
    {"full_disk", [] { return std::make_unique<FullDisk>(); }, "cannot save progress"},
    {"locked_by_another_connection", [] { return std::make_unique<ExclusiveLock>(); },
     "cannot save progress"},
    {"read_only_file", [] { return std::make_unique<ReadOnlyFile>(); }, "cannot save progress"},
};

class StoreTroubleTest : public ::testing::TestWithParam<TroubleCase> {
protected:
    // Writes a healthy store with two known values and closes it on return. The test body then
    // makes the trouble against a finished file that no connection of this fixture still holds.
    void SetUp() override {
        trouble_ = GetParam().make();
        std::string skip;
        folder_ = trouble_->folder(skip);
        // A skip raised in SetUp keeps the test body from running, so the bodies may rely on
        // folder_ and file_ being set.
        if (folder_.empty()) GTEST_SKIP() << skip;
        file_ = folder_ / "store.db";
        // A log of its own, so that log_ counts only the lines written while the trouble lasts.
        Log log;
        auto store = PersistentStore::open(file_, log);
        store->setInt("XP", 500);
        store->setString("name", "Portside");
        ASSERT_TRUE(store->commit());
    }

    // The stores opened in test bodies are locals and close before this member goes, so the
    // trouble's cleanup runs with no store left open on the folder.
    std::unique_ptr<Trouble> trouble_;
    Path folder_;
    Path file_;
    Log log_;
};

// Walks one store through the whole course: opened in trouble, read, written to, refused five
// times, then released and saved. Closing and reopening at the end checks the file rather than the
// memory of the first store.
TEST_P(StoreTroubleTest, TheFileStaysWhatCanBeReadIsReadAndWritesReachItOnceItCanBeWritten) {
    trouble_->make(file_);
    {
        auto store = PersistentStore::open(file_, log_);
        // Opening still yields a usable store; persistent() being false is the sign that writes
        // are not reaching the file yet.
        EXPECT_FALSE(store->persistent());
        EXPECT_TRUE(entriesNamed(folder_, "store.db.damaged").empty()) << "a healthy store was moved aside";
        EXPECT_EQ(store->getInt("XP"), 500);
        EXPECT_EQ(store->getString("name"), "Portside");

        store->setInt("XP", 600);
        store->deleteKey("name");
        for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(store->commit());
        EXPECT_EQ(store->getInt("XP"), 600);  // not rolled back to what the file holds
        EXPECT_FALSE(store->hasKey("name"));
        // A deletion waits like any other write: one changed value and one deleted key make two.
        EXPECT_EQ(store->unsavedWrites(), 2u);
        EXPECT_EQ(log_.count(GetParam().told), 1u) << "told once, not every frame";

        trouble_->release();
        // The first commit after the release does all the catching up: it reaches the file, writes
        // both waiting changes and turns persistent() true, with no reopening by the caller.
        EXPECT_TRUE(store->commit());
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->unsavedWrites(), 0u);
        EXPECT_EQ(log_.count("saved to"), 1u);
    }
    // A separate log shows that the repaired file opens without a single line, so nothing of the
    // trouble is left behind in it.
    Log again;
    auto reopened = PersistentStore::open(file_, again);
    EXPECT_EQ(reopened->getInt("XP"), 600);
    EXPECT_FALSE(reopened->hasKey("name"));
    EXPECT_TRUE(again.lines().empty()) << again.lines()[0];
}

// No commit follows the release here, so the value can reach the file only through the closing of
// the store.
TEST_P(StoreTroubleTest, WritesMadeDuringTheTroubleAreSavedWhenTheStoreCloses) {
    trouble_->make(file_);
    {
        auto store = PersistentStore::open(file_, log_);
        store->setInt("Selected_level", 3);
        EXPECT_FALSE(store->commit());
        // Must happen inside the block: the store closes at the brace below, and by then the file
        // has to be writable.
        trouble_->release();
    }
    Log again;
    EXPECT_EQ(PersistentStore::open(file_, again)->getInt("Selected_level"), 3);
}

INSTANTIATE_TEST_SUITE_P(Troubles, StoreTroubleTest, ::testing::ValuesIn(kTroubles),
                         [](const auto& param) { return std::string(param.param.name); });

// Nothing can be made at all: the data folder is full before the first start.
TEST(StoreTroubleFreshTest, AFullDiskBeforeTheFirstStartKeepsProgressInMemoryUntilThereIsRoom) {
    // Declared before the log and the store, so it is destroyed last and the unmount comes after
    // the store has closed.
    FullDisk disk;
    std::string skip;
    auto folder = disk.folder(skip);
    if (folder.empty()) GTEST_SKIP() << skip;
    disk.make(folder);
    Log log;
    // The "portside" subfolder does not exist yet, so the store has to create the folder as well
    // as the file.
    auto store = PersistentStore::open(folder / "portside" / "store.db", log);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(log.count("progress is kept in memory only"), 1u)
        << (log.lines().empty() ? "" : log.lines()[0]);
    store->setInt("XP", 5);
    EXPECT_FALSE(store->commit());
    EXPECT_EQ(store->getInt("XP"), 5);
    // The total is checked, not just one text: the refused commit above added no second line to
    // the one from opening.
    EXPECT_EQ(log.lines().size(), 1u);

    disk.release();
    // With room again, one commit makes up for everything that failed at opening, folder included,
    // as the reopening below confirms.
    EXPECT_TRUE(store->commit());
    store.reset();
    Log again;
    EXPECT_EQ(PersistentStore::open(folder / "portside" / "store.db", again)->getInt("XP"), 5);
}

// The disk fills while the game runs: a commit fails, and the game must not read the old value back.
TEST(StoreTroubleFreshTest, ADiskThatFillsWhileRunningKeepsTheWritesUntilThereIsRoom) {
    FullDisk disk;
    std::string skip;
    auto folder = disk.folder(skip);
    if (folder.empty()) GTEST_SKIP() << skip;
    Log log;
    auto store = PersistentStore::open(folder / "store.db", log);
    // Unlike the test above, this store starts out on the file and loses its room later.
    ASSERT_TRUE(store->persistent());
    store->setInt("XP", 1);
    ASSERT_TRUE(store->commit());

    disk.make(folder);
    // 65536 bytes. The small write of XP might still fit into space the files already own, and
    // this one must not.
    const std::string replay(64 * 1024, 'r');  // more than the log has room for
    store->setString("replay", replay);
    store->setInt("XP", 2);
    // Both writes wait together: the large value cannot be saved, and XP must keep reading 2
    // rather than the committed 1.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(store->commit());
    EXPECT_EQ(store->getInt("XP"), 2);
    EXPECT_EQ(store->getString("replay"), replay);
    EXPECT_EQ(log.count("cannot save progress"), 1u);

    disk.release();
    EXPECT_TRUE(store->commit());
    store.reset();
    Log again;
    auto reopened = PersistentStore::open(folder / "store.db", again);
    EXPECT_EQ(reopened->getInt("XP"), 2);
    EXPECT_EQ(reopened->getString("replay"), replay);
}

// Another instance in the middle of a write: this one waits its turn a frame at a time, never for
// seconds, and says so only when the wait goes on.
TEST(StoreBusyTest, AWriteLockHeldElsewhereDelaysTheSaveWithoutStallingAFrame) {
    test::TempFolder folder;
    auto file = folder / "store.db";
    Log log;
    auto store = PersistentStore::open(file, log);
    ASSERT_TRUE(store->persistent());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without writing anything. The other connection
    // then blocks writers for as long as its transaction stays open.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->setInt("XP", 1);
    // Starts at 1, so it makes one commit fewer than kBusyPatience. These refusals must stay
    // silent; the commit after the loop is the one that reaches the limit and writes the line.
    for (int frame = 1; frame < PersistentStore::kBusyPatience; ++frame) ASSERT_FALSE(store->commit());
    EXPECT_TRUE(log.lines().empty()) << "two instances taking turns is not worth a line";
    EXPECT_EQ(store->getInt("XP"), 1);
    EXPECT_FALSE(store->commit());
    EXPECT_EQ(log.count("database is locked"), 1u);

    // Ending the transaction frees the write lock, and the very next commit goes through with the
    // value that has waited since the first frame.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store->commit());
    store.reset();
    EXPECT_EQ(PersistentStore::open(file, log)->getInt("XP"), 1);
}

// Side files that are not files: SQLite would fail on them or quietly go read-only.
struct SideFileCase {
    const char* name;
    // Appended to the store's file name, giving "store.db-wal" or "store.db-shm", the names SQLite
    // uses for its write-ahead log and shared memory.
    const char* suffix;
    std::function<void(const Path&)> make;
    const char* told;
};

const SideFileCase kSideFiles[] = {
    {"a_folder_named_like_the_log", "-wal", [](const Path& p) { std::filesystem::create_directory(p); },
     "a folder"},
    {"a_folder_named_like_the_shared_memory", "-shm",
     [](const Path& p) { std::filesystem::create_directory(p); }, "a folder"},
    {"a_fifo_named_like_the_log", "-wal", [](const Path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "a FIFO"},
    {"a_link_named_like_the_log", "-wal",
     [](const Path& p) { std::filesystem::create_symlink("/tmp/portside-nowhere", p); }, "a link"},
};

// Each case plants something else under a side file's name and expects the same recovery.
class ForeignSideFileTest : public ::testing::TestWithParam<SideFileCase> {};

TEST_P(ForeignSideFileTest, IsMovedAsideWithOneLineAndTheStoreStaysWritable) {
    test::TempFolder folder;
    auto file = folder / "store.db";
    {
        Log log;
        // No commit: the temporary store closes at the end of this statement, and closing saves
        // the value.
        PersistentStore::open(file, log)->setInt("XP", 500);
    }
    // Joined as text, because the path operator / would make the suffix a child of store.db.
    auto side = Path(file.string() + GetParam().suffix);
    // The name must be free for this to work, which is why the first store has already closed.
    GetParam().make(side);

    Log log;
    {
        auto store = PersistentStore::open(file, log);
        ASSERT_EQ(log.lines().size(), 1u) << log.lines()[1];
        EXPECT_EQ(log.count(GetParam().told), 1u) << log.lines()[0];
        EXPECT_EQ(log.count("moved aside"), 1u) << log.lines()[0];
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->getInt("XP"), 500);
        store->setInt("XP", 501);
        EXPECT_TRUE(store->commit());
    }
    Log again;
    EXPECT_EQ(PersistentStore::open(file, again)->getInt("XP"), 501);
    EXPECT_TRUE(again.lines().empty());
    // The foreign entry is kept under a new name and not deleted. Exactly one is left, so the
    // second opening moved nothing more.
    EXPECT_EQ(entriesNamed(folder.path(), "store.db.damaged").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SideFiles, ForeignSideFileTest, ::testing::ValuesIn(kSideFiles),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StoreLinkTest, ALinkLeadingOutOfTheDataFolderIsMovedAsideAndWhatItPointsAtIsLeftAlone) {
    test::TempFolder outside;
    test::TempFolder folder;
    {
        Log log;
        PersistentStore::open(outside / "elsewhere.db", log)->setInt("XP", 9);
    }
    std::filesystem::create_symlink(outside / "elsewhere.db", folder / "store.db");

    Log log;
    auto store = PersistentStore::open(folder / "store.db", log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("a link leading out of the data folder"), 1u) << log.lines()[0];
    EXPECT_TRUE(store->persistent());
    // The fallback value comes back, so the new store starts empty and did not take over the 9
    // behind the link.
    EXPECT_EQ(store->getInt("XP", -1), -1);
    store->setInt("XP", 10);
    ASSERT_TRUE(store->commit());
    // The name now belongs to a file of the store's own. Had the link survived, the 10 would have
    // been written to the outside file.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "store.db"));
    Log elsewhere;
    EXPECT_EQ(PersistentStore::open(outside / "elsewhere.db", elsewhere)->getInt("XP"), 9);
}

TEST(StoreLinkTest, ALinkToAFileInsideTheDataFolderIsFollowed) {
    test::TempFolder folder;
    {
        Log log;
        PersistentStore::open(folder / "store-v1.db", log)->setInt("XP", 9);
    }
    // A relative target is resolved from the folder the link is in, so this one stays inside the
    // data folder. It is left in place, and the 9 is read through it.
    std::filesystem::create_symlink("store-v1.db", folder / "store.db");
    Log log;
    auto store = PersistentStore::open(folder / "store.db", log);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(store->getInt("XP"), 9);
    EXPECT_TRUE(store->persistent());
}

}  // namespace
}  // namespace engine
