#include "os/own_window.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>

namespace {

// A key that types nothing alone (Shift, Ctrl, Alt, the Windows keys, the
// locks) is no answer to "press any key".
bool IsModifier(WORD key) {
  switch (key) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LWIN: case VK_RWIN:
    case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

}  // namespace

void HoldOwnWindowForMessage() {
  // The console's only process is this one (no shell waits behind it), its
  // window is there to be seen and its keys come to this program.
  DWORD processes[2], mode = 0;
  if (::GetConsoleProcessList(processes, 2) != 1 || ::GetConsoleWindow() == nullptr ||
      !::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode))
    return;
  const HANDLE input = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     0, nullptr);
  const HANDLE output = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      0, nullptr);
  if (input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE) {
    // The message first, then the prompt below it.
    std::fflush(stdout);
    std::fflush(stderr);
    static const wchar_t Prompt[] = L"\r\nPress any key to close this window";
    DWORD written = 0;
    ::WriteConsoleW(output, Prompt, static_cast<DWORD>(sizeof Prompt / sizeof Prompt[0] - 1),
                    &written, nullptr);
    // Keys typed before the message was there do not close it.
    ::FlushConsoleInputBuffer(input);
    for (;;) {
      INPUT_RECORD record;
      DWORD read = 0;
      if (!::ReadConsoleInputW(input, &record, 1, &read) || read == 0) break;
      if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
          !IsModifier(record.Event.KeyEvent.wVirtualKeyCode))
        break;
    }
  }
  if (input != INVALID_HANDLE_VALUE) ::CloseHandle(input);
  if (output != INVALID_HANDLE_VALUE) ::CloseHandle(output);
}
#else
void HoldOwnWindowForMessage() {}
#endif
