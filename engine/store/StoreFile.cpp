/*
 * Examines, builds and sets aside the store's file with plain system calls, using SQLite only to
 * fill a fresh file. The object holds nothing but paths, so the disk is the shared state, and
 * another process may change it between two calls. A caller takes a Finding from inspect and hands
 * it to checkHeader, makeSideFilesWritable or moveAside, which thereby work on the file that was
 * looked at. New stores are finished under a temporary name before they appear at the real one.
 * Failures come out as StoreDamaged when the content is wrong and as StoreUnavailable when a
 * system call or SQLite fails.
 */
#include "engine/store/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <random>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps what is bound to it without converting
// it.
constexpr const char* kSchema =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};
constexpr std::size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // with its NUL: the first 16 bytes of every database

std::string errnoText(int error) {
    return std::generic_category().message(error);
}

std::string foreignReason(int applicationId) {
    return "not a store of this game (application id " + std::to_string(applicationId) + ")";
}

// Describes a link itself, not what it points to. On failure errno is left for the caller to read.
bool lstatOf(const fs::path& path, struct stat& info) {
    return ::lstat(path.c_str(), &info) == 0;
}

// An error other than ENOENT counts as present, so a name that cannot be examined is never taken
// for a free one.
bool present(const fs::path& path) {
    struct stat info {};
    return lstatOf(path, info) || errno != ENOENT;
}

const char* kindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISLNK(mode)) return "a link";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Compares whole path components, so /data/store2 is not inside /data/store, and a folder is not
// inside itself. Both paths must be canonical, because ".." is not resolved here.
bool inside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return p != path.end();
}

void runSetup(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases SQLite's buffer.
        std::string text = error != nullptr ? error : (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_free(error);
        throw StoreUnavailable(text);
    }
}

void syncFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) throw StoreUnavailable("cannot open " + file.string() + ": " + errnoText(errno));
    int rc = ::fsync(fd);
    // Saved at once, since close may overwrite errno.
    int error = errno;
    ::close(fd);
    if (rc != 0) throw StoreUnavailable("cannot sync " + file.string() + ": " + errnoText(error));
}

// Creates the file readable by the user only, so SQLite's side files inherit that mode.
void createPrivateFile(const fs::path& file) {
    // O_EXCL makes this fail if the name exists, so the schema is never written into somebody
    // else's file.
    int fd = ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw StoreUnavailable("cannot create " + file.string() + ": " + errnoText(errno));
    ::close(fd);
}

// Table, application id and version are committed in one transaction, so the file has all three or
// none. The journal mode comes after COMMIT because SQLite cannot switch to WAL inside a
// transaction; the file itself remembers that mode for later connections.
void writeSchema(const fs::path& file) {
    sqlite3* db = nullptr;
    try {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) !=
            SQLITE_OK) {
            throw StoreUnavailable(db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        }
        runSetup(db, "PRAGMA synchronous=FULL");
        runSetup(db, "BEGIN");
        runSetup(db, kSchema);
        runSetup(db, ("PRAGMA application_id=" + std::to_string(StoreFile::kApplicationId)).c_str());
        runSetup(db, ("PRAGMA user_version=" + std::to_string(StoreFile::kSchemaVersion)).c_str());
        runSetup(db, "COMMIT");
        runSetup(db, "PRAGMA journal_mode=WAL");
    } catch (...) {
        // SQLite can hand back a handle even when opening fails, and it must be closed too;
        // closing null does nothing.
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
}

// Names that do not exist are passed over, as the results of unlink are ignored.
void removeWithSideFiles(const fs::path& file) {
    ::unlink(file.c_str());
    for (auto suffix : kSideFiles) ::unlink((file.string() + suffix).c_str());
}

// Puts `from` at `to` unless something is there already; false when something was.
bool placeWithoutReplacing(const fs::path& from, const fs::path& to) {
    // link fails with EEXIST when the target name is taken, so check and placement are one step
    // and two instances cannot overwrite each other.
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    int error = errno;
    if (error == EEXIST) return false;
    // Some file systems have no hard links; renaming without replacing is just as atomic.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    error = errno;
    if (error == EEXIST) return false;
    throw StoreUnavailable("cannot put the fresh store in place: " + errnoText(error));
}

