// The Win32 console backend's pure parts: key events as ReadConsoleInputW
// reports them turned into the program's codes, and the console cells it
// paints for the screen or the small-window message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/frames.h"
#include "frontends/win32_console_keys.h"
#include "frontends/win32_console_picture.h"

namespace {

using namespace console_keys;
using Codes = std::vector<uint8_t>;

// Leaves KeyDown and RepeatCount at their defaults, so the event stands for one press. Tests that
// need a release or a held key change those fields on the returned event.
ConsoleKeyEvent Key(uint16_t virtualKey, char16_t character = 0, uint32_t state = 0) {
  ConsoleKeyEvent event;
  event.VirtualKey = virtualKey;
  event.Character = character;
  event.ControlKeys = state;
  return event;
}

// One decoder takes the whole sequence, so a first surrogate half in one event can meet its second
// half in the next. Each call starts with a fresh decoder, so nothing pending leaks from one case
// into another.
Codes Decode(const std::vector<ConsoleKeyEvent>& events) {
  ConsoleKeyDecoder decoder;
  Codes codes;
  for (const ConsoleKeyEvent& e : events) decoder.Feed(e, codes);
  return codes;
}

struct KeyCase {
  const char* what;
  ConsoleKeyEvent event;
  // One byte for a key with a plain code, a 0 followed by a second byte for an extended key, and
  // empty for a key that must yield nothing.
  Codes codes;
};

}  // namespace

