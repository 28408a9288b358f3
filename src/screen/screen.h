// The 80x25 screen held in memory: what every console operation draws into
// and what a backend shows.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

// Colour numbers the program uses.
enum : uint8_t {
  Black = 0,
  Blue = 1,
  Red = 4,
  LightGrey = 7,
  Yellow = 14,
};

// A colour attribute: background in the high nibble, text colour in the low.
inline constexpr uint8_t AttrOf(uint8_t text, uint8_t background) {
  return static_cast<uint8_t>(background << 4 | text);
}
// The colours of a blank screen and of a console just started.
inline constexpr uint8_t StartAttr = AttrOf(LightGrey, Black);

// One screen cell: a code page 437 byte and a colour attribute.
struct Cell {
  uint8_t Char = ' ';
  uint8_t Attr = StartAttr;
};

struct ScreenBuffer {
  Cell Cells[ScreenRows][ScreenColumns];
};

inline uint8_t TextColourOf(uint8_t attr) { return attr & 0x0F; }
inline uint8_t BackgroundOf(uint8_t attr) { return (attr >> 4) & 0x07; }
