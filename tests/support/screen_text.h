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
