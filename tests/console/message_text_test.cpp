// Paths and names in our messages: every byte a terminal would act on is
// shown as an escape, everything readable stays as it is.
#include "os/message_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(MessageText, ControlBytesAreEscapedAndTextStays) {
  struct Case {
    std::string In, Out;
  } cases[] = {
      {"/home/pilot/game/xyplan.dat", "/home/pilot/game/xyplan.dat"},
      {"/tmp/a\x1b]2;title\x07/b", "/tmp/a\\x1b]2;title\\x07/b"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"tab\there\nline\rend", "tab\\x09here\\x0aline\\x0dend"},
      {"del\x7f", "del\\x7f"},
#ifdef _WIN32
      // The folder separator stays single unless it would read as an escape.
      {"back\\slash", "back\\slash"},
      {"C:\\games\\xyplan.dat", "C:\\games\\xyplan.dat"},
      {"\\\\server\\x1b\\x1", "\\\\server\\\\x1b\\x1"},
#else
      {"back\\slash", "back\\\\slash"},
#endif
      // UTF-8 letters stay; C1 controls, raw or encoded, and stray bytes do not.
      {"K\xc3\xb6ln \xe2\x95\x90 \xf0\x9f\x9a\x80", "K\xc3\xb6ln \xe2\x95\x90 \xf0\x9f\x9a\x80"},
      {"csi\x9b" "31m", "csi\\x9b31m"},
      {"c1\xc2\x9b" "31m", "c1\\xc2\\x9b31m"},
      {"cut\xc3", "cut\\xc3"},
      {"overlong\xc0\xaf", "overlong\\xc0\\xaf"},
      {"surrogate\xed\xa0\x80", "surrogate\\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapedForMessage(c.In), c.Out) << testing::PrintToString(c.In);
}
