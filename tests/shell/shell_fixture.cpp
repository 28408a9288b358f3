#include "shell_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "screen/console.h"
#include "screen/frames.h"
#include "shell/main_screen.h"
#include "shell/session.h"
#include "services/report.h"
#include "shell/startup.h"
#include "support/run_program.h"
#include "tools/tool_forms.h"
#include "universe/planet_table.h"



void ShellTest::SetUp() {
  // Every global of a run back to its start value.
  Course = CourseState{};
  Session = ShellSession{};
  ReportFilePath.clear();
  PlanetCoordinateFilePath.clear();
  PlanetNameFilePath.clear();
  JumpVectorFilePath.clear();
  Folder = MakeTempFolder();
  OldFolder = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir(Folder.c_str()), 0);
  StartConsole();
}

void ShellTest::TearDown() {
  if (::chdir(OldFolder.c_str()) != 0) ADD_FAILURE() << "cannot return to " << OldFolder;
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the teardown.
  std::filesystem::remove_all(Folder, ignored);
}

void ShellTest::WriteDataFiles() {
  std::string coordinates;
  for (int id = 1; id <= PlanetCount; ++id) {
    const int x = 1000 + id, y = 2000 + id;
    // Both values go low byte first, followed by two zero bytes: id 1 has x = 1001 and y = 2001,
    // written as E9 03 D1 07 00 00.
    coordinates += {static_cast<char>(x & 0xFF), static_cast<char>(x >> 8),
                    static_cast<char>(y & 0xFF), static_cast<char>(y >> 8), 0, 0};
  }
  std::string names;
  for (int id = 1; id <= PlanetCount; ++id) {
    std::string name = "Planet " + std::to_string(id);
    // Blanks pad each name to one fixed length, as the records follow each other without a
    // separator.
    name.resize(PlanetNameLength, ' ');
    names += name;
  }
  // Record 1 is never compared; record 2 is the flat vector (21,0) -> (350,0).
  const std::string table{0, 0, 0, 0, 0, 0, 21, 0, 0x5E, 0x01, 0, 0};
  WriteFile(PathOf("xyplan.dat"), coordinates);
  WriteFile(PathOf("planet.nm"), names);
  WriteFile(PathOf("catsclaw.dat"), table);
}

std::vector<std::string> ShellTest::FolderEntries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder))
    names.push_back(entry.path().filename().string());
  // The directory iterator gives no fixed order, so sorting makes the result comparable.
  std::sort(names.begin(), names.end());
  return names;
}

int ShellTest::RunShell(const std::string& keys, const std::vector<std::string>& args) {
  StartConsole(keys);
  // argv needs writable characters, and these copies must outlive the run because argv points into
  // them.
  std::vector<std::string> copies = args;
  std::string program = "catsclaw";
  std::vector<char*> argv{program.data()};
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  try {
    RunProgramWithConsole(static_cast<int>(argv.size()) - 1, argv.data());
  } catch (const ProgramEnded& end) {
    return end.Status;
  }
  ADD_FAILURE() << "the program returned instead of ending";
  return -1;
}

void ShowMainScreenAt(int field) {
  static const int Columns[5] = {0, 32, 40, 32, 40};
  static const int Rows[5] = {0, 4, 4, 5, 5};
  SetBackground(Black);
  ClearWindow();
  SetTextColour(Yellow);
  DrawMainPanel();
  ShowMainScreen();
  Session.ActiveField = static_cast<int16_t>(field);
  MoveCursor(Columns[field], Rows[field]);
}

std::string WindowCells(int column, int row, int count) {
  return MainWindowCells(column, row, count);
}

std::string WindowRowText(int row) {
  std::string text = ScreenRowText(row + 1);
  // Drop the left border and everything from the right border on.
  const std::string border = "║";
  // The border takes several bytes in UTF-8, so its whole size is erased, not one character.
  if (text.rfind(border, 0) == 0) text.erase(0, border.size());
  const size_t right = text.find(border);
  if (right != std::string::npos) text.erase(right);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
