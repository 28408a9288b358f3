/*
 * Holds expected screen texts and reads the shown ones back for comparison. Positions relative to
 * a window are moved to absolute screen positions and fetched with ScreenCells; the row functions
 * take the full window width, and the line functions cut the trailing blanks from that.
 */
#include "support/screen_text.h"

#include <cstdio>

#include "support/script_backend.h"

const char* const MainWindowRows[15] = {
    "                  Cat's-Claw 2.2a",
    "             a hyperjump calculator",
    "",
    "       Current Location: X=    0 Y=    0",
    "       Destination:      X=    0 Y=    0",
    "  Distance:         LY     Number of Jumps:",
    "    Distance to 1st Jump Point:       LY",
    "       Jump Point 1:   X=        Y=",
    "       Way Point 1 :   X=        Y=",
    "       Jump Point 2:   X=        Y=",
    "       Way Point 2 :   X=        Y=",
    "       Jump Point 3:   X=        Y=",
    "       Way Point 3 :   X=        Y=",
    "    Press ESC to exit or enter coordinates",
    "    F10 - Help Screen   F1 - select planet",
};

// resize counts bytes and both pads and cuts, so windowText needs one byte per cell to fill
// exactly 47 cells.
std::string PanelRow(std::string windowText) {
  windowText.resize(47, ' ');
  return "\xe2\x95\x91" + windowText + "\xe2\x95\x91";
}

namespace {

// Where window cell (1, 1) lies on the screen, less one on each axis.
constexpr int MainWindowColumn0 = 1, MainWindowRow0 = 1;
// Work window cell (1, 1) is thus screen column 3 + 1 = 4, row 8 + 1 = 9.
constexpr int WorkWindowColumn0 = 3, WorkWindowRow0 = 8;

std::string TrailingBlanksCut(std::string text) {
  // In a text of blanks only, the search gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string MainWindowCells(int column, int row, int count) {
  return ScreenCells(MainWindowColumn0 + column, MainWindowRow0 + row, count);
}
std::string MainWindowRow(int row) { return MainWindowCells(1, row, MainWindowWidth); }
std::string MainWindowLine(int row) { return TrailingBlanksCut(MainWindowRow(row)); }
std::string WorkWindowCells(int column, int row, int count) {
  return ScreenCells(WorkWindowColumn0 + column, WorkWindowRow0 + row, count);
}
std::string WorkWindowRow(int row) { return WorkWindowCells(1, row, WorkWindowWidth); }
std::string WorkWindowLine(int row) { return TrailingBlanksCut(WorkWindowRow(row)); }

std::string IntText(long long value, int width) {
  char out[32];
  std::snprintf(out, sizeof out, "%*lld", width, value);
  return out;
}

std::string PadLeft(const std::string& text, size_t width) {
  // The sizes are compared first because the unsigned subtraction would wrap for a longer text.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