// The process id keeps running instances apart and the random part separates calls within one
// process: process 1234 gets ".creating-1234-" and a number below 2^32.
std::string uniqueSuffix() {
    static std::mt19937_64 random{std::random_device{}()};
    return ".creating-" + std::to_string(::getpid()) + "-" + std::to_string(random() & 0xffffffffu);
}

}  // namespace

// file_ is declared before folder_ and so is initialized first; folder_ must read the member, as
// the parameter has been moved from. A bare file name leaves folder_ empty, which later code
// treats as ".".
StoreFile::StoreFile(fs::path file) : file_(std::move(file)), folder_(file_.parent_path()) {}

// Appends to the name as text: "kv.db" and "-wal" give "kv.db-wal", where the path operator /
// would give a child of the file.
fs::path StoreFile::withSuffix(std::string_view suffix) const {
    auto text = file_.string();
    text += suffix;
    return text;
}

// Only ENOENT yields Missing. Any other lstat failure throws, so an unreadable folder is not
// mistaken for a place without a store.
StoreFile::Finding StoreFile::inspect() const {
    Finding found;
    struct stat info {};
    if (!lstatOf(file_, info)) {
        if (errno == ENOENT) return found;
        throw StoreUnavailable("cannot look at the file: " + errnoText(errno));
    }
    // For a link these identify the link itself, which is also what moveAside compares and
    // renames.
    found.device = info.st_dev;
    found.inode = info.st_ino;
    found.target = file_;
    auto foreign = [&](std::string why) {
        found.kind = Kind::Foreign;
        found.why = std::move(why);
        return found;
    };
    if (S_ISLNK(info.st_mode)) {
        std::error_code error;
        auto target = fs::canonical(file_, error);
        auto folder = fs::canonical(folder_.empty() ? fs::path(".") : folder_, error);
        // A dangling link is refused here too: canonical returns an empty path on failure, which
        // inside rejects even though the second call has reset the error.
        if (error || !inside(target, folder)) return foreign("a link leading out of the data folder");
        struct stat targetInfo {};
        if (::stat(target.c_str(), &targetInfo) != 0 || !S_ISREG(targetInfo.st_mode)) {
            return foreign("a link to something that is not a regular file");
        }
        found.target = target;
    } else if (!S_ISREG(info.st_mode)) {
        return foreign(kindName(info.st_mode));
    }
    found.kind = Kind::Regular;
    return found;
}

// Looks at the header ourselves before SQLite opens the file, so that SQLite never touches the side
// files of something that is not our store.
void StoreFile::checkHeader(const Finding& found) const {
    // O_NONBLOCK keeps the open from hanging if a FIFO has taken the file's place since inspect.
    // O_NOFOLLOW suits a target whose links are already resolved.
    int fd = ::open(found.target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) throw StoreUnavailable("cannot read: " + errnoText(errno));
    std::array<unsigned char, kHeaderSize> header{};
    auto got = ::pread(fd, header.data(), header.size(), 0);
    int error = errno;
    ::close(fd);
    if (got < 0) throw StoreUnavailable("cannot read: " + errnoText(error));
    // SQLite would accept an empty file as a new database; here it counts as damaged.
    if (got == 0) throw StoreDamaged("empty file");
    if (got != static_cast<ssize_t>(header.size())) throw StoreDamaged("shorter than a database header");
    if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) throw StoreDamaged("not a database file");
    // SQLite stores the application id big-endian at offset 68: bytes 50 53 54 52 give 0x50535452.
    // Each byte is widened to unsigned before shifting, so a high first byte does not shift into a
    // signed int's sign bit.
    auto applicationId = static_cast<int>(std::uint32_t{header[68]} << 24 | std::uint32_t{header[69]} << 16 |
                                          std::uint32_t{header[70]} << 8 | std::uint32_t{header[71]});
    if (applicationId != kApplicationId) throw StoreDamaged(foreignReason(applicationId));
}

bool StoreFile::orphanedLog() const {
    // The main file appears (atomically, by link) before anyone makes its log, so a log seen while
    // the file is still missing afterwards belongs to no file.
    if (present(file_) || !present(withSuffix("-wal"))) return false;
    // Asked a second time because another instance may have placed its file and started a log
    // between the first two checks.
    return !present(file_);
}

