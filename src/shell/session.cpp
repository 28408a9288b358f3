#include "shell/session.h"

ShellSession Session;
