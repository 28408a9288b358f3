// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "lib/jump_model.h"
