#include "support/script_backend.h"

#include "screen/console.h"
#include "screen/cp437.h"
#include "frontends/stream_backend.h"

namespace {
ScriptBackend* Current = nullptr;
}

int ScriptBackend::ReadCode() {
  if (Keys.empty()) return -1;
  uint8_t code = Keys.front();
  Keys.pop_front();
  ++CodesRead;
  return code;
}

ScriptBackend& StartConsole(const std::string& keys) {
  static ScriptBackend* backend = nullptr;
  // The backend of the previous call ends here, so references kept from that call must not be used
  // afterwards.
  delete backend;
  backend = new ScriptBackend();
  Current = backend;
  InitConsole();
  InstallBackend(backend);
  TypeKeys(keys);
  return *backend;
}

ScriptBackend& Script() { return *Current; }

void TypeKeys(const std::string& keys) {
  for (char c : keys) Current->Keys.push_back(static_cast<uint8_t>(c));
}

// Built from a list of characters, because a string made from a plain literal would end at the
// zero byte.
std::string ExtendedKey(uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }
std::string F(int n) { return ExtendedKey(static_cast<uint8_t>(n == 10 ? 68 : 58 + n)); }

std::string ScreenRowBytes(int row) {
  std::string out;
  for (int c = 0; c < ScreenColumns; ++c) out += static_cast<char>(Screen().Cells[row - 1][c].Char);
  return out;
}

std::string ScreenRowText(int row) {
  std::string line;
  size_t keep = 0;
  for (int c = 0; c < ScreenColumns; ++c) {
    uint8_t b = Screen().Cells[row - 1][c].Char;
    line += Cp437ToUtf8(b);
    // `keep` counts bytes, not cells, since one character may take several in UTF-8. Zero bytes
    // count as blank.
    if (b != ' ' && b != 0) keep = line.size();
  }
  line.resize(keep);
  return line;
}

std::string ScreenCells(int column, int row, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += static_cast<char>(Screen().Cells[row - 1][column - 1 + i].Char);
  return out;
}

std::string ScreenUtf8() { return ScreenAsUtf8Text(Screen()); }

uint8_t AttrAt(int column, int row) { return Screen().Cells[row - 1][column - 1].Attr; }
uint8_t TextColourAt(int column, int row) { return AttrAt(column, row) & 0x0F; }
// Attribute 0x1E gives background 1 and text colour 14; bit 7 is masked off.
uint8_t BackgroundAt(int column, int row) { return (AttrAt(column, row) >> 4) & 0x07; }
