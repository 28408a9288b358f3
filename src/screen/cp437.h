// Code page 437 glyphs as Unicode, shared by both backends.
#pragma once
#include <cstdint>
#include <string>

// The Unicode code point of the glyph that code page 437 shows for byte b
// (control bytes 1..31 and 127 have glyphs too; byte 0 shows as a blank).
char32_t Cp437ToUnicode(uint8_t b);

// The other way: the byte 128..255 whose glyph is `c` (how a typed
// character reaches the program), or 0 when code page 437 has none above
// ASCII (a glyph of a control byte is no typed character).
uint8_t Cp437ByteOf(char32_t c);

// The glyph of byte b as UTF-8.
std::string Cp437ToUtf8(uint8_t b);

// A plain printable ASCII stand-in for byte b, for terminals without UTF-8:
// frame lines become + - |, shades #, other non-ASCII glyphs a close letter or ?.
char Cp437ToAscii(uint8_t b);
