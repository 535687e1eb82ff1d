// One durable write as the game makes it (a write, then the end-of-frame commit) against the usual
// alternative: write a temp file, fsync it, rename it over the old one.
//
//   portside-bench store [--iterations N] [--dir FOLDER]
//
// FOLDER should sit on the disk the game's data folder uses; fsync costs differ a lot between disks.

#include "Benchmarks.h"

#include "engine/core/Log.h"
#include "engine/store/PersistentStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultIterations = 400;
constexpr int kBlock = 20;  // the two methods take turns in blocks, so drift in the disk hits both

struct Options {
    int iterations = kDefaultIterations;
    std::filesystem::path dir;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--iterations" && i + 1 < argc) {
            options.iterations = std::max(kBlock, std::atoi(argv[++i]));
        } else if (arg == "--dir" && i + 1 < argc) {
            options.dir = argv[++i];
        } else {
            throw std::invalid_argument("unknown argument: " + std::string(arg));
        }
    }
    return options;
}

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(fd >= 0 && ::fsync(fd) == 0, "fsync of the folder");
    ::close(fd);
}

// The same key and value the store writes, as a small file replaced atomically.
void renameWrite(const std::filesystem::path& file, int value, bool syncTheFolder) {
    auto temp = file.string() + ".tmp";
    auto line = "XP=" + std::to_string(value) + "\n";
    int fd = ::open(temp.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    check(fd >= 0, "open");
    check(::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()), "write");
    check(::fsync(fd) == 0, "fsync");
    check(::close(fd) == 0, "close");
    check(::rename(temp.c_str(), file.c_str()) == 0, "rename");
    if (syncTheFolder) syncFolder(file.parent_path());
}

struct Method {
    const char* name;
    std::function<void(int)> write;
    Clock::duration spent{};
};

class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& parent) {
        auto pattern = (parent / "portside-store-bench-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void runInTurns(std::vector<Method>& methods, int iterations) {
    int value = 0;
    for (auto& method : methods) {
        for (int i = 0; i < kBlock; ++i) method.write(++value);  // warm up: WAL and inode allocated
    }
    for (int done = 0; done < iterations; done += kBlock) {
        for (auto& method : methods) {
            auto start = Clock::now();
            for (int i = 0; i < kBlock; ++i) method.write(++value);
            method.spent += Clock::now() - start;
        }
    }
}

double nanosecondsPerWrite(const Method& method, int iterations) {
    auto writes = (iterations + kBlock - 1) / kBlock * kBlock;
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(method.spent).count()) / writes;
}

}  // namespace

int runStoreBench(int argc, char** argv) {
    try {
        auto options = parse(argc, argv);
        ScratchFolder scratch(options.dir.empty() ? std::filesystem::temp_directory_path() : options.dir);
        engine::Log log;
        auto store = engine::PersistentStore::open(scratch.path() / "store.db", log);
        auto plain = scratch.path() / "prefs.txt";

        std::vector<Method> methods = {
            {"store setInt + commit", [&](int v) { store->setInt("XP", v); store->commit(); }},
            {"temp file + fsync + rename", [&](int v) { renameWrite(plain, v, false); }},
            {"temp file + fsync + rename + fsync folder", [&](int v) { renameWrite(plain, v, true); }},
        };
        runInTurns(methods, options.iterations);

        std::printf("store bench in %s, %d writes each\n", scratch.path().c_str(), options.iterations);
        for (const auto& method : methods) {
            std::printf("  %-44s %12.0f ns/write\n", method.name, nanosecondsPerWrite(method, options.iterations));
        }
        auto ours = nanosecondsPerWrite(methods[0], options.iterations);
        auto rename = nanosecondsPerWrite(methods[1], options.iterations);
        std::printf("store ours/rename: %.2f\n", ours / rename);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "store bench: %s\n", e.what());
        return 1;
    }
}
