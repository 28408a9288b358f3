#include "search_fixture.h"

#include "support/reference/rules_as_written.h"

#include <cstdio>
#include <random>
#include "support/course.h"

namespace {

// Cuts as well as pads, since resize drops characters beyond PlanetNameLength.
std::string Padded(std::string name) {
  name.resize(PlanetNameLength, ' ');
  return name;
}

}  // namespace

void StartSearchTest(const std::string& keys) {
  StartConsole(keys);
  Course = {};
  Context = {};
  ReportFilePath.clear();
  for (int k = 1; k <= PlanetCount; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "Filler planet %03d", k);
    SetPlanet(k, FarAway, FarAway, name);
  }
  SetWindow(2, 2, 48, 16);
  SetTextColour(14);
  SetBackground(1);
  ClearWindow();
}

void SetPlanet(int id, int16_t x, int16_t y, const std::string& name) {
  PlanetRecord& p = PlanetTable[id];
  p.X = x;
  p.Y = y;
  const std::string padded = Padded(name);
  for (int i = 0; i < PlanetNameLength; ++i) p.Name[i] = padded[i];
}


std::string EnableReport() {
  const std::string path = MakeTempFolder() + "/Catsclaw.txt";
  WriteFile(path, "");
  ReportFilePath = path;
  Context.Report.Enabled = true;
  return path;
}


// Coordinates run from x0 to x0 + side - 1: 600 with side 800 gives 600 to 1399.
void FillRandomUniverse(uint32_t seed, int16_t x0, int16_t y0, int side) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> offset(0, side - 1);
  for (int k = 1; k <= PlanetCount; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "Planet %03d", k);
    // One draw after the other (Y first), so that every compiler makes the
    // same universe: the order of function arguments is not fixed.
    const int dy = offset(random);
    const int dx = offset(random);
    SetPlanet(k, static_cast<int16_t>(x0 + dx), static_cast<int16_t>(y0 + dy), name);
  }
}

std::vector<int> ReferenceReachablePlanets(int16_t x, int16_t y) {
  // The unused element 0 makes each index equal its planet id.
  std::vector<reference::Point> planets(1);
  for (int k = 1; k <= PlanetCount; ++k) planets.push_back({PlanetTable[k].X, PlanetTable[k].Y});
  std::vector<int> found;
  for (const reference::ReachablePlanet& p : reference::ReachablePlanets(x, y, planets))
    found.push_back(p.Id);
  return found;
}
