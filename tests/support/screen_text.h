// Texts of the screens as the tests expect them, shared by the unit and the
// end-to-end tests.
#pragma once
#include <string>

// The main window's 15 rows as the main screen writes them with all four
// values 0, trailing blanks cut.
extern const char* const MainWindowRows[15];

// A screen row of the main panel showing `windowText` in the main window:
// the panel's sides around the window's 47 cells (UTF-8).
std::string PanelRow(std::string windowText);

// Cells of the two windows the screens write into, as code page 437 bytes
// (column and row relative to the window, 1-based). The main window is
// screen columns 2-48, rows 2-16; the work window columns 4-47, rows 9-15.
inline constexpr int MainWindowWidth = 47, WorkWindowWidth = 44;
std::string MainWindowCells(int column, int row, int count);
std::string MainWindowRow(int row);   // all 47 bytes
std::string MainWindowLine(int row);  // trailing blanks cut
std::string WorkWindowCells(int column, int row, int count);
std::string WorkWindowRow(int row);   // all 44 bytes
std::string WorkWindowLine(int row);  // trailing blanks cut

// Numbers and texts as the program writes them: right-aligned in `width`
// columns, never cut.
std::string IntText(long long value, int width);
std::string PadLeft(const std::string& text, size_t width);
