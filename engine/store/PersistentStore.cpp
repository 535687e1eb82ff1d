#include "engine/store/PersistentStore.h"

#include "engine/store/DataFolder.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

// "PSTR" in the header tells our files from any other SQLite database.
constexpr int kApplicationId = 0x50535452;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kCheckpointPragma = "PRAGMA wal_autocheckpoint=100";  // pages
constexpr const char* kSchema =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};
constexpr std::size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // with its NUL: the first 16 bytes of every database

std::string foreignReason(int applicationId) {
    return "not a store of this game (application id " + std::to_string(applicationId) + ")";
}

// Thrown while opening a file that cannot serve as our store; the text is the reason for the log.
class StoreDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    auto text = path.string();
    text += suffix;
    return text;
}

std::string message(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

void execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error != nullptr ? error : message(db);
        sqlite3_free(error);
        throw StoreDamaged(text);
    }
}

// One row, one column of a pragma as text.
std::string pragma(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) throw StoreDamaged(message(db));
    int rc = sqlite3_step(statement);
    std::string value;
    if (rc == SQLITE_ROW) {
        auto text = sqlite3_column_text(statement, 0);
        if (text != nullptr) value = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw StoreDamaged(sqlite3_errstr(rc));
    return value;
}

int pragmaInt(sqlite3* db, const char* sql) {
    auto text = pragma(db, sql);
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        throw StoreDamaged(std::string("unexpected answer to ") + sql);
    }
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void syncFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    int rc = ::fsync(fd);
    int error = errno;
    ::close(fd);
    if (rc != 0) throw std::system_error(error, std::generic_category(), "cannot sync " + file.string());
}

// Creates the file readable by the user only, so SQLite's side files inherit that mode.
void createPrivateFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot create " + file.string());
    ::close(fd);
}

void removeWithSideFiles(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    for (auto suffix : kSideFiles) std::filesystem::remove(withSuffix(file, suffix), ignored);
}

