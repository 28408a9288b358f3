// The result pages of the enhanced double-jump search.
#include "search_fixture.h"
#include "support/course.h"

namespace {

const std::string Prompt = "...press key to continue";

// Records built by the test; planet k is named "Target k".
struct Pages {
  std::vector<IntermediateRecord> Records;
  std::vector<IntermediateRecord*> Entries;
  void Add(int16_t px, int16_t py, int16_t wx, int16_t wy, const std::vector<int>& targets) {
    IntermediateRecord r;
    r.PointX = px;
    r.PointY = py;
    r.ApproachX = wx;
    r.ApproachY = wy;
    for (size_t e = 0; e < targets.size(); ++e) r.Targets[e + 1] = static_cast<int16_t>(targets[e]);
    Records.push_back(r);
  }
  // Shows the pages; true when the keys ran out before Esc.
  bool Show() {
    Entries.clear();
    for (auto& r : Records) Entries.push_back(&r);
    return RunUntilKeysRunOut(
        [&] { ShowDoubleJumpPages(Course, Entries.data(), static_cast<int>(Entries.size())); });
  }
};

void NamePlanets() {
  for (int k = 1; k <= 40; ++k) SetPlanet(k, 0, 0, "Target " + std::to_string(k));
}

std::string TargetRow(int k) {
  // As WorkLine gives it: the name's trailing blanks cut.
  return "     (" + Int(k, 3) + ") Target " + std::to_string(k);
}

std::string PageLine(int p, int n) {
  return "Intermediate point " + Int(p, 2) + " of " + Int(n, 2) + ":";
}

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int k = from; k <= to; ++k) v.push_back(k);
  return v;
}

// The page whose head the work window shows.
int ShownPage() {
  const std::string line = WorkLine(1);
  return std::stoi(line.substr(19, 2));
}

}  // namespace

TEST(ResultPages, HeaderAndEmptyFrameWhenThereIsNoResult) {
  StartSearchTest("x");
  Course.LocationX = 1000;
  Course.LocationY = -5;
  Course.DestinationX = 1500;
  Course.DestinationY = 1300;
  Pages pages;
  EXPECT_FALSE(pages.Show());
  EXPECT_EQ(Script().CodesRead, 0);
  EXPECT_EQ(WindowLine(1), "     Cat's-Claw 2.2 Enhanced Double Jump");
  EXPECT_EQ(WindowLine(2), "");
  EXPECT_EQ(WindowRow(3).substr(0, 36), "        Starting Point: (1000,  -5) ");
  EXPECT_EQ(WindowRow(4).substr(0, 37), "        Destination   : (1500,1300)  ");
  EXPECT_EQ(WindowLine(5), "  <Dwn> - next page     <Up> - previous page");
  EXPECT_EQ(WindowRow(6).substr(0, 44), "  <ctrl+up> 1st page    <Esc> - go back     ");
  // The work frame below it, empty inside, and the work window in force.
  EXPECT_EQ(ScreenCells(3, 8, 1), "\xC9");
  EXPECT_EQ(ScreenCells(48, 16, 1), "\xBC");
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(WorkLine(r), "") << r;
  EXPECT_EQ(WindowLeft(), 4);
  EXPECT_EQ(WindowTop(), 9);
  EXPECT_EQ(AttrAt(10, 12), 0x1E);
}

TEST(ResultPages, FifteenTargetsComeInScreensOfFourFiveFiveAndOne) {
  // Keys for the prompts as they come: each run stops at the next key read.
  const std::vector<std::vector<int>> screens = {Range(1, 4), Range(5, 9), Range(10, 14), {15}};
  for (size_t prompts = 0; prompts < screens.size(); ++prompts) {
    SCOPED_TRACE(prompts);
    StartSearchTest(std::string(prompts, 'k'));
    NamePlanets();
    Pages pages;
    pages.Add(1234, -56, 1045, 1051, Range(1, 15));
    EXPECT_TRUE(pages.Show());
    EXPECT_EQ(WorkLine(1), PageLine(1, 1));
    int row = 2;
    if (prompts == 0) {
      EXPECT_EQ(WorkLine(row++), "*    WP: (1045,1051) IP: (1234, -56)");
    }
    for (int k : screens[prompts]) EXPECT_EQ(WorkLine(row++), TargetRow(k)) << k;
    if (prompts < 3) {
      EXPECT_EQ(row, 7);
      EXPECT_EQ(WorkLine(7), Prompt);
    }
    for (; row <= 7 && prompts == 3; ++row) EXPECT_EQ(WorkLine(row), "") << row;
  }
}

TEST(ResultPages, PromptTakesWholeExtendedKeysAndEscOnlyContinues) {
  StartSearchTest(ExtendedKey(ScanDown) + "\x1b" + ExtendedKey(ScanF1));
  NamePlanets();
  Pages pages;
  pages.Add(1, 2, 3, 4, Range(1, 15));
  pages.Add(5, 6, 7, 8, {1});
  EXPECT_TRUE(pages.Show());
  // Three prompts took the four... five codes; the page is still page 1,
  // now waiting for its page key below target 15.
  EXPECT_EQ(Script().CodesRead, 5);
  EXPECT_EQ(WorkLine(1), PageLine(1, 2));
  EXPECT_EQ(WorkLine(2), TargetRow(15));
}

