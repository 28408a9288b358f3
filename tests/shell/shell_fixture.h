// A temporary folder with small data files, the globals of a fresh run and a
// way to run the program, or one entry, on the script backend.
#pragma once
#include "support/screen_text.h"
#include "support/script_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "navigation/navigation.h"
#include "shell/course.h"
#include "shell/session.h"

// The four main coordinates, compared in one assertion.
struct MainCoordinates {
  int16_t LocationX = 0, LocationY = 0;
  int16_t DestinationX = 0, DestinationY = 0;
  bool operator==(const MainCoordinates&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const MainCoordinates& c) {
  return out << "(" << c.LocationX << ", " << c.LocationY << ") -> (" << c.DestinationX << ", "
             << c.DestinationY << ")";
}

inline MainCoordinates CurrentCoordinates() {
  return {Course.LocationX, Course.LocationY, Course.DestinationX, Course.DestinationY};
}



class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The three data files: 500 coordinate records, 500 names, and a jump
  // table of a placeholder and one flat record.
  void WriteDataFiles();
#ifdef _WIN32
  std::string PathOf(const std::string& name) const { return Folder + "\\" + name; }
#else
  std::string PathOf(const std::string& name) const { return Folder + "/" + name; }
#endif
  // Names in the folder, sorted.
  std::vector<std::string> FolderEntries() const;

  // Runs the whole program with `keys` and the parameters; returns its exit
  // status (the end of the keys ends it with 0).
  int RunShell(const std::string& keys, const std::vector<std::string>& args = {});

  std::string Folder;
  std::string OldFolder;
};

// The main screen as the start-up draws it, with the cursor placed on main
// field `field` (1..4) and ActiveField naming it, ready for EditCoordinate.
void ShowMainScreenAt(int field);

// The main-window cell (column, row) as code page 437 bytes, `count` long.
std::string WindowCells(int column, int row, int count);
// The window text of main-window row `row`, trailing blanks cut.
std::string WindowRowText(int row);
