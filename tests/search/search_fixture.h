// Shared setup of the search-tool tests: a fresh console showing the main
// window in its colours, clean globals, a planet table filled by the test
// and a report file.
#pragma once
#include "support/screen_text.h"
#include "support/script_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/console.h"
#include "navigation/navigation.h"
#include "search/enhanced_double_jump.h"
#include "search/result_pages.h"
#include "support/course.h"
#include "support/reference/rules_as_written.h"
#include "search/reverse_check.h"
#include "services/report.h"
#include "support/tool_context.h"
#include "support/run_program.h"
#include "universe/planet_table.h"

// Where the filler planets sit: out of every ring the tests look at.
inline constexpr int16_t FarAway = 3000;

// Fresh console with `keys`, the main window (columns 2-48, rows 2-16)
// cleared yellow on blue, every shared variable reset, all 500 planets far
// away with the name "Filler planet NNN   ".
void StartSearchTest(const std::string& keys = "");

// Sets planet `id` (name padded with blanks or cut to 20 characters).
void SetPlanet(int id, int16_t x, int16_t y, const std::string& name = "");

// Main-window cells: window column c is screen column c + 1, row r screen
// row r + 1. WindowRow gives all 47 bytes of a row; WindowLine cuts trailing
// blanks.
// (support/screen_text.h has them.)
inline std::string WindowCells(int column, int row, int count) {
  return MainWindowCells(column, row, count);
}
inline std::string WindowRow(int row) { return MainWindowRow(row); }
inline std::string WindowLine(int row) { return MainWindowLine(row); }
// Work-window rows (44 columns; window row r is screen row r + 8).
inline std::string WorkRow(int row) { return WorkWindowRow(row); }
inline std::string WorkLine(int row) { return WorkWindowLine(row); }

// Turns reporting on into a new empty file; returns its path.
std::string EnableReport();

// The number as the program writes it in `width` columns.
inline std::string Int(long long value, int width) { return IntText(value, width); }

// The reference search as the scans use it: the waypoint it gives, found or
// not, left on the course as the program's scans leave it; true when found.
inline bool ReferenceFindOnCourse(int16_t offsetX, int16_t offsetY, int16_t originX,
                                  int16_t originY, int16_t signX, int16_t signY) {
  const ExactWaypoint w =
      reference::FindWaypoint(offsetX, offsetY, originX, originY, signX, signY);
  Course.WaypointX = w.X;
  Course.WaypointY = w.Y;
  return w.Found;
}

// Runs `action` until it returns or the key script runs out (the screen is
// then as it stood at the key read that found no key). True when the
// script ran out.
template <class Action>
bool RunUntilKeysRunOut(Action&& action) {
  try {
    action();
  } catch (const ProgramEnded&) {
    return true;
  }
  return false;
}

// A random universe: every planet at a uniformly drawn position in the
// square [x0, x0 + side) x [y0, y0 + side), names "Planet NNN" padded.
void FillRandomUniverse(uint32_t seed, int16_t x0, int16_t y0, int side);

// The planet scan of the jump rules written as references, over all 500
// planets, without screen output: the ids it finds (all, not cut at 15).
std::vector<int> ReferenceReachablePlanets(int16_t x, int16_t y);
