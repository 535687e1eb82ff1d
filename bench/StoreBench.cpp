// Durable writes as the game makes them (a write, then the end-of-frame commit: WAL with
// synchronous=FULL) against a preferences file replaced the durable way: write a temp file, fsync
// it, rename it over the old one, fsync the folder. Without the folder's fsync the rename can be
// lost in a crash; that weaker peer is the second figure.
//
//   portside-bench store [--iterations N] [--dir FOLDER] [--quick]
//
// Two cases: one key written again and again (the headline), and a new key every write, where the
// file holds every key so far and is rewritten whole each time, as a preferences file would be.
// FOLDER should sit on the disk the game's data folder uses; fsync costs differ a lot between disks.

#include "Benchmarks.h"
#include "Headline.h"

#include "engine/core/Log.h"
#include "engine/store/PersistentStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultIterations = 400;
constexpr int kBlock = 20;  // the methods take turns in blocks, so drift in the disk hits them all
constexpr int kQuickIterations = 40;
constexpr int kQuickBlock = 10;

struct Options {
    int iterations = kDefaultIterations;
    int block = kBlock;
    std::filesystem::path dir;
};

Options parse(int argc, char** argv) {
    Options options;
    if (quickMode(argc, argv)) {
        options.iterations = kQuickIterations;
        options.block = kQuickBlock;
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--iterations" && i + 1 < argc) {
            options.iterations = std::atoi(argv[++i]);
        } else if (arg == "--dir" && i + 1 < argc) {
            options.dir = argv[++i];
        } else if (arg != kQuickFlag) {
            throw std::invalid_argument("unknown argument: " + std::string(arg));
        }
    }
    options.iterations = std::max(options.block, options.iterations);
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

// A key=value file replaced atomically; it holds every key written so far.
class PreferencesFile {
public:
    PreferencesFile(std::filesystem::path file, bool syncTheFolder)
        : file_(std::move(file)), syncTheFolder_(syncTheFolder) {}

    void setInt(const std::string& key, int value) {
        values_[key] = value;
        std::string text;
        for (const auto& [k, v] : values_) text += k + "=" + std::to_string(v) + "\n";
        const auto temp = file_.string() + ".tmp";
        int fd = ::open(temp.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
        check(fd >= 0, "open");
        check(::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()), "write");
        check(::fsync(fd) == 0, "fsync");
        check(::close(fd) == 0, "close");
        check(::rename(temp.c_str(), file_.c_str()) == 0, "rename");
        if (syncTheFolder_) syncFolder(file_.parent_path());
    }

private:
    std::filesystem::path file_;
    bool syncTheFolder_;
    std::map<std::string, int> values_;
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

// The three ways of keeping the same data, each in a folder of its own.
struct Contenders {
    explicit Contenders(const std::filesystem::path& root)
        : oursFolder(root / "ours"), durableFolder(root / "durable"), renameFolder(root / "rename") {
        for (const auto* folder : {&oursFolder, &durableFolder, &renameFolder})
            std::filesystem::create_directories(*folder);
        store = engine::PersistentStore::open(oursFolder / "store.db", log);
        durable = std::make_unique<PreferencesFile>(durableFolder / "prefs.txt", true);
        rename = std::make_unique<PreferencesFile>(renameFolder / "prefs.txt", false);
    }
    std::filesystem::path oursFolder, durableFolder, renameFolder;
    engine::Log log;
    std::unique_ptr<engine::PersistentStore> store;
    std::unique_ptr<PreferencesFile> durable;
    std::unique_ptr<PreferencesFile> rename;
};

struct Method {
    const char* name;
    std::function<void(const std::string& key, int value)> write;
    std::vector<double> blockNanoseconds;  // per write, one entry a block
};

std::vector<Method> methodsOf(Contenders& c) {
    return {
        {"store setInt + commit",
         [&c](const std::string& k, int v) {
             c.store->setInt(k, v);
             c.store->commit();
         },
         {}},
        {"temp + fsync + rename + fsync folder",
         [&c](const std::string& k, int v) { c.durable->setInt(k, v); },
         {}},
        {"temp + fsync + rename", [&c](const std::string& k, int v) { c.rename->setInt(k, v); }, {}},
    };
}

// Every method writes the same keys and values; `keyOf` picks the key of the n-th write.
void runInTurns(std::vector<Method>& methods, const Options& options,
                const std::function<std::string(int)>& keyOf) {
    for (auto& method : methods)
        for (int i = 0; i < options.block; ++i)
            method.write(keyOf(-1 - i), i);  // warm up: WAL and inodes allocated
    int written = 0;
    for (int block = 0; written < options.iterations; ++block, written += options.block) {
        // Who goes first turns each block, so none always writes right after another's fsync.
        for (std::size_t m = 0; m < methods.size(); ++m) {
            Method& method = methods[(m + static_cast<std::size_t>(block)) % methods.size()];
            const auto start = Clock::now();
            for (int i = 0; i < options.block; ++i) method.write(keyOf(written + i), written + i);
            const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
            method.blockNanoseconds.push_back(spent.count() / options.block);
        }
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The median over the blocks of ours / theirs in that block.
double ratio(const Method& ours, const Method& theirs) {
    std::vector<double> ratios;
    for (std::size_t b = 0; b < ours.blockNanoseconds.size(); ++b)
        ratios.push_back(ours.blockNanoseconds[b] / theirs.blockNanoseconds[b]);
    return median(ratios);
}

struct CaseResult {
    double oursOverDurable = 0.0;
    double oursOverRename = 0.0;
};

CaseResult runCase(const char* title, const std::filesystem::path& root, const Options& options,
                   const std::function<std::string(int)>& keyOf) {
    Contenders contenders(root);
    std::vector<Method> methods = methodsOf(contenders);
    runInTurns(methods, options, keyOf);
    std::printf("%s, %d writes each in blocks of %d (block medians):\n", title, options.iterations,
                options.block);
    for (const auto& method : methods)
        std::printf("  %-40s %12.0f ns/write\n", method.name, median(method.blockNanoseconds));
    return {ratio(methods[0], methods[1]), ratio(methods[0], methods[2])};
}

}  // namespace

int runStoreBench(int argc, char** argv) {
    try {
        const auto options = parse(argc, argv);
        ScratchFolder scratch(options.dir.empty() ? std::filesystem::temp_directory_path() : options.dir);
        std::printf("store bench in %s\n", scratch.path().c_str());
        const CaseResult oneKey =
            runCase("one key", scratch.path() / "one-key", options, [](int) { return std::string("XP"); });
        const CaseResult manyKeys = runCase("a new key every write", scratch.path() / "many-keys", options,
                                            [](int n) { return "Level" + std::to_string(n) + ".stars"; });
        int failed = printFigure("store", "ours/durable-rename", oneKey.oursOverDurable);
        failed |= printFigure("store", "ours/rename", oneKey.oursOverRename);
        failed |= printFigure("store", "many-keys ours/durable-rename", manyKeys.oursOverDurable);
        return failed;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "store bench: %s\n", e.what());
        return 1;
    }
}
