#pragma once

// One function per area; bench/main.cpp dispatches `portside-bench AREA` to it. Each prints its
// headline figure as its last line.
int runCoreBench(int argc, char** argv);
int runStoreBench(int argc, char** argv);
int runTweenBench(int argc, char** argv);
int runLoadBench(int argc, char** argv);
int runPhysicsBench(int argc, char** argv);
