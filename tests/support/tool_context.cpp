#include "support/tool_context.h"

ToolContext Context;
