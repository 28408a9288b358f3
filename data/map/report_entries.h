// The entries of a report file, read back from the lines the program
// writes: main routes, direct jumps (F3), jumps towards targets (F4), double
// jumps with their mirror routes (F2), the reverse check's destination and
// reachable planets (F5), and the enhanced search's intermediate points
// with their targets (F6). Lines that are none of these are counted.
#pragma once
#include <string>
#include <vector>

struct MapPoint {
  int X = 0, Y = 0;
  bool operator==(const MapPoint&) const = default;
};

struct MainRouteEntry {
  MapPoint Location, Destination;
  struct Jump {
    MapPoint JumpPoint, Waypoint;
  };
  std::vector<Jump> Jumps;  // in flying order; the last one lands on Destination
};

struct DirectJumpEntry {  // F3
  MapPoint Location, Waypoint, Landing;
};

struct TowardsTargetEntry {  // F4
  MapPoint Location, Waypoint, Landing, Target;
};

struct DoubleJumpRoute {
  MapPoint FirstWaypoint, Intermediate, SecondWaypoint;
};

struct DoubleJumpEntry {  // F2
  MapPoint Location, Destination;
  DoubleJumpRoute Mirror;  // a): the same jumps in the other order
  DoubleJumpRoute Found;   // b)
};

struct ExactJumpEntry {  // F5: the destination reached by one exact jump
  MapPoint Location, Destination, Waypoint;
};

struct ReachablePlanetEntry {  // F5: a planet one exact jump reaches
  MapPoint Location;
  int PlanetId = 0;
  MapPoint Waypoint;
};

struct IntermediatePointEntry {  // F6: one intermediate point of a search
  MapPoint Location, Destination;
  MapPoint Approach, Point;
  struct Target {
    int PlanetId = 0;
    MapPoint Waypoint;
  };
  std::vector<Target> Targets;
};

struct ReportContents {
  std::vector<MainRouteEntry> MainRoutes;
  std::vector<DirectJumpEntry> DirectJumps;
  std::vector<TowardsTargetEntry> TowardsTargets;
  std::vector<DoubleJumpEntry> DoubleJumps;
  std::vector<ExactJumpEntry> ExactJumps;
  std::vector<ReachablePlanetEntry> ReachablePlanets;
  std::vector<IntermediatePointEntry> IntermediatePoints;
  int UnknownLines = 0;  // not empty and not part of an entry above
};

// The report's text as the file holds it (CR LF or LF line ends, a trailing
// end-of-text mark allowed).
ReportContents ReadReport(const std::string& text);