TEST(Win32ConsoleKeys, EachKeyGivesTheCodesOfTheKeyboardModel) {
  const uint16_t VkA = 'A', VkE = 'E', Vk1 = '1';
  // The modifier state decides as much as the key. 'Q' with RightAlt and LeftCtrl together is
  // AltGr and gives its character, while '1' with RightAlt alone gives the extended pair. The
  // keypad digit under NumLock types '7', yet plus, point and slash give ScanOtherKey although
  // they carry a character. Characters beyond ASCII come out as code page 437 bytes, such as 130
  // for e acute, or '?' when the page lacks them.
  const KeyCase cases[] = {
      {"a letter", Key(VkA, u'a'), {'a'}},
      {"a capital", Key(VkA, u'A', Shift), {'A'}},
      {"a digit", Key(Vk1, u'1'), {'1'}},
      {"Enter", Key(Return, u'\r'), {KeyEnter}},
      {"keypad Enter", Key(Return, u'\r', EnhancedKey | NumLockOn), {KeyEnter}},
      {"Ctrl+Enter", Key(Return, u'\n', LeftCtrl), {KeyEnter}},
      {"Esc", Key(Escape, 27), {KeyEsc}},
      // Keys a console reports without their character (wine's does).
      {"Esc without its character", Key(Escape), {KeyEsc}},
      {"Enter without its character", Key(Return), {KeyEnter}},
      {"Backspace without its character", Key(Back), {KeyBackspace}},
      {"Tab without its character", Key(Tab), {KeyTab}},
      {"Backspace", Key(Back, 8), {KeyBackspace}},
      {"Ctrl+Backspace", Key(Back, 127, LeftCtrl), {KeyBackspace}},
      {"Tab", Key(Tab, u'\t'), {KeyTab}},
      {"Shift+Tab", Key(Tab, u'\t', Shift), {0, 15}},
      {"Ctrl+A", Key(VkA, 1, LeftCtrl), {1}},
      {"Ctrl+Space", Key(Space, u' ', RightCtrl), {0, 3}},
      {"F1", Key(F1), {0, ScanF1}},
      {"F6", Key(F1 + 5), {0, ScanF6}},
      {"F10", Key(F10), {0, ScanF10}},
      {"F11", Key(F11), {0, 133}},
      {"F12", Key(F12), {0, 134}},
      {"Shift+F1", Key(F1, 0, Shift), {0, ScanOtherKey}},
      {"Alt+F4", Key(F1 + 3, 0, LeftAlt), {0, ScanOtherKey}},
      {"grey Up", Key(Up, 0, EnhancedKey), {0, ScanUp}},
      {"keypad Up, NumLock off", Key(Up), {0, ScanUp}},
      {"grey PgDn", Key(Next, 0, EnhancedKey), {0, ScanPgDn}},
      {"Home", Key(Home, 0, EnhancedKey), {0, ScanHome}},
      {"End", Key(End, 0, EnhancedKey), {0, ScanEnd}},
      {"PgUp", Key(Prior, 0, EnhancedKey), {0, ScanPgUp}},
      {"Left", Key(Left, 0, EnhancedKey), {0, ScanLeft}},
      {"Right", Key(Right, 0, EnhancedKey), {0, ScanRight}},
      {"Down", Key(Down, 0, EnhancedKey), {0, ScanDown}},
      {"Insert", Key(Insert, 0, EnhancedKey), {0, ScanInsert}},
      {"Delete", Key(Delete, 0, EnhancedKey), {0, ScanDelete}},
      {"keypad 5, NumLock off", Key(Clear), {0, 76}},
      {"Ctrl+End", Key(End, 0, LeftCtrl | EnhancedKey), {0, ScanCtrlEnd}},
      {"Ctrl+Up", Key(Up, 0, RightCtrl | EnhancedKey), {0, ScanCtrlUp}},
      {"Ctrl+Down", Key(Down, 0, LeftCtrl | EnhancedKey), {0, ScanOtherKey}},
      {"Shift+Up", Key(Up, 0, Shift | EnhancedKey), {0, ScanOtherKey}},
      {"Alt+Home", Key(Home, 0, LeftAlt | EnhancedKey), {0, ScanOtherKey}},
      {"keypad 7, NumLock on", Key(Numpad0 + 7, u'7', NumLockOn), {'7'}},
      {"keypad plus", Key(Add, u'+', NumLockOn), {0, ScanOtherKey}},
      {"keypad point", Key(Decimal, u'.', NumLockOn), {0, ScanOtherKey}},
      {"keypad slash", Key(Divide, u'/', EnhancedKey), {0, ScanOtherKey}},
      {"Alt+X", Key('X', u'x', LeftAlt), {0, ScanOtherKey}},
      {"Alt+1", Key(Vk1, u'1', RightAlt), {0, ScanOtherKey}},
      {"AltGr+Q types its character", Key('Q', u'@', RightAlt | LeftCtrl), {'@'}},
      {"AltGr+2 types a superscript two", Key('2', u'\u00B2', RightAlt | LeftCtrl), {253}},
      {"e acute", Key(VkE, u'\u00E9'), {130}},
      {"a character outside code page 437", Key(VkE, u'\u0103'), {'?'}},
      {"the Pause key", Key(Pause), {0, ScanOtherKey}},
      {"F24", Key(F24), {0, ScanOtherKey}},
      {"Shift alone", Key(ShiftKey, 0, Shift), {}},
      {"Ctrl alone", Key(Control, 0, LeftCtrl), {}},
      {"Alt alone", Key(Menu, 0, LeftAlt), {}},
      {"NumLock", Key(NumLock, 0, NumLockOn), {}},
      {"the Windows key", Key(LeftWin), {}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(Decode({c.event}), c.codes) << c.what;
}

// Covers what depends on more than the key itself: the press flag, the repeat count and the
// decoder's memory between events. The surrogate cases rely on Decode feeding all their events to
// the same decoder.
TEST(Win32ConsoleKeys, ReleasesRepeatsAndSurrogatePairs) {
  ConsoleKeyEvent released = Key('A', u'a');
  released.KeyDown = false;
  EXPECT_EQ(Decode({released}), Codes{});
  ConsoleKeyEvent held = Key(Down, 0, EnhancedKey);
  held.RepeatCount = 3;
  // A count of 3 repeats the whole two-byte code, six bytes in all, so a reader never finds a 0
  // parted from its scan code.
  EXPECT_EQ(Decode({held}), (Codes{0, ScanDown, 0, ScanDown, 0, ScanDown}));
  // U+1F600 comes as two halves: one "?", and what follows is itself.
  EXPECT_EQ(Decode({Key(0, 0xD83D), Key(0, 0xDE00), Key('A', u'a')}), (Codes{'?', 'a'}));
  // A first half that nothing completes is one "?" before the next key.
  EXPECT_EQ(Decode({Key(0, 0xD83D), Key('B', u'b')}), (Codes{'?', 'b'}));
}

TEST(Win32ConsolePicture, CellsCarryTheGlyphAndTheDosColours) {
  struct CellCase {
    Cell cell;
    ConsoleCell painted;
  };
  // The attribute holds the background in the high four bits and the foreground in the low four:
  // Yellow (14) on Blue (1) is 0x1E. Bytes below 32 and byte 127 are drawn as glyphs, not treated
  // as controls, except that byte 0 becomes a space. In the last case 0x9F loses its top bit and
  // becomes 0x1F.
  const CellCase cases[] = {
      {{'A', AttrOf(Yellow, Blue)}, {u'A', 0x1E}},
      {{FrameTopLeft, AttrOf(LightGrey, Black)}, {u'\u2554', 0x07}},
      {{FrameHorizontal, AttrOf(Yellow, Red)}, {u'\u2550', 0x4E}},
      {{FrameVertical, AttrOf(15, 7)}, {u'\u2551', 0x7F}},
      {{FrameBottomRight, 0x0C}, {u'\u255D', 0x0C}},
      {{176, 0x20}, {u'\u2591', 0x20}},
      {{0, 0x17}, {u' ', 0x17}},
      {{1, 0x07}, {u'\u263A', 0x07}},
      {{127, 0x07}, {u'\u2302', 0x07}},
      // The blink bit is no console colour: the dark background stays.
      {{'x', 0x9F}, {u'x', 0x1F}},
  };
  for (const CellCase& c : cases) {
    // The casts to int make a failure print numbers; a byte-sized value would be streamed as a
    // character.
    EXPECT_EQ(ConsoleCellOf(c.cell), c.painted)
        << "byte " << int(c.cell.Char) << " attr " << int(c.cell.Attr);
  }
}

TEST(Win32ConsolePicture, TheWholeScreenWithItsCursor) {
  // Cells is indexed row first, while At takes the column first, so Cells[24][79] is read back
  // below as At(79, 24). Only two opposite corners are set; the cell at (40, 12) shows what an
  // untouched one looks like.
  ScreenBuffer screen;
  screen.Cells[0][0] = {FrameTopLeft, AttrOf(Yellow, Blue)};
  screen.Cells[24][79] = {'Z', AttrOf(LightGrey, Red)};
  // An exact fit and a larger window must give the same 80 x 25 picture: spare columns and rows do
  // not enlarge it.
  for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{132, 50}}) {
    const ConsolePicture picture = PaintConsole(screen, 12, 3, columns, rows);
    ASSERT_EQ(picture.Columns, 80);
    ASSERT_EQ(picture.Rows, 25);
    ASSERT_EQ(picture.Cells.size(), 80u * 25u);
    EXPECT_EQ(picture.At(0, 0), (ConsoleCell{u'\u2554', 0x1E}));
    EXPECT_EQ(picture.At(79, 24), (ConsoleCell{u'Z', 0x47}));
    EXPECT_EQ(picture.At(40, 12), (ConsoleCell{u' ', 0x07}));
    EXPECT_TRUE(picture.CursorVisible);
    EXPECT_EQ(picture.CursorColumn, 12);
    EXPECT_EQ(picture.CursorRow, 3);
  }
}

