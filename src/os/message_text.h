// Text of our own on the terminal or standard error that carries a path or a
// name from outside (a folder, a file, TERM): its bytes are shown, never
// obeyed by the terminal.
#pragma once
#include <string>
#include <string_view>

// `text` with every byte a terminal could act on written as \xNN: the C0
// controls, DEL, the C1 controls (raw or in UTF-8) and bytes that are not
// part of a valid UTF-8 character. A backslash becomes \\ so that the
// escapes read back unambiguously (on Windows, where it separates folders,
// only before what would read as an escape); everything else stays as it is.
std::string EscapedForMessage(std::string_view text);