std::vector<std::string> StoreFile::moveAsideForeignSideFiles() const {
    std::vector<std::string> lines;
    for (auto suffix : kSideFiles) {
        auto side = withSuffix(suffix);
        struct stat info {};
        // Missing side files and regular ones stay, so a real log is never touched here.
        if (!lstatOf(side, info) || S_ISREG(info.st_mode)) continue;
        // Chosen anew for each file. If -wal and -shm are both folders and are moved within the
        // same second, the first takes the plain base name and the second finds it taken and gets
        // "-2" before its suffix.
        auto aside = asideName().string() + suffix;
        if (::rename(side.c_str(), aside.c_str()) != 0) {
            throw StoreUnavailable(side.string() + " is " + kindName(info.st_mode) +
                                   " and cannot be moved aside: " + errnoText(errno));
        }
        lines.push_back(side.string() + " was " + kindName(info.st_mode) +
                        ", not a file of the store; moved aside to " + aside);
    }
    if (!lines.empty()) syncFolder();
    return lines;
}

// Looks beside found.target rather than file_, so for a followed link it reaches the side files of
// the database that is really opened.
void StoreFile::makeSideFilesWritable(const Finding& found) const {
    for (auto suffix : {"-wal", "-shm"}) {
        auto side = found.target.string() + suffix;
        struct stat info {};
        // Mode 0444 leaves 0400 under the mask and is changed to 0600, while 0644 already passes
        // and stays. The check for a regular file matters because chmod follows links.
        if (lstatOf(side, info) && S_ISREG(info.st_mode) && (info.st_mode & 0600) != 0600)
            ::chmod(side.c_str(), 0600);
    }
}

// The order carries the guarantee: the content is synced before the real name exists, so a crash
// leaves either no store at that name or a complete one.
void StoreFile::createFresh() const {
    auto building = withSuffix(uniqueSuffix());
    try {
        createPrivateFile(building);
        writeSchema(building);
        syncFile(building);
        placeWithoutReplacing(building, file_);  // another instance's fresh store is as good as ours
    } catch (...) {
        removeWithSideFiles(building);
        throw;
    }
    // After a link this drops only the temporary second name. When another instance won, it
    // deletes our unused build.
    removeWithSideFiles(building);
    syncFolder();
}

// Returns an empty path, with nothing moved, when the file is gone or has another device or inode
// than the one found. A Missing finding skips that check and moves just the side files, which
// clears an orphaned log.
fs::path StoreFile::moveAside(const Finding& found) const {
    auto aside = asideName();
    if (found.kind != Kind::Missing) {
        struct stat now {};
        if (!lstatOf(file_, now) || now.st_dev != found.device || now.st_ino != found.inode) return {};
        if (::rename(file_.c_str(), aside.c_str()) != 0)
            throw StoreUnavailable("cannot move it aside: " + errnoText(errno));
    }
    // Side files get the same new base name, so SQLite can still pair the damaged database with
    // its log.
    for (auto suffix : kSideFiles) {
        auto side = withSuffix(suffix);
        if (present(side) && ::rename(side.c_str(), (aside.string() + suffix).c_str()) != 0) {
            throw StoreUnavailable("cannot move " + side.string() + " aside: " + errnoText(errno));
        }
    }
    syncFolder();
    return aside;
}

// A missing log counts as empty. Any other lstat failure, or something that is not a regular file,
// does not, so doubt is reported as "not empty".
bool StoreFile::logIsEmpty() const {
    struct stat info {};
    if (!lstatOf(withSuffix("-wal"), info)) return errno == ENOENT;
    return S_ISREG(info.st_mode) && info.st_size == 0;
}

// A name is free only if its three side names are free as well, since moveAside renames onto them
// and rename would replace a file there. Clashes within one second get "-2", then "-3".
fs::path StoreFile::asideName() const {
    auto base = withSuffix(".damaged-" + std::to_string(std::time(nullptr)));
    auto taken = [](const fs::path& candidate) {
        if (present(candidate)) return true;
        for (auto suffix : kSideFiles)
            if (present(candidate.string() + suffix)) return true;
        return false;
    };
    auto aside = base;
    for (int n = 2; taken(aside); ++n) aside = base.string() + "-" + std::to_string(n);
    return aside;
}

// Makes renames and new names in the folder survive a power loss. It is a best effort: a failure
// is ignored, because the change itself has already taken place.
void StoreFile::syncFolder() const {
    int fd = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine
