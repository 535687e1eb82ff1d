/*
 * Keeps keyed values in an SQLite file and lets the caller carry on when that file cannot be used.
 * Writes collect in pending_ and reach the database through save() and flush(); reads ask pending_
 * first, then the table. connect() tries read-write, then read-only, and leaves the outcome in
 * access_; close() nulls the statements, which is how the read paths know there is no connection.
 * The exception type thrown while attaching decides whether the file is moved aside, waited for or
 * left in place. Once apart_ is set, save() refuses for the rest of the session.
 */
#include "engine/store/PersistentStore.h"

#include "engine/store/DataFolder.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

constexpr int kOpenAttempts = 6;  // damaged, moved aside, created, opened, with room for a rival instance
constexpr const char* kCheckpointPragma = "PRAGMA wal_autocheckpoint=100";  // pages

// sqlite3_open_v2 leaves a null handle when it cannot allocate one.
std::string message(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

// SQLite's own verdicts on a file that can never be read as a database; anything else may pass.
bool meansDamage(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool meansLocked(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The type matters more than the text: attachReadWrite() moves the file aside on StoreDamaged, and
// connect() sets locked_ on StoreLocked.
[[noreturn]] void raise(int rc, const std::string& text) {
    if (meansDamage(rc)) throw StoreDamaged(text);
    if (meansLocked(rc)) throw StoreLocked(text);
    throw StoreUnavailable(text);
}

void execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // Copied before the free, because the buffer belongs to SQLite.
        std::string text = error != nullptr ? error : message(db);
        sqlite3_free(error);
        raise(rc, text);
    }
}

// One row, one column of a pragma as text.
std::string pragma(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) raise(rc, message(db));
    rc = sqlite3_step(statement);
    std::string value;
    if (rc == SQLITE_ROW) {
        auto text = sqlite3_column_text(statement, 0);
        // Copied now, since the column text dies with the statement.
        if (text != nullptr) value = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) raise(rc, sqlite3_errstr(rc));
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

// A file name as an SQLite URI, for the read-only fallback.
std::string uriFor(const std::filesystem::path& file) {
    // Characters such as ?, # and % have a meaning in a URI, so all but plain ones are escaped:
    // "my save" becomes "my%20save". The immutable flag makes SQLite read without locks and
    // without looking at the log.
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator; the unsigned loop
            // variable keeps bytes above 127 to two digits.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

void bindKey(sqlite3_stmt* statement, std::string_view key) {
    // The length is passed because a string_view need not end in a null, and SQLITE_TRANSIENT
    // makes SQLite take its own copy.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// For statements that return no rows, so success is SQLITE_DONE, not SQLITE_OK. Resetting at once
// makes the statement ready for its next use, and clearing drops the bound copies.
int stepOnce(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

}  // namespace

PersistentStore::PersistentStore(std::filesystem::path file, Log& log, Notice notice)
    : file_(std::move(file)), log_(log), notice_(std::move(notice)) {}

std::unique_ptr<PersistentStore> PersistentStore::open(const std::filesystem::path& file, Log& log,
                                                       Notice notice, std::chrono::milliseconds lockWait) {
    std::unique_ptr<PersistentStore> store(new PersistentStore(file, log, std::move(notice)));
    store->connect(kOpenBusyTimeoutMs);
    // Only a lock is worth waiting for here; after any other failure the file is judged as it
    // stands.
    if (store->access_ == Access::None && store->locked_) store->waitForLock(lockWait);
    if (store->access_ == Access::None && store->holdsProgress()) {
        store->keepApart();
    } else if (store->access_ == Access::ReadOnly) {
        // Passing false for busy reports this at once instead of after kBusyPatience commits.
        store->unsaved(store->unavailable_, false);
    } else if (store->access_ == Access::None) {
        // No file is there to lose, so apart_ stays off and each later save tries to connect
        // again. told_ keeps the first failing commit from repeating the message.
        store->told_ = true;
        store->tell(spdlog::level::err, "store: cannot use " + file.string() + " right now (" +
                                            store->unavailable_ +
                                            "); progress is kept in memory only and saved when it can be");
    }
    return store;
}

PersistentStore::~PersistentStore() {
    // The last chance to save, so it waits longer for a lock than a frame does. The notice may be
    // called from here, so what it refers to must outlive the store.
    if (!apart_ && !pending_.empty() && !save(kCloseBusyTimeoutMs)) {
        tell(spdlog::level::err, "store: " + std::to_string(pending_.size()) +
                                     " changes could not be saved to " + file_.path().string() + " (" +
                                     unavailable_ + ") and are lost");
    }
    close();
}

// Reaches the file read-write when it can, else for reading only when it can, else not at all; in
// the last two cases `unavailable_` says why.
void PersistentStore::connect(int busyTimeoutMs) {
    // save() also calls this while a read-only connection is open, and openConnection() would
    // overwrite that handle.
    close();
    try {
        attachReadWrite(busyTimeoutMs);
        access_ = Access::ReadWrite;
        unavailable_.clear();
        locked_ = false;
        return;
    } catch (const std::exception& e) {
        // The attempt may have failed halfway with a handle and some statements in place. The
        // reason is kept from this attempt; the read-only one that follows does not change it.
        close();
        unavailable_ = e.what();
        locked_ = dynamic_cast<const StoreLocked*>(&e) != nullptr;
    }
    attachForReading();
}

void PersistentStore::waitForLock(std::chrono::milliseconds bound) {
    tell(spdlog::level::warn, "store: " + file_.path().string() +
                                  " is locked by another program; waiting up to " +
                                  std::to_string(bound.count()) + " ms for it");
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // Ends early when the file becomes readable or when the failure is no longer a lock.
    while (access_ == Access::None && locked_ && std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // With 100 ms left the attempt gets 100 instead of 250. The floor is 1 because SQLite
        // takes zero as no waiting at all.
        connect(static_cast<int>(std::clamp<long long>(left.count(), 1, kOpenBusyTimeoutMs)));
    }
}

// A file is there but nothing of it could be read.
bool PersistentStore::holdsProgress() const {
    struct stat info {};
    // lstat does not follow links, so a link counts as progress even when its target cannot be
    // reached.
    if (::lstat(file_.path().c_str(), &info) == 0) return S_ISREG(info.st_mode) || S_ISLNK(info.st_mode);
    return errno != ENOENT && errno != ENOTDIR;  // cannot even be looked at: it may well hold progress
}

void PersistentStore::keepApart() {
    // save() tests this before it connects, so a lock that is released later does not let values
    // played from defaults replace the stored ones. Writes still go to pending_ and can be read
    // back.
    apart_ = true;
    told_ = true;
    tell(spdlog::level::err,
         "store: progress cannot be loaded from " + file_.path().string() + " (" + unavailable_ +
             "); this session plays on defaults and is not saved, so the stored progress stays");
}

void PersistentStore::attachReadWrite(int busyTimeoutMs) {
    const auto& path = file_.path();
    try {
        if (path.has_parent_path()) DataFolder::create(path.parent_path());
    } catch (const std::filesystem::filesystem_error& e) {
        throw StoreUnavailable("cannot make the folder " + path.parent_path().string() + ": " +
                               e.code().message());
    }
    for (const auto& line : file_.moveAsideForeignSideFiles()) tell(spdlog::level::warn, "store: " + line);
    // Each round settles one state and looks again. A damaged file takes three: moved aside in the
    // first, created in the second, attached in the third. The other rounds absorb changes made by
    // another instance.
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        auto found = file_.inspect();
        try {
            if (found.kind == StoreFile::Kind::Missing) {
                // A log without its database could be replayed onto a fresh file: it must go too.
                if (file_.orphanedLog())
                    throw StoreDamaged("the file is missing but its write-ahead log remains");
                file_.createFresh();
                continue;  // ours, or a rival instance's that got there first
            }
            if (found.kind == StoreFile::Kind::Foreign) throw StoreDamaged(found.why);
            attachExisting(found, busyTimeoutMs);
            return;
        } catch (const StoreDamaged& damage) {
            // The connection must let go of the file before it is moved.
            close();
            std::filesystem::path aside;
            try {
                aside = file_.moveAside(found);
            } catch (const StoreUnavailable& e) {
                // Becomes StoreUnavailable, since the file is still in place and no fresh one can
                // be made there.
                throw StoreUnavailable(std::string("damaged: ") + damage.what() + ", and " + e.what());
            }
            if (aside.empty()) continue;  // replaced meanwhile: look again
            tell(spdlog::level::warn, "store: " + path.string() + " was damaged (" + damage.what() +
                                          "); moved aside to " + aside.string() + "; starting from defaults");
        }
    }
    throw StoreUnavailable("the file kept changing while it was opened");
}

// The order matters: contents are checked before setUpJournal(), which can change the file, so a
// store of another program or version is refused before anything is set on it.
void PersistentStore::attachExisting(const StoreFile::Finding& found, int busyTimeoutMs) {
    file_.checkHeader(found);
    file_.makeSideFilesWritable(found);
    openConnection(found.target.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, busyTimeoutMs);
    checkContents();
    // SQLite opens a file it may not write read-only without a word.
    if (sqlite3_db_readonly(db_, "main") == 1) throw StoreUnavailable("the file may not be written");
    setUpJournal();
    prepareStatements();
    ::chmod(found.target.c_str(), 0600);  // older or copied files may be wider
}

// Best effort: whatever goes wrong here leaves the store with nothing read, and no verdict on the
// file, since it could not be looked at properly.
void PersistentStore::attachForReading() {
    // Failures end here without a message, because unavailable_ already holds the reason writing
    // failed.
    try {
        auto found = file_.inspect();
        if (found.kind != StoreFile::Kind::Regular) return;
        file_.checkHeader(found);
        try {
            openConnection(found.target.string(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                           kCommitBusyTimeoutMs);
            checkContents();
        } catch (const std::exception&) {
            // Frees the failed handle before the second open replaces db_.
            close();
            // Without a lock or the shared-memory file (a full disk), only the main file can be read,
            // and it holds everything only when the log is empty.
            if (!file_.logIsEmpty()) throw;
            openConnection(uriFor(found.target), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           kCommitBusyTimeoutMs);
            checkContents();
        }
        // The write statements compile on a read-only connection as well; they are not run,
        // because save() flushes only with ReadWrite access.
        prepareStatements();
        access_ = Access::ReadOnly;
    } catch (const std::exception&) {
        close();
    }
}

// Expects db_ to be closed already. SQLite usually hands out a handle even when opening fails, so
// it stays in db_ for the error text and for close() to free.
void PersistentStore::openConnection(const std::string& name, int flags, int busyTimeoutMs) {
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) raise(rc, "cannot open: " + message(db_));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

void PersistentStore::checkContents() {
    // The two header values are cheap to read and come first; quick_check goes through the whole
    // database.
    auto applicationId = pragmaInt(db_, "PRAGMA application_id");
    if (applicationId != StoreFile::kApplicationId) {
        throw StoreDamaged("not a store of this game (application id " + std::to_string(applicationId) + ")");
    }
    auto version = pragmaInt(db_, "PRAGMA user_version");
    if (version != StoreFile::kSchemaVersion)
        throw StoreDamaged("unknown store version " + std::to_string(version));
    auto check = pragma(db_, "PRAGMA quick_check");
    if (check != "ok") throw StoreDamaged("integrity check: " + check);
}

void PersistentStore::setUpJournal() {
    if (pragma(db_, "PRAGMA journal_mode=WAL") != "wal")
        throw StoreUnavailable("cannot keep a write-ahead log");
    // In WAL mode the NORMAL level could lose the latest commits in a power cut.
    execute(db_, "PRAGMA synchronous=FULL");
    // Checkpointing often keeps the log small and rewritten in place: syncing a file that does not
    // grow skips the file system's metadata commit, which is most of the cost of a frame's commit.
    execute(db_, kCheckpointPragma);
    // Cuts a log that has grown past 1 MiB back to that size once it has been checkpointed.
    execute(db_, "PRAGMA journal_size_limit=1048576");
}

void PersistentStore::prepareStatements() {
    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        // A plain SQLITE_ERROR while compiling these fixed texts means the table or a column is
        // not there, so the file is treated as damaged.
        if (rc == SQLITE_ERROR) throw StoreDamaged("unexpected layout: " + message(db_));
        if (rc != SQLITE_OK) raise(rc, message(db_));
    };
    // readRow() relies on this column order: kind is 0, value is 1.
    prepare("SELECT kind, value FROM kv WHERE key = ?1", &select_);
    prepare("INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)", &upsert_);
    prepare("DELETE FROM kv WHERE key = ?1", &erase_);
    prepare("DELETE FROM kv", &eraseAll_);
    prepare("SELECT key FROM kv ORDER BY key", &listKeys_);
    // IMMEDIATE takes the write lock at the start, so another writer is met before any row has
    // changed.
    prepare("BEGIN IMMEDIATE", &begin_);
    prepare("COMMIT", &commit_);
    prepare("ROLLBACK", &rollback_);
}

// May be called at any stage, since finalizing a null statement does nothing. Statements go first
// because an open one would keep the connection alive after sqlite3_close_v2. Pending writes are
// untouched.
void PersistentStore::close() {
    for (auto* statement : {select_, upsert_, erase_, eraseAll_, listKeys_, begin_, commit_, rollback_}) {
        sqlite3_finalize(statement);
    }
    select_ = upsert_ = erase_ = eraseAll_ = listKeys_ = begin_ = commit_ = rollback_ = nullptr;
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    access_ = Access::None;
}

bool PersistentStore::commit() {
    return save(kCommitBusyTimeoutMs);
}

bool PersistentStore::save(int busyTimeoutMs) {
    // Comes before the other tests, so a session that has written nothing reports success even
    // without a file.
    if (pending_.empty()) return true;
    if (apart_) return false;  // told at start-up
    // The retry: each save with something pending tries again for write access, so a store that
    // began read-only or in memory recovers by itself.
    if (access_ != Access::ReadWrite) connect(busyTimeoutMs);
    if (access_ != Access::ReadWrite) {
        unsaved(unavailable_, false);
        return false;
    }
    int rc = flush(busyTimeoutMs);
    if (rc != SQLITE_OK) {
        unavailable_ = sqlite3_errstr(rc);
        unsaved(unavailable_, (rc & 0xff) == SQLITE_BUSY);
        return false;
    }
    // Only after a reported problem; clearing the flag lets the next problem be reported too.
    if (told_) tell(spdlog::level::info, "store: progress saved to " + file_.path().string() + " again");
    told_ = false;
    busyCommits_ = 0;
    return true;
}

// Every pending write in one transaction, or none of them; SQLITE_OK when they are on disk.
int PersistentStore::flush(int busyTimeoutMs) {
    // The timeout belongs to the connection and may still be the longer one from opening.
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    int rc = stepOnce(begin_);
    // No transaction has begun, so there is nothing to roll back.
    if (rc != SQLITE_DONE) return rc;
    // Must run before the entries: after deleteAll() and then setting a key, the reverse order
    // would delete the new value as well.
    if (pending_.erasesAll()) rc = stepOnce(eraseAll_);
    // The first failure stops the loop, and its code is what the caller gets.
    for (auto it = pending_.entries().begin(); rc == SQLITE_DONE && it != pending_.entries().end(); ++it) {
        rc = writeEntry(it->first, it->second);
    }
    if (rc == SQLITE_DONE) rc = stepOnce(commit_);
    // A COMMIT that finds the database busy leaves the transaction open, so it is ended here.
    // pending_ is still complete and the next save repeats all of it.
    if (rc != SQLITE_DONE) {
        rollback();
        return rc;
    }
    pending_.clear();
    return SQLITE_OK;
}

int PersistentStore::writeEntry(const std::string& key, const std::optional<Value>& value) {
    if (!value) {
        bindKey(erase_, key);
        return stepOnce(erase_);
    }
    bindKey(upsert_, key);
    // The variant index goes into the file as the kind, so int, float and string must keep
    // positions 0, 1 and 2 to match the enum in readRow().
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value->index()));
    if (auto* i = std::get_if<int>(&*value)) sqlite3_bind_int(upsert_, 3, *i);
    // Widening a float to double is exact, so narrowing it on reading gives the same value.
    if (auto* f = std::get_if<float>(&*value)) sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    if (auto* s = std::get_if<std::string>(&*value)) {
        sqlite3_bind_text(upsert_, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    }
    return stepOnce(upsert_);
}

void PersistentStore::rollback() {
    // On some errors, such as a full disk, SQLite may have rolled back already; autocommit is then
    // on again and a ROLLBACK would only fail.
    if (sqlite3_get_autocommit(db_) == 0) stepOnce(rollback_);
}

void PersistentStore::unsaved(const std::string& why, bool busy) {
    // With a patience of 60, the first 59 busy commits stay quiet and the 60th goes on to the
    // message. Only a successful save sets the count back to zero.
    if (busy && ++busyCommits_ < kBusyPatience) return;  // the other instance is saving; our turn comes
    if (told_) return;
    told_ = true;
    tell(spdlog::level::err, "store: cannot save progress to " + file_.path().string() + " right now (" +
                                 why + "); changes are kept in memory and saved when it can be");
}

void PersistentStore::tell(spdlog::level::level_enum level, const std::string& line) {
    log_.write(level, line);
    // The notice is optional, and calling an empty std::function throws.
    if (notice_) notice_(line);
}

std::optional<PersistentStore::Value> PersistentStore::lookup(std::string_view key) {
    // A decided lookup with a null value is a deletion not yet saved. It must not fall through to
    // the file, where the old row still is.
    auto pending = pending_.find(key);
    if (pending.decided)
        return pending.value != nullptr ? std::optional<Value>(*pending.value) : std::nullopt;
    return readRow(key).value;
}

PersistentStore::Row PersistentStore::readRow(std::string_view key) {
    Row row;
    // Without a connection the key reads as absent, and callers get their defaults.
    if (select_ == nullptr) return row;
    bindKey(select_, key);
    int rc = sqlite3_step(select_);
    row.exists = rc == SQLITE_ROW;
    if (row.exists) {
        auto type = sqlite3_column_type(select_, 1);
        // A row whose kind matches no case, or whose stored type does not fit its kind, exists but
        // has no value: hasKey() says true while the find methods return nothing.
        switch (static_cast<Kind>(sqlite3_column_int(select_, 0))) {
            case Kind::Int:
                if (type == SQLITE_INTEGER) {
                    auto stored = sqlite3_column_int64(select_, 1);
                    // A stored 3000000000 is above 2147483647 and yields no value instead of a
                    // wrapped one.
                    if (stored >= std::numeric_limits<int>::min() &&
                        stored <= std::numeric_limits<int>::max()) {
                        row.value = static_cast<int>(stored);
                    }
                }
                break;
            case Kind::Float:
                // SQLite keeps NaN as NULL.
                if (type == SQLITE_NULL) row.value = std::numeric_limits<float>::quiet_NaN();
                if (type == SQLITE_FLOAT) row.value = static_cast<float>(sqlite3_column_double(select_, 1));
                break;
            case Kind::String:
                if (type == SQLITE_TEXT) {
                    auto text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
                    // The byte count keeps strings with embedded nulls whole, and the copy is
                    // needed because the reset below ends the column's memory.
                    row.value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
                }
                break;
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) log_.error("store: cannot read {}: {}", key, message(db_));
    // Also ends the read; a statement left on its row would hold its snapshot and keep checkpoints
    // from finishing.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return row;
}

std::optional<int> PersistentStore::findInt(std::string_view key) {
    auto value = lookup(key);
    // No conversion takes place: a key set with setFloat() gives nothing here, and getInt() then
    // returns its default.
    if (auto* i = value ? std::get_if<int>(&*value) : nullptr) return *i;
    return std::nullopt;
}

std::optional<float> PersistentStore::findFloat(std::string_view key) {
    auto value = lookup(key);
    if (auto* f = value ? std::get_if<float>(&*value) : nullptr) return *f;
    return std::nullopt;
}

std::optional<std::string> PersistentStore::findString(std::string_view key) {
    auto value = lookup(key);
    // The value is a local copy, so its string can be moved out.
    if (auto* s = value ? std::get_if<std::string>(&*value) : nullptr) return std::move(*s);
    return std::nullopt;
}

int PersistentStore::getInt(std::string_view key, int defaultValue) {
    return findInt(key).value_or(defaultValue);
}

int PersistentStore::getInt(std::string_view key) {
    return getInt(key, 0);
}

float PersistentStore::getFloat(std::string_view key, float defaultValue) {
    return findFloat(key).value_or(defaultValue);
}

float PersistentStore::getFloat(std::string_view key) {
    return getFloat(key, 0.0f);
}

std::string PersistentStore::getString(std::string_view key, std::string_view defaultValue) {
    return findString(key).value_or(std::string(defaultValue));
}

void PersistentStore::setInt(std::string_view key, int value) {
    write(key, value);
}

void PersistentStore::setFloat(std::string_view key, float value) {
    write(key, value);
}

void PersistentStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

void PersistentStore::write(std::string_view key, Value value) {
    // Recorded before the commit, so the new value reads back even when saving fails; the result
    // of commit() is not passed on.
    pending_.set(key, std::move(value));
    if (autoCommit_) commit();
}

bool PersistentStore::hasKey(std::string_view key) {
    auto pending = pending_.find(key);
    if (pending.decided) return pending.value != nullptr;
    // Asks for the row, not its value, so a row that cannot be read as its kind still counts.
    return readRow(key).exists;
}

void PersistentStore::deleteKey(std::string_view key) {
    pending_.erase(key);
    if (autoCommit_) commit();
}

void PersistentStore::deleteAll() {
    pending_.eraseAll();
    if (autoCommit_) commit();
}

void PersistentStore::setAutoCommit(bool on) {
    autoCommit_ = on;
    // Saves what had been waiting, since nothing else would until the next write or commit.
    if (on) commit();
}

std::vector<std::string> PersistentStore::keys() {
    // The ORDER BY in the statement supplies the sorted list that applyToKeys() expects. With no
    // connection that list is empty, and only pending keys remain.
    return pending_.applyToKeys(fileKeys());
}

std::vector<std::string> PersistentStore::fileKeys() {
    std::vector<std::string> result;
    if (listKeys_ == nullptr) return result;
    int rc;
    while ((rc = sqlite3_step(listKeys_)) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(listKeys_, 0));
        result.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(listKeys_, 0)));
    }
    // After an error, the keys read so far are still returned.
    if (rc != SQLITE_DONE) log_.error("store: cannot list keys: {}", message(db_));
    sqlite3_reset(listKeys_);
    return result;
}

}  // namespace engine
