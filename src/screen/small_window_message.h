// The message a window smaller than 80x25 shows instead of the screen,
// broken into lines that fit the window. Pure, so the tests try any size.
#pragma once
#include <string>
#include <vector>

// The lines of the message for a window of `columns` x `rows`: words wrap
// at 25 columns (four short lines) or at the window's width when it is
// narrower, "80 x 25" and "(now C x R)." stay whole where they fit, a word
// wider than the window is cut; no more lines than the window has rows.
std::vector<std::string> SmallWindowMessage(int columns, int rows);
