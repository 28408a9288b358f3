// Code page 437 glyphs: the frame characters, every byte a distinct glyph,
// valid UTF-8, a printable ASCII stand-in for every byte, and the way back
// from a typed character to its byte that every front end takes.
#include "screen/cp437.h"

#include <gtest/gtest.h>

#include <set>

TEST(Cp437, TheGlyphsTheScreensUse) {
  struct Case { uint8_t code; const char* glyph; };
  // Byte 0 shows as a blank, while 1, 10 and 13 have glyphs of their own although they are control
  // codes in ASCII.
  const Case cases[] = {
      {201, "╔"}, {205, "═"}, {187, "╗"}, {186, "║"}, {200, "╚"}, {188, "╝"},
      {177, "▒"}, {254, "■"}, {'A', "A"}, {' ', " "}, {0, " "}, {1, "☺"}, {13, "♪"},
      {10, "◙"}, {127, "⌂"}, {130, "é"}, {255, "\u00A0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUtf8(c.code), c.glyph) << int(c.code);
}

TEST(Cp437, EveryByteIsItsOwnPrintableGlyph) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0 shares the blank with byte 32 and would count as a duplicate.
  for (int b = 1; b < 256; ++b) {
    const char32_t c = Cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_GE(c, 0x20u) << b;  // never a control character
    // Leaves out DEL and the control range after it; 0xA0 itself is allowed, as byte 255 maps to
    // it.
    EXPECT_FALSE(c >= 0x7F && c < 0xA0) << b;
    EXPECT_TRUE(seen.insert(c).second) << "glyph of " << b << " used twice";
  }
}

// Decodes the UTF-8 by hand and compares it with the code point table, so the two conversions
// cannot drift apart.
TEST(Cp437, Utf8EncodingsDecodeToTheGlyph) {
  for (int b = 0; b < 256; ++b) {
    const std::string text = Cp437ToUtf8(static_cast<uint8_t>(b));
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    char32_t c = 0;
    if (text.size() == 1) {
      c = p[0];
      EXPECT_LT(p[0], 0x80);
    } else if (text.size() == 2) {
      // Five bits from the lead byte and six from the next: é is C3 A9, so 3 << 6 | 0x29 = 0xE9.
      c = (p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    } else {
      // Stops the test before p[2] is read from a text of another length.
      ASSERT_EQ(text.size(), 3u) << b;
      c = (p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    }
    EXPECT_EQ(c, Cp437ToUnicode(static_cast<uint8_t>(b))) << b;
  }
}

TEST(Cp437, AsciiStandInsArePrintableAndFramesStayFrames) {
  for (int b = 0; b < 256; ++b) {
    const char c = Cp437ToAscii(static_cast<uint8_t>(b));
    EXPECT_GE(c, 32) << b;
    EXPECT_LE(c, 126) << b;
    // Printable ASCII must stand for itself; other bytes need some character in 32..126, and
    // several may share one.
    if (b >= 32 && b < 127) {
      EXPECT_EQ(c, b);
    }
  }
  // The double frame's corners all become +, its horizontal =, its vertical |.
  const std::string frame = {Cp437ToAscii(201), Cp437ToAscii(205), Cp437ToAscii(187),
                             Cp437ToAscii(186), Cp437ToAscii(200), Cp437ToAscii(188)};
  EXPECT_EQ(frame, "+=+|++");
  EXPECT_EQ(Cp437ToAscii(196), '-');
  EXPECT_EQ(Cp437ToAscii(179), '|');
  EXPECT_EQ(Cp437ToAscii(177), '#');
  EXPECT_EQ(Cp437ToAscii(130), 'e');
}

TEST(Cp437, EveryHighGlyphMapsBackToItsByteAndNothingElseDoes) {
  for (int b = 128; b < 256; ++b)
    EXPECT_EQ(Cp437ByteOf(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << b;
  struct Case { char32_t c; uint8_t byte; };
  const Case cases[] = {
      {U'\u00E9', 130}, {U'\u2550', 205}, {U'\u00A0', 255},
      // ASCII is its own code, a glyph of a control byte no typed character,
      // and a character code page 437 lacks has no byte.
      {U'a', 0}, {U'A', 0}, {U'\u263A', 0}, {U'\u2302', 0}, {U'\u20AC', 0}, {U'\u0103', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ByteOf(c.c), c.byte) << int(c.c);
}
