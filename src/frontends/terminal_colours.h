// Colour mapping of the terminal backend: the program's colour numbers
// (0..15 text, 0..7 background, in the order of the 16-colour text console)
// turned into the terminal's colour indices. Pure, so the tests walk it row by row.
#pragma once
#include <string>

// A terminal colour: the colour index and whether the text is drawn
// bold to make a bright colour on a terminal with only 8 colours.
struct TerminalColour {
  short Index;
  bool Bold;
};

// The terminal's eight base colours, as ANSI numbers them (SGR 30-37 and
// 40-47; the bright ones are 8 more); the terminal backend's curses uses the
// same numbers.
enum TerminalColourIndex : short {
  AnsiBlack = 0, AnsiRed = 1, AnsiGreen = 2, AnsiYellow = 3,
  AnsiBlue = 4, AnsiMagenta = 5, AnsiCyan = 6, AnsiWhite = 7,
};

// The terminal colour index of each base colour 0..7 of the program (black, blue,
// green, cyan, red, magenta, brown, light grey).
extern const short BaseColourIndex[8];

// Text colour 0..15 on a terminal with `terminalColours` colours: bright
// colours (8..15) are the real 16-colour indices where the terminal has 16
// or more, the base colour plus bold otherwise (14 yellow is brown + bold).
TerminalColour MapTextColour(int colour, int terminalColours);

// Background colour 0..7 (the blink bit of the attribute is not shown).
short MapBackground(int colour);

// The program's 16 colours as the text console shows them, 0xRRGGBB (black
// 000000, blue 0000AA, ..., brown AA5500, ..., yellow FFFF55, white FFFFFF):
// what a terminal that takes direct colour is given.
extern const unsigned DosRgb[16];

// Whether the terminal gets the colours as DOS RGB values: where it takes
// direct colour (`colorterm`, COLORTERM, is truecolor or 24bit, or its
// description has the RGB flag), unless `palette`, CATSCLAW_COLOURS, is
// "terminal" (its own palette kept, as without direct colour).
bool UseDosRgb(const char* colorterm, bool rgbFlag, const char* palette);

// The SGR sequence that sets text `text` (0..15) on `background` (0..7) in
// DOS RGB.
std::string DosRgbSgr(int text, int background);
