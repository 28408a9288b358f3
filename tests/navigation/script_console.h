// The script console for the navigation tests. Its key helper Extended(scan)
// has the name of our extended number type; the navigation tests never use
// that helper, so its declaration is renamed out of the way here.
#pragma once
#include "navigation/number_model.h"
#define Extended ExtendedKeyCodes
#include "support/script_backend.h"
#undef Extended
