#pragma once

// One entry point per area; bench/main.cpp picks one by its subcommand. Each area adds its own here.
// Every entry point prints its headline figure as its last line.

int runStoreBench(int argc, char** argv);
