// What a console backend does: show the in-memory screen and deliver key
// codes. The console layer above it owns all drawing.
#pragma once
#include "screen/screen.h"

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  // Makes the screen visible as it stands, with the cursor at the absolute
  // 0-based cell (column, row). Called before every wait for a key.
  virtual void Present(const ScreenBuffer& screen, int column, int row) = 0;

  // Waits for the next key code (0..255; an extended key arrives as 0 and
  // then its scan code). Returns -1 when no key will ever come (end of input).
  virtual int ReadCode() = 0;

  // True when a key code can be read now; for a stream this may wait for
  // the next byte, since every byte of a stream counts as already typed.
  virtual bool CodeAvailable() = 0;

  // Hands the terminal back without showing anything more, so that a line
  // written to standard error next stands on its own. Called once at every
  // end of the program, before Shutdown; Shutdown does it too when needed.
  virtual void Release(const ScreenBuffer&, int, int) {}

  // Puts the terminal back as it was, leaving the final screen visible (or
  // written out). Called exactly once, at every end of the program.
  virtual void Shutdown(const ScreenBuffer& screen, int column, int row) = 0;

  // True when Present shows the screen as it goes (a terminal), false when
  // only the final screen is written out (a stream).
  virtual bool ShowsScreenWhileRunning() const { return false; }
  // After Shutdown: the error number of a final screen that could not be
  // written out, or 0.
  virtual int FinalScreenError() const { return 0; }

  // Ends the process with `status`. Test backends throw instead.
  [[noreturn]] virtual void Exit(int status);
};

// The backend in use; the console layer never owns it. The end of the
// program (os/program_end.h) hands it the terminal back and has it write the
// final screen and exit.
void InstallBackend(ConsoleBackend* backend);
ConsoleBackend* InstalledBackend();
