// A bare process: an empty C++ program of the same toolchain and flags. The
// benchmarks start it as they start catsclaw, and subtract its cost (fork,
// exec, loading the C and C++ runtime, exit) from a whole program run.
int main() { return 0; }
