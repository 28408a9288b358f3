#include "os/program_start.h"

#include <cstdint>

namespace {

// Precision control: bits 8 and 9 of the control word; 11 is 64 bits.
constexpr uint16_t PrecisionBits = 0x0300;

uint16_t ControlWord() {
  uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

}  // namespace

void SetX87ExtendedPrecision() {
  const uint16_t word = ControlWord() | PrecisionBits;
  __asm__ volatile("fldcw %0" : : "m"(word));
}

bool X87AtExtendedPrecision() { return (ControlWord() & PrecisionBits) == PrecisionBits; }

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The console's output code page before the program made it UTF-8, given
// back as the program ends (0: no console).
UINT ConsoleCodePageBefore = 0;

void GiveConsoleItsCodePageBack() {
  if (ConsoleCodePageBefore != 0) ::SetConsoleOutputCP(ConsoleCodePageBefore);
}

// Runs as each new thread starts (a TLS callback of the image).
void NTAPI OnThreadStart(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_THREAD_ATTACH) SetX87ExtendedPrecision();
}

struct ProgramStart {
  ProgramStart() {
    // Key codes, screens and reports are bytes: byte 26 ends no input and a
    // line feed stays one byte, as on every other platform.
    for (int fd = 0; fd <= 2; ++fd) ::_setmode(fd, _O_BINARY);
    // Names in messages are UTF-8 (the manifest makes it the code page): the
    // console shows them as such while the program runs.
    const UINT before = ::GetConsoleOutputCP();
    if (before != 0 && before != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
      ConsoleCodePageBefore = before;
      std::atexit(GiveConsoleItsCodePageBack);
    }
    // A console takes a character whole only within one write: standard
    // error, unbuffered, would go out byte by byte. Each message goes out
    // whole at a flush: the program flushes each, the tools at their end.
    DWORD mode = 0;
    if (::GetConsoleMode(reinterpret_cast<HANDLE>(::_get_osfhandle(2)), &mode))
      std::setvbuf(stderr, nullptr, _IOFBF, 4096);
    SetX87ExtendedPrecision();
    if (!X87AtExtendedPrecision()) {
      std::fputs("Cat's-Claw: the x87 unit does not compute at 64-bit precision here; "
                 "its answers would be wrong.\n",
                 stderr);
      std::exit(1);
    }
  }
};

// First of this program's own static objects (init_priority), so nothing of
// ours runs before it.
__attribute__((init_priority(101))) ProgramStart Started;

}  // namespace

extern "C" {
__attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK CatsClawThreadStart =
    OnThreadStart;
}
#endif
