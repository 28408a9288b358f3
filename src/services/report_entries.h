// The report's entries: one type for each kind the program appends, its
// writer (the bytes of the entry, exactly as the file holds them) and the
// reader of a whole report that gives them back. The program writes with
// these and the route map reads with them, so a writer and its reader
// cannot drift apart.
//
// A planet's name is read by its place, not by what it holds: it is the 20
// bytes the table stores, so any byte (a line end, an end-of-text mark)
// may stand in it. Entries name planets by id; the map finds them in the
// planet table by that id.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// A point of the grid, as the entries write it: "(x;y)".
struct MapPoint {
  int X = 0, Y = 0;
  bool operator==(const MapPoint&) const = default;
};

// The main route: up to three jumps placed so that the last lands on the
// destination.
struct MainRouteEntry {
  MapPoint Location, Destination;
  long double Distance = 0;  // location to destination, written with one decimal
  struct Jump {
    MapPoint JumpPoint, Waypoint;
    bool operator==(const Jump&) const = default;
  };
  std::vector<Jump> Jumps;  // in flying order; the last one lands on Destination
  bool operator==(const MainRouteEntry&) const = default;
};

struct DirectJumpEntry {  // F3: a jump with a given waypoint
  MapPoint Location, Waypoint, Landing;
  long double Distance = 0;  // location to landing
  bool operator==(const DirectJumpEntry&) const = default;
};

struct TowardsTargetEntry {  // F4: one table jump towards a target
  MapPoint Location, Waypoint, Landing, Target;
  long double Distance = 0;  // landing to target
  bool operator==(const TowardsTargetEntry&) const = default;
};

struct DoubleJumpRoute {
  MapPoint FirstWaypoint, Intermediate, SecondWaypoint;
  bool operator==(const DoubleJumpRoute&) const = default;
};

struct DoubleJumpEntry {  // F2
  MapPoint Location, Destination;
  long double Distance = 0;
  DoubleJumpRoute Mirror;  // a): the same jumps in the other order
  DoubleJumpRoute Found;   // b)
  bool operator==(const DoubleJumpEntry&) const = default;
};

struct ExactJumpEntry {  // F5: the destination reached by one exact jump
  MapPoint Location, Destination, Waypoint;
  bool operator==(const ExactJumpEntry&) const = default;
};

struct ReachablePlanetEntry {  // F5: a planet one exact jump reaches
  MapPoint Location;
  int PlanetId = 0;
  std::string Name;  // as the table stores it
  MapPoint Waypoint;
  bool operator==(const ReachablePlanetEntry&) const = default;
};

// F5's list of reachable planets, appended as one entry: each planet's way
// point runs on into the next planet's line, and only the last is ended.
struct ReachablePlanetsEntry {
  std::vector<ReachablePlanetEntry> Planets;
  bool operator==(const ReachablePlanetsEntry&) const = default;
};

struct SearchTarget {  // a planet one exact jump from an intermediate point
  int PlanetId = 0;
  std::string Name;  // as the table stores it
  MapPoint Waypoint;
  bool operator==(const SearchTarget&) const = default;
};

struct IntermediatePointEntry {  // F6: one intermediate point of a search
  MapPoint Location, Destination;  // the search's course
  MapPoint Approach, Point;        // the waypoint towards the point, and the point
  std::vector<SearchTarget> Targets;
  bool operator==(const IntermediatePointEntry&) const = default;
};

// F6: one search, every intermediate point it kept. A point without targets
// is written as its closing line alone, so its coordinates are not in the
// report: read back, it has none.
struct EnhancedSearchEntry {
  MapPoint Location, Destination;
  std::vector<IntermediatePointEntry> Points;  // Location and Destination as above
  bool operator==(const EnhancedSearchEntry&) const = default;
};

// The bytes of each entry as the report holds it, CR LF line ends included.
std::string EntryText(const MainRouteEntry& entry);
std::string EntryText(const DirectJumpEntry& entry);
std::string EntryText(const TowardsTargetEntry& entry);
std::string EntryText(const DoubleJumpEntry& entry);
std::string EntryText(const ExactJumpEntry& entry);
std::string EntryText(const ReachablePlanetsEntry& entry);
std::string EntryText(const EnhancedSearchEntry& entry);

struct ReportContents {
  std::vector<MainRouteEntry> MainRoutes;
  std::vector<DirectJumpEntry> DirectJumps;
  std::vector<TowardsTargetEntry> TowardsTargets;
  std::vector<DoubleJumpEntry> DoubleJumps;
  std::vector<ExactJumpEntry> ExactJumps;
  std::vector<ReachablePlanetEntry> ReachablePlanets;  // of every F5 list, in order
  std::vector<EnhancedSearchEntry> EnhancedSearches;
  // The points of every search that have targets (the ones a map can place).
  std::vector<IntermediatePointEntry> IntermediatePoints;
  int UnknownLines = 0;  // not empty and not part of an entry above
};

// Every entry of a report's text as the file holds it (CR LF or LF line
// ends, trailing end-of-text marks allowed). A line that starts no entry the
// program writes is counted and passed over.
ReportContents ReadReport(std::string_view text);
