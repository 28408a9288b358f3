// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "shell/help_screen.h"
void ShowHelp() {}
