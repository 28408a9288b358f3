// A small program for the terminal tests: it runs the console layer on the
// real terminal backend, shows a yellow-on-blue label, every code page 437
// byte and a frame, and appends each key code it reads to a log file, one
// decimal number a line. "Q" ends it (status 0); a scan code 81 (PgDn)
// after a 0 does not.
//
//   catsclaw-keyprobe LOGFILE
#include <cstdio>
#include <string>

#include "frontends/default_backend.h"
#include "screen/backend.h"
#include "screen/console.h"
#include "os/program_end.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: catsclaw-keyprobe LOGFILE\n");
    return 2;
  }
  std::FILE* log = std::fopen(argv[1], "w");
  if (!log) return 2;

  InstallDefaultBackend();
  InitConsole();
  SetTextColour(Yellow);
  SetBackground(Blue);
  Write("KEYPROBE");
  SetTextColour(LightGrey);
  SetBackground(Black);
  SetWindow(1, 2, 80, 25);
  Write("Type keys; Q ends.");
  // Every byte 0..255, 64 to a row, on rows 4..7.
  for (int row = 0; row < 4; ++row) {
    MoveCursor(1, 3 + row);
    for (int i = 0; i < 64; ++i) WriteChar(static_cast<uint8_t>(row * 64 + i));
  }
  // A small double frame on rows 9..11.
  MoveCursor(1, 8);
  Write("\xC9\xCD\xCD\xBB");
  MoveCursor(1, 9);
  Write("\xBA  \xBA");
  MoveCursor(1, 10);
  Write("\xC8\xCD\xCD\xBC");

  std::string last;
  bool scanCodeNext = false;
  for (;;) {
    const uint8_t code = GetKey();
    std::fprintf(log, "%d\n", code);
    std::fflush(log);
    if (code == 'Q' && !scanCodeNext) break;
    scanCodeNext = !scanCodeNext && code == KeyExtended;
    last += std::to_string(code) + " ";
    if (last.size() > 60) last.erase(0, last.size() - 60);
    MoveCursor(1, 12);
    Write("Codes: ");
    Write(last);
    Write("   ");
    MoveCursor(1, 13);
  }
  std::fclose(log);
  EndProgram(0);
}
