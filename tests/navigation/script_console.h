// The script console for the navigation tests. The support header still
// declares the old key helper Extended(scan), which clashes with our extended
// number type; these tests use ExtendedKey(scan) only, so that declaration is
// renamed out of the way here. Once the support header no longer declares
// Extended(scan), this file is just the include.
#pragma once
#include "navigation/number_model.h"
#define Extended ExtendedKeyCodes
#include "support/script_backend.h"
#undef Extended
