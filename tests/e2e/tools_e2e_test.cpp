// The jump tools through the built program in stream mode: each opened from
// a running field entry, computing, reporting, and giving the main screen
// back with the same field, the same typed digits and the saved coordinates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/screen_text.h"

namespace {

namespace fs = std::filesystem;

std::string FunctionKey(int n) { return std::string{'\0', static_cast<char>(58 + n)}; }
const std::string Esc = "\x1b";

struct FolderCleanup {
  std::vector<std::string> Folders;
  ~FolderCleanup() {
    std::error_code ignored;
    for (const auto& f : Folders) fs::remove_all(f, ignored);
  }
} Cleanup;

// A fresh folder with the three data files of our own tools.
std::string ToolsDataFolder() {
  static const std::string made = [] {
    std::string folder = MakeTempFolder();
    Cleanup.Folders.push_back(folder);
    MakeDataFiles(folder);
    return folder;
  }();
  std::string folder = MakeTempFolder();
  Cleanup.Folders.push_back(folder);
  for (const char* name : {"xyplan.dat", "planet.nm", "catsclaw.dat"})
    fs::copy_file(made + "/" + name, folder + "/" + name);
  return folder;
}

std::string CoordinateRow(const char* label, int x, int y) {
  char out[64];
  std::snprintf(out, sizeof out, "       %s X= %4d Y= %4d", label, x, y);
  return PanelRow(out);
}

void ExpectMainScreen(const ProgramRun& run, int lx, int ly, int dx, int dy) {
  EXPECT_EQ(run.Row(2), PanelRow("                  Cat's-Claw 2.2a"));
  EXPECT_EQ(run.Row(5), CoordinateRow("Current Location:", lx, ly));
  EXPECT_EQ(run.Row(6), CoordinateRow("Destination:     ", dx, dy));
  // No error line, and no work frame left over.
  EXPECT_EQ(run.Row(9), PanelRow("       Jump Point 1:   X=        Y="));
  EXPECT_EQ(run.Row(15), PanelRow("    Press ESC to exit or enter coordinates"));
}

TEST(ToolsEndToEnd, DirectJumpFromTheDestinationField) {
  const std::string folder = ToolsDataFolder();
  // Two digits typed on DestinationX, then F3; after the tool the same
  // entry goes on and "00" makes it 1600. ActiveField is 1 after the tool,
  // so the next field is LocationY.
  const std::string keys = "1000" "1000" "16" + FunctionKey(3) + "2000" "2000" "2030" "2040" +
                           Esc + "00" "0777";
  const ProgramRun run = RunProgram(folder, keys, {"-f"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Errors, "");
  ExpectMainScreen(run, 1000, 777, 1600, 0);
  EXPECT_EQ(ReadFile(folder + "/Catsclaw.txt"),
            "* Hyperjump with given waypoint (2030;2040):\r\n"
            "     Position: (2000;2000) Destination: (2210;2280) Distance: 350.0 LY\r\n"
            "\r\n");
}

TEST(ToolsEndToEnd, JumpTowardsTargetStartsOnTheTargetField) {
  const std::string folder = ToolsDataFolder();
  // F4 on DestinationX with one digit typed: the form starts on its target X.
  const std::string keys = "1000" "1000" "1" + FunctionKey(4) + "1100" "1000" + Esc + "600";
  const ProgramRun run = RunProgram(folder, keys, {"-f"});
  EXPECT_EQ(run.Status, 0);
  ExpectMainScreen(run, 1000, 1000, 1600, 0);
  const std::string report = ReadFile(folder + "/Catsclaw.txt");
  EXPECT_EQ(report.rfind("*Hyperjump in the direction of (1100;1000):\r\n"
                         "     position: (1000;1000) way point: (",
                         0),
            0u)
      << report;
  // A full table jump along +X overshoots the target 100 LY away.
  EXPECT_NE(report.find(" destination: (1350;1000)\r\n     distance to target: 250.0 LY\r\n\r\n"),
            std::string::npos)
      << report;
}

TEST(ToolsEndToEnd, DoubleJumpAfterTheRouteAndItsKeyTakenWhole) {
  const std::string folder = ToolsDataFolder();
  // The route's key wait leaves F2 for field 1, which opens the double jump;
  // F1 dismisses it whole, so no planet selection opens.
  const std::string keys = "1000" "1000" "1600" "1000" + FunctionKey(2) + FunctionKey(1) + "5\r";
  const ProgramRun run = RunProgram(folder, keys, {"-f"});
  EXPECT_EQ(run.Status, 0);
  ExpectMainScreen(run, 5, 1000, 1600, 1000);
  const std::string report = ReadFile(folder + "/Catsclaw.txt");
  const std::string entry =
      "*Double jump from (1000;1000) to (1600;1000) Distance: 600.0 LY\r\n"
      "   a) 1st WP: (1045;1027) via (1303;1182) 2nd WP: (1365;1144)\r\n"
      "   b) 1st WP: (1062; 962) via (1297; 818) 2nd WP: (1342; 845)\r\n";
  ASSERT_GE(report.size(), entry.size());
  EXPECT_EQ(report.substr(report.size() - entry.size()), entry) << report;
}

TEST(ToolsEndToEnd, DoubleJumpScreenAsShown) {
  const std::string folder = ToolsDataFolder();
  // The input ends at the double jump's key prompt: its screen stays.
  const std::string keys = "2000" "2000" "1500" "1600" + FunctionKey(2);
  const ProgramRun run = RunProgram(folder, keys);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Row(9), "║ ║         A double Jump is possible!         ║║");
  EXPECT_EQ(run.Row(10), "║ ║       Current Location :  2000, 2000       ║║");
  EXPECT_EQ(run.Row(11), "║ ║ 1st Way Point : 1983, 1968      1955, 1988 ║║");
  EXPECT_EQ(run.Row(12), "║ ║ 2nd Jump Point: 1835, 1689  OR  1665, 1911 ║║");
  EXPECT_EQ(run.Row(13), "║ ║ 2nd Way Point : 1790, 1677      1648, 1879 ║║");
  EXPECT_EQ(run.Row(14), "║ ║       Final Destination:  1500, 1600       ║║");
  EXPECT_EQ(run.Row(15), "║ ║        Please press key to continue        ║║");
}

}  // namespace
