// A one-line notice while the program waits on something outside it (another
// program holding the report): on a terminal it stands on the bottom row of
// the picture shown, leaving the screen itself as it was; otherwise it goes
// to standard error.
#pragma once
#include <string>

void ShowWaitNotice(const std::string& text);
// Shows the screen again without the notice (nothing on standard error).
void ClearWaitNotice();
