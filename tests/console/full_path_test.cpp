// The full-path expansion of the data and report files: a full path stays as
// it is, any other name gets the current folder in front, with the
// platform's own forms (drive letters, backslashes and UNC names on Windows).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "os/files.h"
#include "os/platform.h"

TEST(FullPath, FullPathsStayAndOtherNamesGetTheCurrentFolder) {
  const std::string here = CurrentFolder();
  ASSERT_FALSE(here.empty());
  struct Case {
    std::string Name;
    bool Full;
  } cases[] = {
#ifdef _WIN32
      {"C:\\games\\xyplan.dat", true},
      {"c:/games/Catsclaw.txt", true},
      {"Z:\\tmp\\abs.txt", true},
      {"\\\\server\\share\\route.txt", true},
      {"\\\\?\\C:\\games\\route.txt", true},
      {"\\games\\route.txt", true},  // the root of the current drive
      {"/games/route.txt", true},     // ... written with a forward slash
      {"D:route.txt", true},         // the drive's own current folder
      {"route.txt", false},
      {"sub\\route.txt", false},
      {"sub/route.txt", false},
#else
      {"/home/pilot/route.txt", true},
      {"route.txt", false},
      {"sub/route.txt", false},
      {"C:\\games\\route.txt", false},
#endif
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFullPath(c.Name), c.Full) << c.Name;
    EXPECT_EQ(ExpandPath(c.Name), c.Full ? c.Name : here + c.Name) << c.Name;
  }
#ifdef _WIN32
  // The current folder is a drive's (or a share's) folder with backslashes.
  EXPECT_TRUE(here.size() >= 3 && (here[1] == ':' || here.rfind("\\\\", 0) == 0)) << here;
  EXPECT_EQ(here.back(), '\\');
  EXPECT_EQ(here.find('/'), std::string::npos) << here;
#else
  EXPECT_EQ(here.front(), '/');
  EXPECT_EQ(here.back(), '/');
#endif
}

// In the root folder the current folder is the root itself, one separator:
// a name gets no doubled one ("//xyplan.dat" in a message).
TEST(FullPath, TheRootFolderEndsInOneSeparator) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path root = before.root_path();
  std::filesystem::current_path(root);
  const std::string here = CurrentFolder(), expanded = ExpandPath("xyplan.dat");
  std::filesystem::current_path(before);
  EXPECT_EQ(here, root.string());
  EXPECT_EQ(expanded, root.string() + "xyplan.dat");
}
