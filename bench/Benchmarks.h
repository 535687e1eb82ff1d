#pragma once

#include <cstring>

// One function per area; bench/main.cpp dispatches `portside-bench AREA [--quick] [flags]` to it
// with the area's name as argv[0]. Each prints its figures as `AREA LABEL: FIGURE` lines
// (Headline.h), the headline first, and exits non-zero when its headline could not be measured.
int runCoreBench(int argc, char** argv);
int runStoreBench(int argc, char** argv);
int runTweenBench(int argc, char** argv);
int runLoadBench(int argc, char** argv);
int runPhysicsBench(int argc, char** argv);
int runFrameBench(int argc, char** argv);
int runRadarBench(int argc, char** argv);
int runRenderBench(int argc, char** argv);
int runAutoplayBench(int argc, char** argv);

// `--quick`, anywhere among an area's arguments: a short run that proves the area works and prints
// its headline (the test suite runs every area so); its figures are rough. Areas that hand their
// arguments on to Google Benchmark may leave the flag in: it ignores what it does not know.
inline constexpr const char* kQuickFlag = "--quick";

// The exit code of an area that cannot run here (the renderer without a display): `all` and the
// quick check count it as skipped, not failed.
inline constexpr int kSkippedExit = 77;

inline bool quickMode(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], kQuickFlag) == 0) return true;
    return false;
}
