int runCoreBench(int, char**) { return 0; }
