// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "universe/planet_table.h"
PlanetRecord PlanetTable[PlanetCount + 1];
std::string PlanetCoordinateFilePath;
std::string PlanetNameFilePath;
void LoadPlanetTable() {}
