// A console backend for tests: keys come from a script, the program's end
// throws ProgramEnded instead of exiting, and the screen stays in memory.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "screen/backend.h"

struct ProgramEnded {
  int Status;
};

class ScriptBackend final : public ConsoleBackend {
 public:
  void Present(const ScreenBuffer&, int, int) override { ++Presents; }
  int ReadCode() override;
  bool CodeAvailable() override { return !Keys.empty(); }
  void Shutdown(const ScreenBuffer&, int, int) override { ++Shutdowns; }
  [[noreturn]] void Exit(int status) override { throw ProgramEnded{status}; }

  std::deque<uint8_t> Keys;
  int Presents = 0;
  int Shutdowns = 0;
  int CodesRead = 0;
};

// Resets the console (blank light grey on black screen, whole window) and
// installs a fresh script backend with `keys`; returns it.
ScriptBackend& StartConsole(const std::string& keys = "");
// The installed script backend.
ScriptBackend& Script();
// Appends key codes to the script.
void TypeKeys(const std::string& keys);

// Key codes of an extended key: 0 and its scan code.
std::string ExtendedKey(uint8_t scan);
std::string F(int n);  // F1..F10

// Screen contents for assertions (column and row 1-based, absolute).
std::string ScreenRowBytes(int row);                      // 80 code page 437 bytes
std::string ScreenRowText(int row);                       // UTF-8, trailing blanks cut
std::string ScreenCells(int column, int row, int count);  // code page 437 bytes
std::string ScreenUtf8();                                 // all 25 rows, for messages
uint8_t AttrAt(int column, int row);
uint8_t TextColourAt(int column, int row);
uint8_t BackgroundAt(int column, int row);
