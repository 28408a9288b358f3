// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "universe/planet_selection.h"
int16_t SelectPlanet() { return 0; }
void ShowPlanetEntry(int16_t) {}
