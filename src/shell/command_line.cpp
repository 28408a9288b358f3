// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "shell/command_line.h"
void ReadCommandLine(int, char**) {}
