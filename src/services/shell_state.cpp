/*
 * Defines the one shared ShellState, starting at field 1 with its flags off.
 */
#include "services/shell_state.h"

ShellState Shell;