TEST(ResultPages, ExactlyFourTargetsLeaveOnlyTheRepeatedHeadLine) {
  for (int count : {4, 9, 14}) {
    SCOPED_TRACE(count);
    const int prompts = count == 4 ? 1 : count == 9 ? 2 : 3;
    StartSearchTest(std::string(prompts, ' '));
    NamePlanets();
    Pages pages;
    pages.Add(1, 2, 3, 4, Range(1, count));
    EXPECT_TRUE(pages.Show());
    EXPECT_EQ(Script().CodesRead, prompts);
    EXPECT_EQ(WorkLine(1), PageLine(1, 1));
    for (int r = 2; r <= 7; ++r) EXPECT_EQ(WorkLine(r), "") << r;
  }
}

TEST(ResultPages, RecordWithoutTargetsShowsOnlyItsTwoHeadLines) {
  StartSearchTest();
  Pages pages;
  pages.Add(-12, 7, 999, 1000, {});
  EXPECT_TRUE(pages.Show());
  EXPECT_EQ(WorkLine(1), PageLine(1, 1));
  EXPECT_EQ(WorkLine(2), "*    WP: ( 999,1000) IP: ( -12,   7)");
  for (int r = 3; r <= 7; ++r) EXPECT_EQ(WorkLine(r), "");
}

TEST(ResultPages, PageKeysMoveAndWrap) {
  struct Case {
    std::string Keys;  // page keys typed from page 1
    int Page;          // the page shown afterwards
  };
  const std::string up = ExtendedKey(ScanUp), down = ExtendedKey(ScanDown),
                    first = ExtendedKey(ScanCtrlEnd), ctrlUp = ExtendedKey(ScanCtrlUp),
                    other = ExtendedKey(ScanOtherKey);
  const std::vector<Case> cases = {
      {"", 1},
      {up, 3},                  // Up on page 1 goes to page n
      {down, 2},
      {"x", 2},                 // any other key: next page
      {ExtendedKey(ScanF1), 2},
      {down + down, 3},
      {down + down + down, 1},  // page n to page 1
      {down + down + up, 2},
      {up + up, 2},
      {down + first, 1},        // Ctrl+End: page 1 from anywhere
      {down + down + first, 1},
      {first, 1},
      {first + down, 2},
      {down + ctrlUp, 1},       // Ctrl+Up, as the legend names it, too
      {down + down + ctrlUp, 1},
      {ctrlUp, 1},
      {other, 2},               // a key of no keyboard: any other key
      {other + other, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Keys));
    StartSearchTest(c.Keys);
    NamePlanets();
    Pages pages;
    pages.Add(1, 1, 1, 1, {1});
    pages.Add(2, 2, 2, 2, {2, 3});
    pages.Add(3, 3, 3, 3, {});
    EXPECT_TRUE(pages.Show());
    EXPECT_EQ(ShownPage(), c.Page);
    EXPECT_EQ(WorkLine(1), PageLine(c.Page, 3));
    EXPECT_EQ(WorkLine(2).substr(0, 19), "*    WP: (   " + std::to_string(c.Page) + ",   " +
                                             std::to_string(c.Page));
  }
}

TEST(ResultPages, OnePageShowsItselfForEveryKeyButEsc) {
  const std::string keys = ExtendedKey(ScanUp) + ExtendedKey(ScanDown) + ExtendedKey(ScanCtrlEnd) + "q\r" +
                           ExtendedKey(ScanF6);
  StartSearchTest(keys);
  NamePlanets();
  Pages pages;
  pages.Add(10, 20, 30, 40, {7});
  EXPECT_TRUE(pages.Show());
  EXPECT_EQ(Script().CodesRead, 10);
  EXPECT_EQ(WorkLine(1), PageLine(1, 1));
  EXPECT_EQ(WorkLine(3), TargetRow(7));
}

TEST(ResultPages, EscLeavesWithTheFrameClearedAndTheRestQueued) {
  StartSearchTest("\x1bzz");
  NamePlanets();
  Pages pages;
  pages.Add(10, 20, 30, 40, {7});
  pages.Add(11, 21, 31, 41, {8});
  EXPECT_FALSE(pages.Show());
  EXPECT_EQ(Script().Keys.size(), 2u);
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(WorkLine(r), "") << r;
  EXPECT_EQ(ScreenCells(3, 9, 1), "\xBA");
  // An extended key whose scan code is 27 counts as Esc too: the code read
  // last decides.
  StartSearchTest(ExtendedKey(27) + "zz");
  EXPECT_FALSE(pages.Show());
  EXPECT_EQ(Script().Keys.size(), 2u);
}

TEST(ResultPages, PageNumbersTakeTwoColumns) {
  StartSearchTest(std::string(6, 'n'));
  Pages pages;
  for (int r = 1; r <= 12; ++r) pages.Add(static_cast<int16_t>(r), 0, 0, 0, {});
  EXPECT_TRUE(pages.Show());
  EXPECT_EQ(WorkLine(1), "Intermediate point  7 of 12:");
  // A target row spans columns 6 to 31.
  StartSearchTest();
  NamePlanets();
  Pages one;
  one.Add(0, 0, 0, 0, {321 % 40 + 1});
  SetPlanet(2, 0, 0, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_TRUE(one.Show());
  EXPECT_EQ(WorkRow(3).substr(0, 32), "     (  2) ABCDEFGHIJKLMNOPQRST ");
}
