#include "frontends/terminal_colours.h"

// The terminal numbers its colours black, red, green, yellow, blue,
// magenta, cyan, white; the program numbers them black, blue, green, cyan,
// red, magenta, brown, light grey.
const short BaseColourIndex[8] = {AnsiBlack, AnsiBlue,    AnsiGreen,  AnsiCyan,
                                  AnsiRed,   AnsiMagenta, AnsiYellow, AnsiWhite};

TerminalColour MapTextColour(int colour, int terminalColours) {
  const short base = BaseColourIndex[colour & 7];
  if ((colour & 8) == 0) return {base, false};
  if (terminalColours >= 16) return {static_cast<short>(base + 8), false};
  return {base, true};
}

short MapBackground(int colour) { return BaseColourIndex[colour & 7]; }
