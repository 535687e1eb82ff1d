#pragma once

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The file can never serve as our store: SQLite or our own checks say it is not a database, not
// ours, of a newer version or corrupt. Only this moves a file aside.
class StoreDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file may be fine but cannot be used right now: a full disk, a lock held elsewhere, a
// permission. The file stays where it is.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Another program holds the file's lock; it passes when that program lets go.
class StoreLocked : public StoreUnavailable {
public:
    using StoreUnavailable::StoreUnavailable;
};

// The store's file on disk and what lies next to it: looking at it before SQLite does, making a
// fresh one and moving a damaged one aside. Safe against a second instance doing the same.
class StoreFile {
public:
    // "PSTR" in the header tells our files from any other SQLite database.
    static constexpr int kApplicationId = 0x50535452;
    static constexpr int kSchemaVersion = 1;

    explicit StoreFile(std::filesystem::path file);

    const std::filesystem::path& path() const { return file_; }
    std::filesystem::path withSuffix(std::string_view suffix) const;

    // What is at the path, judged without opening anything that could block (a FIFO).
    enum class Kind { Missing, Regular, Foreign };
    struct Finding {
        Kind kind = Kind::Missing;
        std::string why;               // Foreign: what is wrong
        std::filesystem::path target;  // Regular: what to open (a link inside the folder is followed)
        dev_t device = 0;
        ino_t inode = 0;
    };
    Finding inspect() const;

    // Throws StoreDamaged for a file that is not our store, StoreUnavailable when it cannot be read.
    void checkHeader(const Finding& found) const;

    // A write-ahead log without its database, which SQLite would replay onto a fresh file.
    bool orphanedLog() const;

    // Side files (-wal, -shm, -journal) that are not regular files (a folder, a FIFO, a link) would
    // make SQLite fail or silently go read-only; they hold nothing of ours. Returns the line to log
    // for each one moved aside.
    std::vector<std::string> moveAsideForeignSideFiles() const;

    // Side files take the main file's mode when SQLite makes them: made while it was read-only, they
    // would keep the store read-only after the file may be written again.
    void makeSideFilesWritable(const Finding& found) const;

    // Builds a fresh store under a unique name and links it into place; when another instance got
    // there first its store is kept. Throws StoreUnavailable.
    void createFresh() const;

    // Moves the file (only if it is still the one found; none when it was missing) and its side files to
    // "<file>.damaged-<unix time>"; returns where. Throws StoreUnavailable when it cannot.
    std::filesystem::path moveAside(const Finding& found) const;

    // The -wal file holds nothing beyond what the main file has (absent or empty).
    bool logIsEmpty() const;

private:
    std::filesystem::path asideName() const;
    void syncFolder() const;

    std::filesystem::path file_;
    std::filesystem::path folder_;
};

}  // namespace engine
