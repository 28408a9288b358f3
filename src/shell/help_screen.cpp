#include "shell/help_screen.h"

#include "screen/console.h"

namespace {

// The texts of F3 and F4 are each other's: F3 opens the direct jump (where a
// jump through a given waypoint ends) and F4 the jump towards a target. They
// are kept in this order on purpose: the help screen is part of the screens
// users know and compare byte for byte, and each tool's own frame names it
// correctly.
constexpr const char* HelpRows[15] = {
    "         Cat's-Claw 2.2 Help Screen",
    "",
    " <F1> Select Planet ",
    " <F2> Calculate Double Jump from a given",
    "      location to a given target point.",
    " <F3> Calculate a hyperjump towards a target",
    "      (without necessarily reaching it).",
    " <F4> Calculate the destination point of a",
    "      jump for a given location and waypoint.",
    " <F5> Check for possible destination planets",
    "      and whether a given destination can be ",
    "      reached by direct jump",
    " <F6> Calculate all possible double jumps and ",
    "      print out those intermediate points",
    "      with additional target planets.",
};

}  // namespace

void ShowHelp() {
  ClearWindow();
  for (int row = 0; row < 14; ++row) WriteLn(HelpRows[row]);
  // No line end after the last row, so the window never scrolls.
  Write(HelpRows[14]);
  WaitForKey();
}
