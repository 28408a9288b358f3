#pragma once
// F10: the list of function keys, closed by any key.
void ShowHelp();
