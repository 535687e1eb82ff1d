/*
 * Runs the area named by the first argument in this process, or hands over to runAll, which starts
 * this same executable once per area. The kAreas table drives the lookup, the full run and the
 * usage text, so a new area needs one row there. Bad usage gives exit code 2.
 */
#include "AreaProcess.h"
#include "Benchmarks.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Area {
    const char* name;
    int (*run)(int, char**);
};

const Area kAreas[] = {
    {"core", runCoreBench},       {"store", runStoreBench},       {"load", runLoadBench},
    {"physics", runPhysicsBench}, {"tweens", runTweenBench},      {"frame", runFrameBench},
    {"radar", runRadarBench},     {"autoplay", runAutoplayBench}, {"render", runRenderBench},
};

// Every area in turn, each in a process of its own; their output goes to standard error and the
// headlines, one a line, to standard output at the end.
int runAll(int argc, char** argv) {
    std::vector<std::string> flags;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kQuickFlag) != 0) {
            std::fprintf(stderr, "all: takes only %s, not %s\n", kQuickFlag, argv[i]);
            return 2;
        }
        flags.emplace_back(kQuickFlag);
    }
    std::vector<AreaProcess> runs;
    bool ok = true;
    for (const Area& a : kAreas) {
        runs.emplace_back("/proc/self/exe", a.name, flags);
        // run() stands left of && so that the areas after a failed one still run.
        ok = runs.back().run() && ok;
    }
    for (const AreaProcess& run : runs)
        if (const auto& h = run.headline()) std::printf("%s\n", h->text().c_str());
    return ok ? 0 : 1;
}

void usage() {
    std::fprintf(stderr,
                 "usage: portside-bench AREA [--quick] [flags of the area]\n       portside-bench all "
                 "[--quick]\nareas:");
    for (const Area& a : kAreas) std::fprintf(stderr, " %s", a.name);
    std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2) {
        // Shifting by one puts the area name in slot 0, where a program name would be, so the
        // callee finds its flags from index 1.
        if (std::strcmp(argv[1], "all") == 0) return runAll(argc - 1, argv + 1);
        for (const Area& a : kAreas)
            if (std::strcmp(argv[1], a.name) == 0) return a.run(argc - 1, argv + 1);
    }
    usage();
    return 2;
}
