// What the files of the Windows platform share beyond os/platform.h (and
// its tests look at).
#pragma once
#include <string>

// UTF-8 and the UTF-16 of the Windows calls.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// The end signals a console control event stands for, as their POSIX
// numbers, so the exit statuses are the same as on Linux: Ctrl+C is SIGINT
// (130), Ctrl+Break SIGQUIT (131), the close button SIGHUP (129), log-off
// and shut-down SIGTERM (143). 0 for an event that is no end.
int EndSignalOfControlEvent(unsigned long controlType);
