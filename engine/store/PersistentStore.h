#pragma once

#include "engine/core/Log.h"
#include "engine/store/PendingWrites.h"
#include "engine/store/StoreFile.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's progress and settings: 32-bit ints, 32-bit floats and strings under case-sensitive keys,
// one value of one type per key, in an SQLite file (WAL, synchronous=FULL).
//
// Writes wait in memory until commit() saves them in one transaction; the engine commits at the end
// of every frame, so a write is on disk before its frame is over, a crash leaves either the old or
// the new value, and one frame's writes land together. Reads see unsaved writes. A write that cannot
// be saved (a full disk, a file that may not be written, another instance holding the lock) stays in
// memory and every later commit tries again; the problem is told once. Nothing here throws.
class PersistentStore {
public:
    // Lines the player should see (moved aside, cannot save, in memory only), besides the log.
    using Notice = std::function<void(const std::string& line)>;

    // Never fails. Only a file that is not a database, not ours, of a newer version or corrupt is
    // moved aside to "<file>.damaged-<unix time>" (its -wal and -shm with it), with one log line, and a
    // fresh store is made in its place. A file that cannot be used right now stays where it is: what
    // can be read is read (read-only if need be) and writes wait in memory until they can be saved.
    // A file locked by another program is waited for up to `lockWait`; a file that holds progress but
    // cannot be read at all is never written by this session, so its values cannot be replaced by ones
    // played from defaults.
    static std::unique_ptr<PersistentStore> open(const std::filesystem::path& file, Log& log,
                                                 Notice notice = {},
                                                 std::chrono::milliseconds lockWait = kLockWait);

    ~PersistentStore();
    PersistentStore(const PersistentStore&) = delete;
    PersistentStore& operator=(const PersistentStore&) = delete;

    // Reading a key that is absent, or that holds another type, yields the default.
    // The value the key holds as that type; nothing when absent or of another type.
    std::optional<int> findInt(std::string_view key);
    std::optional<float> findFloat(std::string_view key);
    std::optional<std::string> findString(std::string_view key);

    int getInt(std::string_view key, int defaultValue);
    int getInt(std::string_view key);
    float getFloat(std::string_view key, float defaultValue);
    float getFloat(std::string_view key);
    std::string getString(std::string_view key, std::string_view defaultValue = {});

    // Writing replaces whatever the key held, whatever its type.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Saves every unsaved write in one transaction; true when nothing is left unsaved. Waits at most a
    // few milliseconds for another instance's lock, so a frame never stalls on it.
    bool commit();
    // When on, every write commits at once.
    void setAutoCommit(bool on);
    bool autoCommit() const { return autoCommit_; }

    // All keys in byte order, for the runner's dump.
    std::vector<std::string> keys();

    const std::filesystem::path& file() const { return file_.path(); }
    // True while writes can reach the file.
    bool persistent() const { return access_ == Access::ReadWrite && !apart_; }
    // The file's progress could not be read at start-up: this session plays on defaults and saves nothing.
    bool sessionApart() const { return apart_; }
    // Writes (and deletions) not on disk yet.
    std::size_t unsavedWrites() const { return pending_.size(); }

    // How long a commit waits for another instance's lock: at a frame's end, and at open and close.
    static constexpr int kCommitBusyTimeoutMs = 10;
    static constexpr int kOpenBusyTimeoutMs = 250;
    static constexpr int kCloseBusyTimeoutMs = 2000;
    // Commits that may find the lock taken before that is told: two instances take turns quietly.
    static constexpr int kBusyPatience = 60;
    // How long start-up waits for a store another program keeps locked before playing without it.
    static constexpr std::chrono::milliseconds kLockWait{5000};

private:
    enum class Kind : int { Int = 0, Float = 1, String = 2 };
    enum class Access { None, ReadOnly, ReadWrite };
    using Value = PendingWrites::Value;
    struct Row {
        bool exists = false;
        std::optional<Value> value;  // empty when the row holds something unreadable as its kind
    };

    PersistentStore(std::filesystem::path file, Log& log, Notice notice);

    void connect(int busyTimeoutMs);
    void waitForLock(std::chrono::milliseconds bound);
    bool holdsProgress() const;
    void keepApart();
    void attachReadWrite(int busyTimeoutMs);
    void attachExisting(const StoreFile::Finding& found, int busyTimeoutMs);
    void attachForReading();
    void openConnection(const std::string& name, int flags, int busyTimeoutMs);
    void checkContents();
    void setUpJournal();
    void prepareStatements();
    void close();

    bool save(int busyTimeoutMs);
    int flush(int busyTimeoutMs);
    int writeEntry(const std::string& key, const std::optional<Value>& value);
    void rollback();
    void unsaved(const std::string& why, bool busy);
    void tell(spdlog::level::level_enum level, const std::string& line);

    std::optional<Value> lookup(std::string_view key);
    Row readRow(std::string_view key);
    std::vector<std::string> fileKeys();
    void write(std::string_view key, Value value);

    StoreFile file_;
    Log& log_;
    Notice notice_;
    PendingWrites pending_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* listKeys_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    Access access_ = Access::None;
    std::string unavailable_;  // why the file cannot be written, while it cannot
    bool told_ = false;        // the current saving problem has been told
    int busyCommits_ = 0;
    bool autoCommit_ = false;
    bool locked_ = false;  // the last attempt to reach the file found another program's lock
    bool apart_ = false;   // see sessionApart()
};

}  // namespace engine
