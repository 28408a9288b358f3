// How the search screens write a coordinate pair.
#pragma once
#include <cstdint>

// x, the separator, y, each right-aligned in `width` columns (0: no blanks),
// at the cursor in the colours in force.
void WritePoint(int16_t x, int16_t y, int width, char separator);
