#pragma once

#include "engine/core/Log.h"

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
// Writes go into an open transaction that commit() ends; the engine commits at the end of every frame,
// so a write is on disk before its frame is over, and a crash leaves either the old or the new value.
// Reads see pending writes. Nothing here throws: failures become log lines and defaults.
class PersistentStore {
public:
    // Never fails. A damaged, foreign or unreadable file is moved aside to "<file>.damaged-<unix time>"
    // (its -wal and -shm with it) with one log line, and a fresh store is made in its place. When not
    // even that is possible, the store lives in memory for this run and says so in the log.
    static std::unique_ptr<PersistentStore> open(const std::filesystem::path& file, Log& log);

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

    // Makes every pending write durable now.
    void commit();
    // When on, every write commits at once.
    void setAutoCommit(bool on);
    bool autoCommit() const { return autoCommit_; }

    // All keys in byte order, for the runner's dump.
    std::vector<std::string> keys();

    const std::filesystem::path& file() const { return file_; }
    // False when the file could not be used and this run keeps its values in memory only.
    bool persistent() const { return persistent_; }

private:
    enum class Kind : int { Int = 0, Float = 1, String = 2 };
    using Reader = std::function<void(sqlite3_stmt* row)>;
    using Binder = std::function<void(sqlite3_stmt* statement)>;

    PersistentStore(std::filesystem::path file, Log& log);

    void connect();
    void connectOnDisk();
    void attachOrCreate();
    void attach();
    void checkFile();
    void createFresh();
    std::filesystem::path moveAside();
    void connectInMemory();
    void prepareStatements();
    void close();

    bool read(std::string_view key, Kind kind, const Reader& reader);
    void write(std::string_view key, Kind kind, const Binder& binder);
    void run(sqlite3_stmt* statement, std::string_view what);
    void beginIfNeeded();
    void finishWrite();

    std::filesystem::path file_;
    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* listKeys_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    bool autoCommit_ = false;
    bool persistent_ = true;
};

}  // namespace engine
