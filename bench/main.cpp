#include "Benchmarks.h"

#include <cstdio>
#include <cstring>

namespace {

struct Area {
    const char* name;
    int (*run)(int, char**);
};

const Area kAreas[] = {
    {"core", runCoreBench},
    {"store", runStoreBench},
    {"tweens", runTweenBench},
    {"load", runLoadBench},
    {"physics", runPhysicsBench},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2) {
        for (const Area& a : kAreas)
            if (std::strcmp(argv[1], a.name) == 0) return a.run(argc - 1, argv + 1);
    }
    std::fprintf(stderr, "usage: portside-bench AREA [google-benchmark flags]\nareas:");
    for (const Area& a : kAreas) std::fprintf(stderr, " %s", a.name);
    std::fprintf(stderr, "\n");
    return 2;
}
