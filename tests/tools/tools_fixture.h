// Shared setup of the jump-tool tests: a fresh console in the main panel's
// colours, clean globals, a report file and a small jump-vector table.
#pragma once
#include "support/screen_text.h"
#include "support/script_backend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/frames.h"
#include "navigation/navigation.h"
#include "services/report.h"
#include "support/tool_context.h"
#include "support/run_program.h"
#include "tools/tool_forms.h"
#include "universe/planet_table.h"
#include "support/course.h"

// Work-window cells and numbers (support/screen_text.h).
inline std::string WorkCells(int column, int row, int count) {
  return WorkWindowCells(column, row, count);
}
inline std::string WorkRow(int row) { return WorkWindowRow(row); }
inline std::string Int4(long long value) { return IntText(value, 4); }

// The keys that type a value into a field: four digits end the field on
// their own, shorter values need Enter.
inline std::string Typed(int value) {
  std::string digits = std::to_string(value);
  return digits.size() >= 4 ? digits : digits + "\r";
}

inline void AppendRecord(std::string& file, int wx, int wy, int lx, int ly) {
  const int16_t x = static_cast<int16_t>(lx), y = static_cast<int16_t>(ly);
  file += static_cast<char>(wx);
  file += static_cast<char>(wy);
  file += static_cast<char>(x & 0xFF);
  file += static_cast<char>((x >> 8) & 0xFF);
  file += static_cast<char>(y & 0xFF);
  file += static_cast<char>((y >> 8) & 0xFF);
}

// A small table of exact jumps, steep to flat: ratios 5/3, 4/3, 3/4, 3/5, 0.
inline std::string SmallJumpTable() {
  std::string file;
  AppendRecord(file, 0, 0, 0, 0);  // record 1 is never compared
  AppendRecord(file, 18, 30, 180, 300);
  AppendRecord(file, 15, 20, 210, 280);
  AppendRecord(file, 20, 15, 280, 210);
  AppendRecord(file, 30, 18, 300, 180);
  AppendRecord(file, 21, 0, 350, 0);
  return file;
}

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = MakeTempFolder();
    ReportFilePath = Folder + "/Catsclaw.txt";
    JumpVectorFilePath = Folder + "/catsclaw.dat";
    WriteFile(JumpVectorFilePath, SmallJumpTable());
    ResetState();
  }
  // Clean globals, no planets, an empty report file: for each case of a table.
  void ResetState() {
    Course = {};
    Context = {};
    for (auto& planet : PlanetTable) planet = {};
    WriteFile(ReportFilePath, "");
  }
  void TearDown() override { std::system(("rm -rf '" + Folder + "'").c_str()); }

  // A fresh console with the main panel drawn and the main window set, in
  // yellow on blue, and `keys` in the script.
  static void StartMainPanel(const std::string& keys) {
    StartConsole(keys);
    SetTextColour(14);
    SetBackground(1);
    DrawMainPanel();
    SetWindow(2, 2, 48, 16);
    ClearWindow();
  }

  std::string Report() const { return ReadFile(ReportFilePath); }

  std::string Folder;
};
