#include "frontends/terminal_colours.h"

#include <cstring>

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

const unsigned DosRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                             0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                             0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

bool UseDosRgb(const char* colorterm, bool rgbFlag, const char* palette) {
  if (palette != nullptr && std::strcmp(palette, "terminal") == 0) return false;
  if (rgbFlag) return true;
  return colorterm != nullptr &&
         (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

std::string DosRgbSgr(int text, int background) {
  const unsigned fg = DosRgb[text & 15], bg = DosRgb[background & 7];
  return "\033[0;38;2;" + std::to_string(fg >> 16) + ";" + std::to_string((fg >> 8) & 255) + ";" +
         std::to_string(fg & 255) + ";48;2;" + std::to_string(bg >> 16) + ";" +
         std::to_string((bg >> 8) & 255) + ";" + std::to_string(bg & 255) + "m";
}
