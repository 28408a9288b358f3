// The tables of the terminal backend, walked row by row: key decoding
// (curses key constants, bytes, UTF-8 input, the added escape sequences)
// and the colour mapping.
#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/terminal_colours.h"
#include "console/terminal_keys.h"

namespace {

// Feeds the inputs to a fresh decoder and collects every code.
std::vector<int> Decode(const std::vector<int>& inputs, bool utf8 = true, int ctrlEnd = OwnCtrlEndKey) {
  TerminalKeyDecoder decoder;
  decoder.Utf8 = utf8;
  decoder.CtrlEndKey = ctrlEnd;
  std::vector<int> codes;
  for (int input : inputs) {
    uint8_t out[3];
    const int n = DecodeTerminalInput(decoder, input, out);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 3);
    codes.insert(codes.end(), out, out + n);
  }
  return codes;
}

std::vector<int> Bytes(const std::string& text) {
  std::vector<int> inputs;
  for (unsigned char c : text) inputs.push_back(c);
  return inputs;
}

std::string Show(const std::vector<int>& codes) {
  std::string text;
  for (int c : codes) text += std::to_string(c) + " ";
  return text;
}

using Codes = std::vector<int>;

}  // namespace

TEST(TerminalKeys, TheKeysOfTheProgramDecodeToTheirCodes) {
  struct Case { const char* name; int input; Codes codes; };
  const Case cases[] = {
      {"F1", KEY_F(1), {0, 59}},   {"F2", KEY_F(2), {0, 60}},   {"F3", KEY_F(3), {0, 61}},
      {"F4", KEY_F(4), {0, 62}},   {"F5", KEY_F(5), {0, 63}},   {"F6", KEY_F(6), {0, 64}},
      {"F7", KEY_F(7), {0, 65}},   {"F8", KEY_F(8), {0, 66}},   {"F9", KEY_F(9), {0, 67}},
      {"F10", KEY_F(10), {0, 68}},
      {"Home", KEY_HOME, {0, 71}}, {"Up", KEY_UP, {0, 72}},     {"PgUp", KEY_PPAGE, {0, 73}},
      {"Left", KEY_LEFT, {0, 75}}, {"Right", KEY_RIGHT, {0, 77}},
      {"End", KEY_END, {0, 79}},   {"Down", KEY_DOWN, {0, 80}}, {"PgDn", KEY_NPAGE, {0, 81}},
      {"Find as Home", KEY_FIND, {0, 71}}, {"Select as End", KEY_SELECT, {0, 79}},
      {"keypad Home", KEY_A1, {0, 71}}, {"keypad PgDn", KEY_C3, {0, 81}},
      {"Ctrl+End", OwnCtrlEndKey, {0, 117}},
      {"KEY_BACKSPACE", KEY_BACKSPACE, {8}}, {"DEL", 127, {8}}, {"Ctrl+H", 8, {8}},
      {"Enter", 13, {13}}, {"keypad Enter", KEY_ENTER, {13}}, {"Ctrl+J", 10, {10}},
      {"Tab", 9, {9}}, {"Esc", 27, {27}}, {"Ctrl+Space", 0, {0, 3}},
      {"digit", '7', {'7'}}, {"letter", 'q', {'q'}}, {"space", ' ', {' '}}, {"Ctrl+A", 1, {1}},
      {"unknown curses key", KEY_F(30), {}}, {"mouse", KEY_MOUSE, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode({c.input}), c.codes) << c.name;
}

TEST(TerminalKeys, EveryRowOfTheCursesTableGivesItsCodes) {
  for (int i = 0; i < CursesKeyTableSize; ++i) {
    const CursesKeyRow& row = CursesKeyTable[i];
    ASSERT_TRUE(row.Count == 1 || row.Count == 2);
    Codes expected(row.Codes, row.Codes + row.Count);
    EXPECT_EQ(Decode({row.CursesKey}), expected) << keyname(row.CursesKey);
    if (row.Count == 2) {
      EXPECT_EQ(row.Codes[0], KeyExtended);
    } else {
      EXPECT_NE(row.Codes[0], KeyExtended);  // a lone 0 would wait for a scan code
    }
  }
}

TEST(TerminalKeys, CtrlEndIsWhateverCodeTheTerminalGaveIt) {
  EXPECT_EQ(Decode({600}, true, 600), (Codes{0, 117}));
  EXPECT_EQ(Decode({OwnCtrlEndKey}, true, 600), Codes{});
}

TEST(TerminalKeys, TypedCharactersBeyondAsciiAreOneUnknownCode) {
  struct Case { const char* name; std::string bytes; Codes codes; };
  const Case cases[] = {
      {"é", "é", {130}},
      {"ü then 1", "ü1", {129, '1'}},
      {"a double frame line", "═", {205}},
      {"no-break space", "\u00A0", {255}},
      {"euro sign", "€", {'?'}},
      {"check mark", "✓", {'?'}},
      {"emoji", "😀", {'?'}},
      {"lone continuation byte", "\xA9", {'?'}},
      {"lead byte then ASCII", "\xC3" "a", {'?', 'a'}},
      {"lead byte then lead byte", "\xC3\xC3\xA9", {'?', 130}},
      {"overlong 2 bytes", "\xC0\x80", {'?', '?'}},
      {"overlong 3 bytes", "\xE0\x80\x80", {'?'}},
      {"beyond Unicode", "\xF5\x80", {'?', '?'}},
      {"surrogate", "\xED\xA0\x80", {'?'}},
  };
  for (const Case& c : cases) {
    const Codes codes = Decode(Bytes(c.bytes));
    EXPECT_EQ(codes, c.codes) << c.name << ": " << Show(codes);
    for (int code : codes) EXPECT_NE(code, 0) << c.name;
  }
  // A curses key ends a broken character.
  EXPECT_EQ(Decode({0xC3, KEY_UP}), (Codes{'?', 0, 72}));
  // Without a UTF-8 locale every byte above 127 is one unknown code.
  EXPECT_EQ(Decode(Bytes("é"), false), (Codes{'?', '?'}));
  EXPECT_EQ(Decode({0xE9, 'x'}, false), (Codes{'?', 'x'}));
}

TEST(TerminalKeys, UnicodeMapsBackToTheHighHalfOfCodePage437) {
  for (int b = 128; b < 256; ++b)
    EXPECT_EQ(UnicodeToCp437High(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << b;
  EXPECT_EQ(UnicodeToCp437High(U'a'), 0);
  EXPECT_EQ(UnicodeToCp437High(U'\u263A'), 0);  // a glyph of a control byte is no key
  EXPECT_EQ(UnicodeToCp437High(U'\u20AC'), 0);
}

TEST(TerminalKeys, TheAddedSequencesCoverTheCommonTerminals) {
  // Sequences tmux, xterm, screen, rxvt and the linux console send for the
  // keys whose terminal descriptions often lack them.
  struct Case { const char* sequence; Codes codes; };
  const Case needed[] = {
      {"\033[1~", {0, 71}}, {"\033[7~", {0, 71}}, {"\033[H", {0, 71}}, {"\033OH", {0, 71}},
      {"\033[4~", {0, 79}}, {"\033[8~", {0, 79}}, {"\033[F", {0, 79}}, {"\033OF", {0, 79}},
      {"\033[1;5F", {0, 117}}, {"\033[4;5~", {0, 117}}, {"\033[8^", {0, 117}},
      {"\033OP", {0, 59}}, {"\033[11~", {0, 59}}, {"\033[[A", {0, 59}},
      {"\033[A", {0, 72}}, {"\033OB", {0, 80}}, {"\033[5~", {0, 73}}, {"\033[6~", {0, 81}},
  };
  for (const Case& c : needed) {
    int found = -1;
    for (int i = 0; i < ExtraSequenceTableSize; ++i)
      if (std::string(ExtraSequenceTable[i].Sequence) == c.sequence) found = i;
    ASSERT_GE(found, 0) << "missing: ESC" << (c.sequence + 1);
    const int key = CursesKeyFor(ExtraSequenceTable[found].Key, OwnCtrlEndKey);
    EXPECT_EQ(Decode({key}), c.codes) << "ESC" << (c.sequence + 1);
  }
  // Every row: an escape sequence, listed once, bound to a key we decode.
  for (int i = 0; i < ExtraSequenceTableSize; ++i) {
    const std::string sequence = ExtraSequenceTable[i].Sequence;
    EXPECT_EQ(sequence[0], '\033');
    EXPECT_GE(sequence.size(), 3u);
    for (int j = 0; j < i; ++j) EXPECT_NE(sequence, ExtraSequenceTable[j].Sequence);
    const Codes codes = Decode({CursesKeyFor(ExtraSequenceTable[i].Key, OwnCtrlEndKey)});
    EXPECT_EQ(codes.size(), 2u) << "ESC" << sequence.substr(1);
  }
}

TEST(TerminalColours, TheProgramsColoursLookRightOnEveryKindOfTerminal) {
  struct Case { int colour, terminalColours; short index; bool bold; };
  const Case cases[] = {
      {Black, 8, COLOR_BLACK, false},   {Blue, 8, COLOR_BLUE, false},
      {Red, 8, COLOR_RED, false},       {LightGrey, 8, COLOR_WHITE, false},
      {Yellow, 8, COLOR_YELLOW, true},  {Yellow, 16, 8 + COLOR_YELLOW, false},
      {Yellow, 256, 8 + COLOR_YELLOW, false}, {LightGrey, 256, COLOR_WHITE, false},
      {Blue, 256, COLOR_BLUE, false},   {15, 8, COLOR_WHITE, true},
      {8, 88, 8 + COLOR_BLACK, false},  {6, 8, COLOR_YELLOW, false},  // brown is dark yellow
      {3, 8, COLOR_CYAN, false},        {2, 8, COLOR_GREEN, false}, {5, 8, COLOR_MAGENTA, false},
  };
  for (const Case& c : cases) {
    const TerminalColour t = MapTextColour(c.colour, c.terminalColours);
    EXPECT_EQ(t.Index, c.index) << c.colour << " on " << c.terminalColours;
    EXPECT_EQ(t.Bold, c.bold) << c.colour << " on " << c.terminalColours;
  }
  struct Background { int colour; short index; };
  const Background backgrounds[] = {
      {Black, COLOR_BLACK}, {Blue, COLOR_BLUE}, {Red, COLOR_RED}, {LightGrey, COLOR_WHITE},
      {Blue | 8, COLOR_BLUE},
  };
  for (const Background& b : backgrounds) EXPECT_EQ(MapBackground(b.colour), b.index) << b.colour;
}

TEST(TerminalColours, BrightColoursAreTheirBaseColourMadeBright) {
  for (int colour = 8; colour < 16; ++colour) {
    const TerminalColour base = MapTextColour(colour - 8, 8);
    EXPECT_EQ(MapTextColour(colour, 8).Index, base.Index);
    EXPECT_TRUE(MapTextColour(colour, 8).Bold);
    EXPECT_EQ(MapTextColour(colour, 256).Index, base.Index + 8);
    EXPECT_FALSE(MapTextColour(colour, 256).Bold);
  }
}