TEST(Win32ConsolePicture, ASmallWindowShowsTheMessageInItsCorner) {
  ScreenBuffer screen;
  // Fills the screen with a character and colours that the message does not use, so any screen
  // cell showing through would break the text or attribute checks below.
  for (auto& row : screen.Cells)
    for (Cell& cell : row) cell = {'#', AttrOf(Yellow, Blue)};
  // One column short of 80 is enough to replace the screen with the message, even though all 25
  // rows fit.
  const ConsolePicture picture = PaintConsole(screen, 0, 0, 79, 25);
  ASSERT_EQ(picture.Columns, 79);
  ASSERT_EQ(picture.Rows, 25);
  EXPECT_FALSE(picture.CursorVisible);
  auto rowText = [&](int row) {
    std::u16string text;
    for (int c = 0; c < picture.Columns; ++c) text += picture.At(c, row).Glyph;
    // Cuts the padding spaces. For a blank row find_last_not_of gives npos, and adding 1 wraps it
    // to 0, so the result is an empty string, as row 4 expects.
    return text.substr(0, text.find_last_not_of(u' ') + 1);
  };
  EXPECT_EQ(rowText(0), u"Cat's-Claw needs a window");
  EXPECT_EQ(rowText(3), u"(now 79 x 25).");
  EXPECT_EQ(rowText(4), u"");
  for (const ConsoleCell& cell : picture.Cells) EXPECT_EQ(cell.Attributes, 0x07);
  // The narrowest window still gets a line of the message.
  const ConsolePicture narrow = PaintConsole(screen, 0, 0, 1, 1);
  // Must hold before At(0, 0) is read; the single cell then shows the first letter of the message.
  ASSERT_EQ(narrow.Cells.size(), 1u);
  EXPECT_EQ(narrow.At(0, 0).Glyph, u'C');
}
