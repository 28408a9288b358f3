// The message a window too small for the picture shows instead of it,
// broken into lines that fit the window. Pure, so the tests try any size.
#pragma once
#include <string>
#include <vector>

// The lines of the message for a window of `columns` x `rows` that needs
// `neededColumns` x `neededRows`, and `hint`, a sentence saying how to get
// that in the terminal in use (empty: none): words wrap at 25 columns or at
// the window's width when it is narrower, the sizes and "(now C x R)." stay
// whole where they fit, a word wider than the window is cut; no more lines
// than the window has rows.
std::vector<std::string> SmallWindowMessage(int columns, int rows, int neededColumns = 80,
                                            int neededRows = 25, const std::string& hint = "");
