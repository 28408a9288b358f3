// The screen as the stream backend writes it at the end: 25 lines of UTF-8,
// trailing blanks removed, code page 437 glyphs.
#include "frontends/stream_backend.h"

#include <gtest/gtest.h>

#include "screen/console.h"
#include "screen/frames.h"
#include "support/script_backend.h"

TEST(StreamScreen, TwentyFiveLinesWithoutTrailingBlanks) {
  StartConsole();
  MoveCursor(3, 2);
  Write("ab  ");
  SetBackground(Blue);
  MoveCursor(1, 25);
  Write("  z   ");  // a blank with a colour is still a blank
  const std::string text = ScreenAsUtf8Text(Screen());
  std::string expected = "\n  ab\n";
  for (int row = 3; row <= 24; ++row) expected += "\n";
  expected += "  z\n";
  EXPECT_EQ(text, expected);
}

TEST(StreamScreen, BytesAreTheirGlyphsAndByteZeroIsABlank) {
  StartConsole();
  SetTextColour(Yellow);
  DrawMainPanel();
  SetWindow(1, 20, 80, 25);
  Write(std::string("x\0y\x01\r\n\xB1\xFE", 8));
  WriteChar(0);
  const std::string text = ScreenAsUtf8Text(Screen());
  size_t start = 0;
  std::vector<std::string> lines;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(start, text.size());  // the text ends with the 25th line end
  EXPECT_EQ(lines[0].substr(0, 9), "╔══");
  std::string bars;
  for (int i = 0; i < 49; ++i) bars += "║";
  EXPECT_EQ(lines[1], bars);  // the panel before the main screen clears its inside
  EXPECT_EQ(lines[16].substr(lines[16].size() - 3), "╝");
  EXPECT_EQ(lines[19], "x y☺♪◙▒■");
}
