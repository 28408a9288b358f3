#include "support/screen_text.h"

const char* const MainWindowRows[15] = {
    "                  Cat's-Claw 2.2a",
    "             a hyperjump calculator",
    "",
    "       Current Location: X=    0 Y=    0",
    "       Destination:      X=    0 Y=    0",
    "  Distance:         LY     Number of Jumps:",
    "    Distance to 1st Jump Point:       LY",
    "       Jump Point 1:   X=        Y=",
    "       Way Point 1 :   X=        Y=",
    "       Jump Point 2:   X=        Y=",
    "       Way Point 2 :   X=        Y=",
    "       Jump Point 3:   X=        Y=",
    "       Way Point 3 :   X=        Y=",
    "    Press ESC to exit or enter coordinates",
    "    F10 - Help Screen   F1 - select planet",
};

std::string PanelRow(std::string windowText) {
  windowText.resize(47, ' ');
  return "\xe2\x95\x91" + windowText + "\xe2\x95\x91";
}
