// SCAFFOLD: placeholder so the tree links while this module is being written.
#include <cstdio>
int main() { std::fprintf(stderr, "catsclaw-universe: not written yet\n"); return 0; }
