// The small-window message: the same four lines in any window at least 25
// columns wide, and lines that fit a narrower one, down to one column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/small_window_message.h"

namespace {

using Lines = std::vector<std::string>;

std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

}  // namespace

TEST(SmallWindowMessage, AWideWindowShowsTheFourShortLines) {
  EXPECT_EQ(SmallWindowMessage(79, 25),
            (Lines{"Cat's-Claw needs a window", "of at least 80 x 25.", "Please make it larger", "(now 79 x 25)."}));
  EXPECT_EQ(SmallWindowMessage(200, 5).back(), "(now 200 x 5).");
  EXPECT_EQ(SmallWindowMessage(25, 4).size(), 4u);
}

TEST(SmallWindowMessage, ANarrowWindowGetsLinesThatFit) {
  EXPECT_EQ(SmallWindowMessage(20, 10),
            (Lines{"Cat's-Claw needs a", "window of at least", "80 x 25. Please make", "it larger", "(now 20 x 10)."}));
  EXPECT_EQ(SmallWindowMessage(12, 25),
            (Lines{"Cat's-Claw", "needs a", "window of at", "least", "80 x 25.", "Please make", "it larger", "(now 12 x", "25)."}));
  for (int columns = 1; columns < 80; ++columns) {
    for (int rows = 1; rows <= 30; ++rows) {
      const Lines lines = SmallWindowMessage(columns, rows);
      ASSERT_FALSE(lines.empty());
      EXPECT_LE(static_cast<int>(lines.size()), rows) << columns << "x" << rows;
      for (const std::string& line : lines) {
        EXPECT_LE(static_cast<int>(line.size()), columns) << columns << "x" << rows << ": " << line;
        EXPECT_FALSE(line.empty());
      }
      // Where the words fit and the rows suffice, nothing is lost.
      if (columns >= 10 && rows >= 12) {
        const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
        EXPECT_EQ(Joined(lines), "Cat's-Claw needs a window of at least 80 x 25. Please make it larger (now " + size + ").");
      }
    }
  }
}

TEST(SmallWindowMessage, ItNamesTheSizeThePictureNeedsAndHowToGetIt) {
  EXPECT_EQ(SmallWindowMessage(48, 18, 49, 17, "Start xterm with -geometry 80x25."),
            (Lines{"Cat's-Claw needs a window", "of at least 49 x 17.", "Please make it larger",
                   "(now 48 x 18). Start", "xterm with -geometry", "80x25."}));
  // Where the rows run out, the hint goes first: the size stays.
  const Lines few = SmallWindowMessage(40, 3, 49, 17, "In tmux, the status line takes a row.");
  EXPECT_EQ(few, (Lines{"Cat's-Claw needs a window", "of at least 49 x 17.", "Please make it larger"}));
  for (int columns = 1; columns < 49; ++columns) {
    const std::string text = Joined(SmallWindowMessage(columns, 40, 49, 17, "Hint words here."));
    if (columns >= 10) {
      EXPECT_NE(text.find("49 x 17."), std::string::npos) << columns;
    }
  }
}

