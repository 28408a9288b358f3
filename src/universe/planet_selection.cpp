#include "universe/planet_selection.h"

#include <string_view>

#include "screen/console.h"
#include "screen/frames.h"
#include "navigation/navigation.h"
#include "universe/planet_table.h"

namespace {

// The id box: columns 32-34 of row 2; the cursor waits in its last cell.
constexpr int IdBoxColumn = 32;
constexpr int IdBoxRow = 2;
constexpr int CursorColumnInBox = 34;

std::string_view NameOf(int id) {
  return std::string_view(PlanetTable[id].Name, PlanetNameLength);
}

// One neighbour row (previous or next): the id and name, or blanks when
// there is no such planet.
void ShowNeighbour(int row, int id, bool exists) {
  if (exists) {
    MoveCursor(1, row);
    WriteInt(id, 3);
    MoveCursor(5, row);
    WriteText(NameOf(id), PlanetNameLength);
  } else {
    MoveCursor(1, row);
    Write("       ");
    MoveCursor(5, row);
    Write(std::string_view("                    ", PlanetNameLength));
  }
}

// Fills the location pair, or the destination and waypoint pair, with the
// planet and returns the coordinate the caller's field asked for.
int16_t ChoosePlanet(CourseState& course, int field, int id) {
  const PlanetRecord& planet = PlanetTable[id];
  const int16_t result = (field == 1 || field == 3) ? planet.X : planet.Y;
  if (field < 3) {
    course.LocationX = planet.X;
    course.LocationY = planet.Y;
  } else {
    course.DestinationX = planet.X;
    course.WaypointX = planet.X;
    course.DestinationY = planet.Y;
    course.WaypointY = planet.Y;
  }
  return result;
}

// The id the screen shows for an id: there is no planet 0, so 0 shows 1.
int ShownId(int id) { return id < 1 ? 1 : id; }

}  // namespace

void ShowPlanetEntry(int16_t id) {
  const int shown = ShownId(id);

  SetBackground(LightGrey);
  MoveCursor(IdBoxColumn, IdBoxRow);
  WriteInt(shown, 3);
  SetBackground(Blue);

  ShowNeighbour(3, shown - 1, shown > 1);

  SetBackground(LightGrey);
  MoveCursor(1, 4);
  WriteInt(shown, 3);
  Write("    ");
  MoveCursor(5, 4);
  WriteText(NameOf(shown), PlanetNameLength);
  SetBackground(Blue);

  ShowNeighbour(5, shown + 1, shown < PlanetCount);

  MoveCursor(31, 3);
  WriteInt(PlanetTable[shown].X, 4);
  MoveCursor(31, 4);
  WriteInt(PlanetTable[shown].Y, 4);

  MoveCursor(CursorColumnInBox, IdBoxRow);
}

int16_t SelectPlanet(CourseState& course, int field) {
  DrawWorkFrame();
  WriteLn("              Select Planet ID");
  MoveCursor(1, 2);
  Write("ID# Name       ");
  MoveCursor(28, 2);
  Write("ID: ");
  SetBackground(LightGrey);
  MoveCursor(IdBoxColumn, IdBoxRow);
  Write("   ");
  SetBackground(Blue);
  MoveCursor(28, 3);
  Write("X= ");
  MoveCursor(28, 4);
  Write("Y= ");
  MoveCursor(1, 7);
  Write("   <CR> use coordinates <ESC> to go back");

  int id = 0;
  // Whether any key has shown a planet yet. Enter takes the planet the
  // screen shows (planet 1 while the id is 0 after a lone 0, Up or PgUp);
  // before anything is shown there is no planet to take and Enter waits.
  bool planetShown = false;
  MoveCursor(CursorColumnInBox, IdBoxRow);

  for (;;) {
    const uint8_t code = GetKey();
    if (code >= '0' && code <= '9') {
      const int digit = code - '0';
      id = id * 10 + digit < PlanetCount + 1 ? id * 10 + digit : digit;
    } else if (code == KeyEsc) {
      return 0;
    } else if (code == KeyEnter || code == KeyTab) {
      if (planetShown) return ChoosePlanet(course, field, ShownId(id));
      continue;
    } else if (code == KeyExtended) {
      switch (GetKey()) {
        case ScanEnd: id = PlanetCount; break;
        case ScanHome: id = 1; break;
        case ScanPgDn: if (id < 491) id += 10; break;
        case ScanPgUp: if (id > 11) id -= 10; break;
        case ScanDown: if (id < PlanetCount) id += 1; break;
        case ScanUp: if (id > 1) id -= 1; break;
        default: continue;
      }
    } else {
      continue;
    }
    ShowPlanetEntry(static_cast<int16_t>(id));
    planetShown = true;
  }
}