bool present(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

PersistentStore::PersistentStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {}

std::unique_ptr<PersistentStore> PersistentStore::open(const std::filesystem::path& file, Log& log) {
    std::unique_ptr<PersistentStore> store(new PersistentStore(file, log));
    store->connect();
    return store;
}

PersistentStore::~PersistentStore() {
    commit();
    close();
}

void PersistentStore::connect() {
    try {
        connectOnDisk();
    } catch (const std::exception& e) {
        close();
        log_.error("store: cannot use {} ({}); progress is kept in memory only for this run", file_.string(), e.what());
        connectInMemory();
    }
}

void PersistentStore::connectOnDisk() {
    if (file_.has_parent_path()) DataFolder::create(file_.parent_path());
    try {
        attachOrCreate();
    } catch (const StoreDamaged& damage) {
        close();
        auto aside = moveAside();
        log_.warn("store: {} was damaged ({}); moved aside to {}; starting from defaults", file_.string(), damage.what(),
                  aside.string());
        createFresh();
        attach();
    }
}

void PersistentStore::attachOrCreate() {
    if (!present(file_)) {
        // A log without its database could be replayed onto a fresh file: it must go too.
        if (present(withSuffix(file_, "-wal"))) throw StoreDamaged("the file is missing but its write-ahead log remains");
        createFresh();
    }
    attach();
}

void PersistentStore::attach() {
    checkFile();
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        throw StoreDamaged("cannot open: " + message(db_));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    auto applicationId = pragmaInt(db_, "PRAGMA application_id");
    if (applicationId != kApplicationId) {
        throw StoreDamaged(foreignReason(applicationId));
    }
    auto version = pragmaInt(db_, "PRAGMA user_version");
    if (version != kSchemaVersion) throw StoreDamaged("unknown store version " + std::to_string(version));
    auto check = pragma(db_, "PRAGMA quick_check");
    if (check != "ok") throw StoreDamaged("integrity check: " + check);
    execute(db_, "PRAGMA journal_mode=WAL");
    execute(db_, "PRAGMA synchronous=FULL");
    // Checkpointing often keeps the log small and rewritten in place: syncing a file that does not
    // grow skips the file system's metadata commit, which is most of the cost of a frame's commit.
    execute(db_, kCheckpointPragma);
    execute(db_, "PRAGMA journal_size_limit=1048576");
    prepareStatements();
    ::chmod(file_.c_str(), 0600);  // older or copied files may be wider
}

// Looks at the header ourselves before SQLite opens the file, so that SQLite never touches the side
// files of something that is not our store.
void PersistentStore::checkFile() {
    std::error_code error;
    auto status = std::filesystem::status(file_, error);
    if (error) throw StoreDamaged("cannot read: " + error.message());
    if (status.type() != std::filesystem::file_type::regular) throw StoreDamaged("not a regular file");
    int fd = ::open(file_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw StoreDamaged("cannot read and write: " + std::generic_category().message(errno));
    std::array<unsigned char, kHeaderSize> header{};
    auto got = ::pread(fd, header.data(), header.size(), 0);
    ::close(fd);
    if (got == 0) throw StoreDamaged("empty file");
    if (got != static_cast<ssize_t>(header.size())) throw StoreDamaged("shorter than a database header");
    if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) throw StoreDamaged("not a database file");
    auto applicationId = static_cast<int>(std::uint32_t{header[68]} << 24 | std::uint32_t{header[69]} << 16 |
                                          std::uint32_t{header[70]} << 8 | std::uint32_t{header[71]});
    if (applicationId != kApplicationId) throw StoreDamaged(foreignReason(applicationId));
}

// Built under a temporary name and renamed into place, so a crash never leaves a half-made store.
void PersistentStore::createFresh() {
    auto building = withSuffix(file_, ".creating");
    removeWithSideFiles(building);
    createPrivateFile(building);
    sqlite3* db = nullptr;
    try {
        if (sqlite3_open_v2(building.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot create " + building.string() + ": " + message(db));
        }
        execute(db, "PRAGMA synchronous=FULL");
        execute(db, "BEGIN");
        execute(db, kSchema);
        execute(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        execute(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        execute(db, "COMMIT");
        execute(db, "PRAGMA journal_mode=WAL");
    } catch (const StoreDamaged& e) {
        sqlite3_close_v2(db);
        removeWithSideFiles(building);
        throw std::runtime_error("cannot create " + building.string() + ": " + e.what());
    }
    sqlite3_close_v2(db);
    syncFile(building);
    std::filesystem::rename(building, file_);
    syncFolder(file_.parent_path());
}

std::filesystem::path PersistentStore::moveAside() {
    auto base = withSuffix(file_, ".damaged-" + std::to_string(std::time(nullptr)));
    auto aside = base;
    for (int n = 2; present(aside) || present(withSuffix(aside, "-wal")); ++n) aside = withSuffix(base, "-" + std::to_string(n));
    if (present(file_)) std::filesystem::rename(file_, aside);
    for (auto suffix : kSideFiles) {
        if (present(withSuffix(file_, suffix))) std::filesystem::rename(withSuffix(file_, suffix), withSuffix(aside, suffix));
    }
    syncFolder(file_.parent_path());
    return aside;
}

void PersistentStore::connectInMemory() {
    persistent_ = false;
    try {
        if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw StoreDamaged(message(db_));
        execute(db_, kSchema);
        prepareStatements();
    } catch (const StoreDamaged& e) {
        log_.error("store: no store at all ({}); every read yields its default", e.what());
        close();
    }
}

void PersistentStore::prepareStatements() {
    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            throw StoreDamaged("unexpected layout: " + message(db_));
        }
    };
    prepare("SELECT kind, value FROM kv WHERE key = ?1", &select_);
    prepare("INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)", &upsert_);
    prepare("DELETE FROM kv WHERE key = ?1", &erase_);
    prepare("DELETE FROM kv", &eraseAll_);
    prepare("SELECT key FROM kv ORDER BY key", &listKeys_);
    prepare("BEGIN IMMEDIATE", &begin_);
    prepare("COMMIT", &commit_);
}

void PersistentStore::close() {
    for (auto* statement : {select_, upsert_, erase_, eraseAll_, listKeys_, begin_, commit_}) sqlite3_finalize(statement);
    select_ = upsert_ = erase_ = eraseAll_ = listKeys_ = begin_ = commit_ = nullptr;
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<int> PersistentStore::findInt(std::string_view key) {
    std::optional<int> value;
    read(key, Kind::Int, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
        auto stored = sqlite3_column_int64(row, 1);
        if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max()) {
            value = static_cast<int>(stored);
        }
    });
    return value;
}

std::optional<float> PersistentStore::findFloat(std::string_view key) {
    std::optional<float> value;
    read(key, Kind::Float, [&](sqlite3_stmt* row) {
        auto type = sqlite3_column_type(row, 1);
        // SQLite keeps NaN as NULL.
        if (type == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
        if (type == SQLITE_FLOAT) value = static_cast<float>(sqlite3_column_double(row, 1));
    });
    return value;
}

std::optional<std::string> PersistentStore::findString(std::string_view key) {
    std::optional<std::string> value;
    read(key, Kind::String, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return;
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        value.emplace(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    });
    return value;
}

int PersistentStore::getInt(std::string_view key, int defaultValue) { return findInt(key).value_or(defaultValue); }

int PersistentStore::getInt(std::string_view key) { return getInt(key, 0); }

float PersistentStore::getFloat(std::string_view key, float defaultValue) {
    return findFloat(key).value_or(defaultValue);
}

float PersistentStore::getFloat(std::string_view key) { return getFloat(key, 0.0f); }

std::string PersistentStore::getString(std::string_view key, std::string_view defaultValue) {
    return findString(key).value_or(std::string(defaultValue));
}

void PersistentStore::setInt(std::string_view key, int value) {
    write(key, Kind::Int, [value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 3, value); });
}

void PersistentStore::setFloat(std::string_view key, float value) {
    write(key, Kind::Float, [value](sqlite3_stmt* statement) { sqlite3_bind_double(statement, 3, double{value}); });
}

void PersistentStore::setString(std::string_view key, std::string_view value) {
    write(key, Kind::String, [value](sqlite3_stmt* statement) {
        sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool PersistentStore::hasKey(std::string_view key) {
    bool found = false;
    if (select_ == nullptr) return false;
    bindKey(select_, key);
    int rc = sqlite3_step(select_);
    found = rc == SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) log_.error("store: cannot read {}: {}", key, message(db_));
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

void PersistentStore::deleteKey(std::string_view key) {
    if (erase_ == nullptr) return;
    beginIfNeeded();
    bindKey(erase_, key);
    run(erase_, key);
    finishWrite();
}

void PersistentStore::deleteAll() {
    if (eraseAll_ == nullptr) return;
    beginIfNeeded();
    run(eraseAll_, "every key");
    finishWrite();
}

void PersistentStore::commit() {
    if (db_ == nullptr || sqlite3_get_autocommit(db_) != 0) return;
    int rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
    if (rc == SQLITE_DONE) return;
    // A busy or failed commit keeps the transaction open when it can, so the next frame retries it.
    bool kept = sqlite3_get_autocommit(db_) == 0;
    log_.error("store: cannot commit to {}: {}{}", file_.string(), sqlite3_errstr(rc),
               kept ? "; will retry" : "; this frame's writes are lost");
}

void PersistentStore::setAutoCommit(bool on) {
    autoCommit_ = on;
    if (on) commit();
}

std::vector<std::string> PersistentStore::keys() {
    std::vector<std::string> result;
    if (listKeys_ == nullptr) return result;
    int rc;
    while ((rc = sqlite3_step(listKeys_)) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(listKeys_, 0));
        result.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(listKeys_, 0)));
    }
    if (rc != SQLITE_DONE) log_.error("store: cannot list keys: {}", message(db_));
    sqlite3_reset(listKeys_);
    return result;
}

bool PersistentStore::read(std::string_view key, Kind kind, const Reader& reader) {
    if (select_ == nullptr) return false;
    bindKey(select_, key);
    int rc = sqlite3_step(select_);
    bool found = rc == SQLITE_ROW && sqlite3_column_int(select_, 0) == static_cast<int>(kind);
    if (found) reader(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) log_.error("store: cannot read {}: {}", key, message(db_));
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

void PersistentStore::write(std::string_view key, Kind kind, const Binder& binder) {
    if (upsert_ == nullptr) return;
    beginIfNeeded();
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    binder(upsert_);
    run(upsert_, key);
    finishWrite();
}

void PersistentStore::run(sqlite3_stmt* statement, std::string_view what) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) log_.error("store: cannot write {}: {}", what, message(db_));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// If the transaction cannot start, the write still goes through on its own and commits at once.
void PersistentStore::beginIfNeeded() {
    if (autoCommit_ || sqlite3_get_autocommit(db_) == 0) return;
    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc != SQLITE_DONE) log_.warn("store: cannot start a transaction on {}: {}", file_.string(), sqlite3_errstr(rc));
}

void PersistentStore::finishWrite() {
    if (autoCommit_) commit();
}

}  // namespace engine
