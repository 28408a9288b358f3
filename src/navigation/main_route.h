// The main route: up to three jumps placed backwards from the destination,
// written into the main screen and reported.
#pragma once

void PlotMainRoute();
void ReportMainRoute();
