// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "navigation/main_route.h"
void PlotMainRoute() {}
void ReportMainRoute() {}
