// The 80x25 screen held in memory: what every console operation draws into
// and what a backend shows.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

// One screen cell: a code page 437 byte and a colour attribute
// (background in the high nibble, text colour in the low nibble).
struct Cell {
  uint8_t Char = ' ';
  uint8_t Attr = 0x07;
};

struct ScreenBuffer {
  Cell Cells[ScreenRows][ScreenColumns];
};

// Colour numbers the program uses.
enum : uint8_t {
  Black = 0,
  Blue = 1,
  Red = 4,
  LightGrey = 7,
  Yellow = 14,
};

inline uint8_t TextColourOf(uint8_t attr) { return attr & 0x0F; }
inline uint8_t BackgroundOf(uint8_t attr) { return (attr >> 4) & 0x07; }
