// The output rules for integers, texts and reals, shared by the screen and
// the report file so that both show every number alike.
#pragma once
#include <string>
#include <string_view>

// Decimal integer, right-aligned in `width` columns, never cut; width 0 adds
// no blanks.
std::string FormatInt(long long value, int width);

// A text right-aligned in `width` columns (blanks on the left), never cut.
std::string FormatText(std::string_view text, int width);

// A real in fixed-point form with `decimals` digits after the point,
// right-aligned in `width` columns: the value is first taken to 18
// significant decimal digits, then rounded half up (on the magnitude) at the
// last shown decimal; a negative value keeps its minus even when it rounds
// to zero (-0.04 with one decimal is "-0.0"). An infinite or undefined
// value is written as "INF", "-INF" or "NAN".
std::string FormatReal(long double value, int width, int decimals);
