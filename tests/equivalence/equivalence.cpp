// The proof by exhaustion that the portable numbers give the program's
// answers: every number-dependent rule over its whole input domain, on the
// x87 path and on the portable path side by side where this machine has
// x87, and against the digests of x86-64 results stored in the repository
// where it has not.
//
// For each routine it compares what users see and what the program decides
// (screen values, counts, found or not, waypoints, landings, limits passed)
// and, below that, the stored intermediate values; it prints the count of
// differences of each kind, lists every intermediate one, and fails on any
// difference users could see or on a digest that does not match.
//
//   test_equivalence [--routine NAME]... [--digests FILE] [--write-digests FILE]
//                    [--without-x87]
// NAME is a routine's name with dashes for blanks (course-distance, ...,
// jump-table); without --routine every routine runs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/number_format.h"
#include "lib/jump_table.h"
#include "navigation/exact_waypoint_literal.h"  // the search's candidates
#include "numbers/portable_arithmetic.h"
#include "numbers/rules.h"

#if CATSCLAW_HAS_X87
#include "numbers/x87_arithmetic.h"
#endif

namespace {

using Portable = number_rules::Rules<PortableArithmetic>;
#if CATSCLAW_HAS_X87
using X87 = number_rules::Rules<X87Arithmetic>;
bool HasX87 = true;  // --without-x87 runs as a machine without it would
#else
constexpr bool HasX87 = false;
#endif

// FNV-1a over the bytes of each result, in domain order.
struct Digest {
  uint64_t Value = 1469598103934665603ULL;
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) Value = (Value ^ p[i]) * 1099511628211ULL;
  }
  void Int(long long v) { Bytes(&v, sizeof v); }
  void Real(::Real r) {
    const double d = r.AsDouble();
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Double(double d) { Real(::Real::FromStoredValue(d)); }
  void Text(const std::string& s) {
    Int(static_cast<long long>(s.size()));
    Bytes(s.data(), s.size());
  }
};

// What one element of a domain gave on one path: the part users see or the
// program decides, and the stored intermediate values below it, each both as
// a digest and as text for the list of differences.
struct Outcome {
  Digest User, Inner;
  std::string UserText, InnerText;
};

// Texts are only written on a second evaluation of an element that differs.
struct Sink {
  Outcome* Out;
  bool Texts = false;
  void User(const char* name, long long v) {
    Out->User.Int(v);
    if (Texts) Out->UserText += std::string(name) + "=" + std::to_string(v) + " ";
  }
  void UserText(const char* name, const std::string& v) {
    Out->User.Text(v);
    if (Texts) Out->UserText += std::string(name) + "='" + v + "' ";
  }
  void Inner(const char* name, ::Real r) {
    Out->Inner.Real(r);
    if (!Texts) return;
    char text[64];
    std::snprintf(text, sizeof text, "%s=%.17g ", name, r.AsDouble());
    Out->InnerText += text;
  }
  void InnerDouble(const char* name, double d) { Inner(name, ::Real::FromStoredValue(d)); }
};

// One routine: a domain of Rows x Columns elements and what one element
// gives on a path (0: portable, 1: x87).
struct Routine {
  std::string Name;
  std::string Domain;
  int Rows = 0, Columns = 0;
  std::function<void(int path, int row, int column, Sink& sink)> Evaluate;
  std::function<std::string(int row, int column)> Describe;
};

struct RoutineResult {
  Digest User[2], Inner[2];
  long long Elements = 0, UserDifferences = 0, InnerDifferences = 0;
  std::vector<std::string> UserList, InnerList;
};

int ThreadCount() {
  if (const char* env = std::getenv("CATSCLAW_EQUIVALENCE_THREADS")) {
    const int n = std::atoi(env);
    if (n > 0) return n;
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(hardware, 1u, 4u));
}

constexpr size_t ListLimit = 40;

RoutineResult Run(const Routine& routine) {
  struct RowResult {
    Digest User[2], Inner[2];
    long long UserDifferences = 0, InnerDifferences = 0;
    std::vector<std::string> UserList, InnerList;
  };
  std::vector<RowResult> rows(static_cast<size_t>(routine.Rows));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int row = next++; row < routine.Rows; row = next++) {
      RowResult& r = rows[static_cast<size_t>(row)];
      for (int column = 0; column < routine.Columns; ++column) {
        Outcome outcome[2];
        for (int path = 0; path < (HasX87 ? 2 : 1); ++path) {
          Sink sink{&outcome[path]};
          routine.Evaluate(path, row, column, sink);
          r.User[path].Int(static_cast<long long>(outcome[path].User.Value));
          r.Inner[path].Int(static_cast<long long>(outcome[path].Inner.Value));
        }
        if (!HasX87) continue;
        const bool userDiffers = outcome[0].User.Value != outcome[1].User.Value;
        const bool innerDiffers = outcome[0].Inner.Value != outcome[1].Inner.Value;
        if (!userDiffers && !innerDiffers) continue;
        for (int path = 0; path < 2; ++path) {
          outcome[path] = Outcome();
          Sink sink{&outcome[path], true};
          routine.Evaluate(path, row, column, sink);
        }
        const std::string line = routine.Describe(row, column) + "\n      x87:      " +
                                 outcome[1].UserText + outcome[1].InnerText +
                                 "\n      portable: " + outcome[0].UserText +
                                 outcome[0].InnerText;
        if (userDiffers) {
          ++r.UserDifferences;
          if (r.UserList.size() < ListLimit) r.UserList.push_back(line);
        } else {
          ++r.InnerDifferences;
          if (r.InnerList.size() < ListLimit) r.InnerList.push_back(line);
        }
      }
    }
  };
  if (ThreadCount() == 1) {
    work();  // in this thread: an emulator may not run threads
  } else {
    std::vector<std::thread> threads;
    for (int i = 0; i < ThreadCount(); ++i) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
  }

  RoutineResult result;
  result.Elements = static_cast<long long>(routine.Rows) * routine.Columns;
  for (const RowResult& r : rows) {
    for (int path = 0; path < 2; ++path) {
      result.User[path].Int(static_cast<long long>(r.User[path].Value));
      result.Inner[path].Int(static_cast<long long>(r.Inner[path].Value));
    }
    result.UserDifferences += r.UserDifferences;
    result.InnerDifferences += r.InnerDifferences;
    for (const std::string& s : r.UserList)
      if (result.UserList.size() < ListLimit) result.UserList.push_back(s);
    for (const std::string& s : r.InnerList)
      if (result.InnerList.size() < ListLimit) result.InnerList.push_back(s);
  }
  return result;
}

// The intermediate differences known and explained (docs/NUMBERS.md), per
// routine: four course distances whose exact value lies within about 1e-13
// of a midpoint between two stored reals. The side-by-side comparison must
// find exactly these, so a comparison that has stopped seeing differences,
// or a new difference nobody has explained, fails the test.
const std::map<std::string, std::vector<std::string>> KnownInnerDifferences = {
    {"course distance",
     {"offsets (1, 1535)", "offsets (2, 3070)", "offsets (3, 1536)", "offsets (6, 3072)"}},
};

bool SameAsKnownInnerDifferences(const Routine& routine, const RoutineResult& result) {
  const auto known = KnownInnerDifferences.find(routine.Name);
  const std::vector<std::string> expected =
      known == KnownInnerDifferences.end() ? std::vector<std::string>{} : known->second;
  std::vector<std::string> found;
  for (const std::string& line : result.InnerList) found.push_back(line.substr(0, line.find('\n')));
  std::sort(found.begin(), found.end());
  if (result.InnerDifferences == static_cast<long long>(expected.size()) && found == expected)
    return true;
  std::printf("  UNEXPECTED: the known intermediate differences are %zu:", expected.size());
  for (const std::string& e : expected) std::printf(" %s;", e.c_str());
  std::printf(" found %lld\n", result.InnerDifferences);
  return false;
}

// ---- The routines -------------------------------------------------------

// The offsets typed coordinates give: 0..3199 on each axis.
constexpr int MapSize = 3200;

// Runs `f` with the rules of the path (0: portable, 1: x87).
template <class F>
void WithRules(int path, F&& f) {
#if CATSCLAW_HAS_X87
  if (path == 1) {
    f(X87{});
    return;
  }
#endif
  (void)path;
  f(Portable{});
}

std::string Pair(const char* what, long long x, long long y) {
  return std::string(what) + " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A distance as users see it, and every decision taken on it: the jump
// count (over 3: out of range), the double jump's range 1..701, the
// enhanced search's range 5..731, the "waste of fuel" of 0.
template <class R>
void DistanceOutcome(Real d, Sink& sink) {
  sink.UserText("shown", FormatReal(d, 0, 1));
  sink.User("jumps", R::JumpCount(d));
  sink.User("limits", (d > 701) | (d < 1) << 1 | (d == 0) << 2 | (d > 731) << 3 | (d < 5) << 4);
}

Routine CourseDistanceRoutine() {
  Routine r;
  r.Name = "course distance";
  r.Domain = "every offset pair 0..3199 x 0..3199";
  r.Rows = r.Columns = MapSize;
  r.Evaluate = [](int path, int x, int y, Sink& sink) {
    WithRules(path, [&](auto rules) {
      using R = decltype(rules);
      const Real d = R::CourseDistance(x, y);
      DistanceOutcome<R>(d, sink);
      sink.Inner("distance", d);
    });
  };
  r.Describe = [](int x, int y) { return Pair("offsets", x, y); };
  return r;
}

const std::vector<JumpVectorRecord>& OurTable() {
  static const std::vector<JumpVectorRecord> table = BuildJumpTable();
  return table;
}

// The jump-vector lookup's choice for a stored slope: records from 2 on are
// compared in order until the slope is not below a record's ratio; then the
// record itself when the two are equal, else the one before (the vertical
// vector before record 2). The ratios of our table fall strictly, so the
// first such record is found by halving. -1: none found.
template <class R>
int ChosenRecord(Real slope) {
  const std::vector<JumpVectorRecord>& t = OurTable();
  size_t low = 1, high = t.size();  // first index in [low, high) not Below
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (R::CompareSlopeWithRatio(slope, t[mid].LandingOffsetY, t[mid].LandingOffsetX) ==
        SlopeOrder::Below)
      low = mid + 1;
    else
      high = mid;
  }
  if (low == t.size()) return -1;
  const SlopeOrder order =
      R::CompareSlopeWithRatio(slope, t[low].LandingOffsetY, t[low].LandingOffsetX);
  return static_cast<int>(order == SlopeOrder::Equal ? low : low - 1);  // 0: vertical
}

Routine VectorChoiceRoutine() {
  Routine r;
  r.Name = "slope and vector choice";
  r.Domain = "every course direction 0..3199 x 0..3199 with our table";
  r.Rows = r.Columns = MapSize;
  r.Evaluate = [](int path, int dx, int dy, Sink& sink) {
    WithRules(path, [&](auto rules) {
      using R = decltype(rules);
      const Real slope = R::StoredSlope(dy, dx);
      const int chosen = ChosenRecord<R>(slope);
      sink.User("record", chosen + 1);
      if (chosen > 0) {
        const JumpVectorRecord& v = OurTable()[static_cast<size_t>(chosen)];
        // The towards-target jump's landing and the distance that remains
        // (a course of the course-distance domain).
        sink.User("remainingX", std::abs(dx - v.LandingOffsetX));
        sink.User("remainingY", std::abs(dy - v.LandingOffsetY));
      }
      sink.Inner("slope", slope);
    });
  };
  r.Describe = [](int dx, int dy) { return Pair("course", dx, dy); };
  return r;
}

// Every candidate's landing lies below 384 on each axis.
constexpr int LandingLimit = 384;

Routine CandidateRoutine() {
  Routine r;
  r.Name = "candidate landings";
  r.Domain = "every candidate waypoint offset 1..140 x 1..140";
  r.Rows = r.Columns = CandidateLimit;
  r.Evaluate = [](int path, int row, int column, Sink& sink) {
    const int a = row + 1, b = column + 1;
    if (a * a + b * b < ShortestSquaredLength) return;
    WithRules(path, [&](auto rules) {
      using R = decltype(rules);
      const CandidateLanding l = R::LandingOfCandidate(a, b);
      const Real k = R::JumpFactorForOffset(a, b);
      sink.User("landingX", RoundToInteger(l.Lx));
      sink.User("landingY", RoundToInteger(l.Ly));
      sink.User("sure", R::RoundsWithoutDoubt(l.Lx) * 2 + R::RoundsWithoutDoubt(l.Ly));
      // The enhanced search's second route lands by unstored steps.
      sink.User("stepX", R::LandingStep(k, a));
      sink.User("stepY", R::LandingStep(k, b));
      sink.Inner("k", k);
      sink.Inner("Lx", l.Lx);
      sink.Inner("Ly", l.Ly);
    });
  };
  r.Describe = [](int row, int column) { return Pair("candidate", row + 1, column + 1); };
  return r;
}

// The exact-landing answer for every offset pair: the first candidate in the
// search's order that lands on it without doubt, from a table each path
// builds with its own rules.
template <class R>
const std::vector<uint16_t>& LandingTable() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> first(LandingLimit * LandingLimit, 0);
    for (int a = 1; a <= CandidateLimit; ++a) {
      for (int b = 1; b <= CandidateLimit; ++b) {
        if (a * a + b * b < ShortestSquaredLength) continue;
        const CandidateLanding l = R::LandingOfCandidate(a, b);
        if (!R::RoundsWithoutDoubt(l.Lx) || !R::RoundsWithoutDoubt(l.Ly)) continue;
        const long long x = RoundToInteger(l.Lx), y = RoundToInteger(l.Ly);
        if (x < 0 || y < 0 || x >= LandingLimit || y >= LandingLimit) std::abort();
        uint16_t& f = first[static_cast<size_t>(x * LandingLimit + y)];
        if (f == 0) f = static_cast<uint16_t>(a << 8 | b);
      }
    }
    return first;
  }();
  return table;
}

Routine ExactLandingRoutine() {
  Routine r;
  r.Name = "exact landing";
  r.Domain = "every landing offset pair 0..383 x 0..383";
  r.Rows = r.Columns = LandingLimit;
  r.Evaluate = [](int path, int x, int y, Sink& sink) {
    WithRules(path, [&](auto rules) {
      using R = decltype(rules);
      const uint16_t first = LandingTable<R>()[static_cast<size_t>(x * LandingLimit + y)];
      sink.User("found", first != 0);
      sink.User("waypointX", first >> 8);
      sink.User("waypointY", first & 0xFF);
    });
  };
  r.Describe = [](int x, int y) { return Pair("offsets", x, y); };
  return r;
}

// Starts of both parities at both ends of the map; the landing k x delta +
// start is exact on both paths (a 40-bit k times a small delta plus a 16-bit
// start), so only a tie's parity could make another start differ.
constexpr int DirectStarts[] = {0, 1, 2, 3, 1599, 1600, 3196, 3197, 3198, 3199};

Routine DirectJumpRoutine() {
  Routine r;
  r.Name = "direct jump";
  r.Domain = "every waypoint offset -170..170 x -150..150 (the limits and beyond), "
             "from starts of both parities";
  r.Rows = 341;
  r.Columns = 301;
  r.Evaluate = [](int path, int row, int column, Sink& sink) {
    const int dx = row - 170, dy = column - 150;
    WithRules(path, [&](auto rules) {
      using R = decltype(rules);
      const bool within = R::WithinDirectJumpLimits(dx, dy);
      sink.User("within", within);
      if (!within) return;
      const Real k = R::JumpFactorForOffset(dx, dy);
      long long landings = 0;
      Digest moved;
      for (int start : DirectStarts) {
        moved.Int(R::DirectLandingCoordinate(k, dx, start) - start);
        moved.Int(R::DirectLandingCoordinate(k, dy, start) - start);
        landings += 2;
      }
      sink.User("landings", landings);
      sink.User("landingDigest", static_cast<long long>(moved.Value));
      sink.User("firstX", R::DirectLandingCoordinate(k, dx, 0));
      sink.User("firstY", R::DirectLandingCoordinate(k, dy, 0));
      sink.Inner("k", k);
    });
  };
  r.Describe = [](int row, int column) { return Pair("waypoint offset", row - 170, column - 150); };
  return r;
}

// Every course up to 731 LY in every direction: the double jump's (1..701)
// and the enhanced search's (5..731) apex.
constexpr int LongestApexCourse = 731;

Routine ApexRoutine() {
  Routine r;
  r.Name = "double-jump apex";
  r.Domain = "every course -731..731 x -731..731 of 1 to 731 LY";
  r.Rows = r.Columns = 2 * LongestApexCourse + 1;
  r.Evaluate = [](int path, int row, int column, Sink& sink) {
    const int dx = row - LongestApexCourse, dy = column - LongestApexCourse;
    const int ox = std::abs(dx), oy = std::abs(dy);
    WithRules(path, [&](auto rules) {
      using R = decltype(rules);
      const Real d = R::CourseDistance(ox, oy);
      const bool computed = !(d > LongestApexCourse || d < 1);
      sink.User("computed", computed);
      if (!computed) return;
      const auto steps = R::DoubleJumpApexSteps(d, ox, oy, dx < 0 ? -1 : 1, dy < 0 ? -1 : 1);
      sink.User("apexX", steps.Apex.X);
      sink.User("apexY", steps.Apex.Y);
      sink.InnerDouble("height", steps.Height);
      sink.Inner("alpha", steps.Alpha);
      sink.Inner("beta", steps.Beta);
    });
  };
  r.Describe = [](int row, int column) {
    return Pair("course", row - LongestApexCourse, column - LongestApexCourse);
  };
  return r;
}

// ---- Digests ------------------------------------------------------------

using DigestMap = std::map<std::string, std::string>;  // "routine|path|kind" -> hex

std::string Hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

// "course distance" -> "course-distance": the name on the command line.
std::string Slug(const std::string& name) {
  std::string slug = name;
  std::replace(slug.begin(), slug.end(), ' ', '-');
  return slug;
}

std::string Key(const std::string& routine, const char* path, const char* kind) {
  return Slug(routine) + " " + path + " " + kind;
}

bool ReadDigests(const std::string& path, DigestMap& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t cut = line.rfind(' ');
    if (cut == std::string::npos) continue;
    out[line.substr(0, cut)] = line.substr(cut + 1);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string digestsPath, writePath;
  std::vector<std::string> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--routine" && i + 1 < argc) {
      chosen.push_back(argv[++i]);
    } else if (arg == "--digests" && i + 1 < argc) {
      digestsPath = argv[++i];
    } else if (arg == "--write-digests" && i + 1 < argc) {
      writePath = argv[++i];
#if CATSCLAW_HAS_X87
    } else if (arg == "--without-x87") {
      HasX87 = false;
#endif
    } else {
      std::fprintf(stderr,
                   "usage: %s [--routine NAME]... [--digests FILE] [--write-digests FILE] "
                   "[--without-x87]\n",
                   argv[0]);
      return 2;
    }
  }
  if (!writePath.empty() && !chosen.empty()) {
    std::fprintf(stderr, "The digests are written for every routine at once.\n");
    return 2;
  }
  if (!writePath.empty() && !HasX87) {
    std::fprintf(stderr, "The digests are made on the x87 path, which this machine lacks.\n");
    return 2;
  }
  DigestMap stored;
  if (!digestsPath.empty() && !ReadDigests(digestsPath, stored)) {
    std::fprintf(stderr, "Cannot read the digests %s\n", digestsPath.c_str());
    return 2;
  }

  const std::vector<Routine> all = {CourseDistanceRoutine(), VectorChoiceRoutine(),
                                    CandidateRoutine(),      ExactLandingRoutine(),
                                    DirectJumpRoutine(),     ApexRoutine()};
  const std::string tableName = "jump-table";
  auto wanted = [&](const std::string& name) {
    return chosen.empty() || std::find(chosen.begin(), chosen.end(), name) != chosen.end();
  };
  for (const std::string& name : chosen) {
    const bool known = name == tableName ||
                       std::any_of(all.begin(), all.end(),
                                   [&](const Routine& r) { return Slug(r.Name) == name; });
    if (!known) {
      std::fprintf(stderr, "No routine named %s\n", name.c_str());
      return 2;
    }
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each routine's lines as it ends
  std::printf("Equivalence of the number model's paths: %s, %d threads\n",
              HasX87 ? "x87 and portable side by side"
                     : "portable against the x86-64 digests (no x87 here)",
              ThreadCount());
  bool failed = false;
  DigestMap computed;
  for (const Routine& routine : all) {
    if (!wanted(Slug(routine.Name))) continue;
    const auto begin = std::chrono::steady_clock::now();
    const RoutineResult result = Run(routine);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
    std::printf("\n%s: %s (%lld elements, %.1f s)\n", routine.Name.c_str(),
                routine.Domain.c_str(), result.Elements, seconds.count());
    computed[Key(routine.Name, "x87", "user")] = Hex(result.User[1].Value);
    computed[Key(routine.Name, "x87", "inner")] = Hex(result.Inner[1].Value);
    computed[Key(routine.Name, "portable", "user")] = Hex(result.User[0].Value);
    computed[Key(routine.Name, "portable", "inner")] = Hex(result.Inner[0].Value);
    if (HasX87) {
      std::printf("  %lld differences users see, %lld in stored intermediate values only\n",
                  result.UserDifferences, result.InnerDifferences);
      for (const std::string& s : result.UserList) std::printf("  SEEN  %s\n", s.c_str());
      for (const std::string& s : result.InnerList) std::printf("  inner %s\n", s.c_str());
      if (result.UserDifferences != 0) failed = true;
      if (!SameAsKnownInnerDifferences(routine, result)) failed = true;
    }
    // Against the stored x86-64 digests: the portable path's results users
    // see must be the x87 path's, and its intermediate values what the
    // portable path gave on x86-64.
    if (!stored.empty()) {
      const struct {
        std::string mine, theirs;
        const char* what;
      } checks[] = {
          {Key(routine.Name, "portable", "user"), Key(routine.Name, "x87", "user"),
           "portable results users see against the x86-64 x87 path"},
          {Key(routine.Name, "portable", "inner"), Key(routine.Name, "portable", "inner"),
           "portable intermediate values against the x86-64 portable path"},
          {Key(routine.Name, "x87", "user"), Key(routine.Name, "x87", "user"),
           "x87 results users see against the stored ones"},
          {Key(routine.Name, "x87", "inner"), Key(routine.Name, "x87", "inner"),
           "x87 intermediate values against the stored ones"},
      };
      for (const auto& c : checks) {
        if (!HasX87 && c.mine.find(" x87 ") != std::string::npos)
          continue;  // nothing of the x87 path is computed here
        const auto s = stored.find(c.theirs);
        const bool same = s != stored.end() && s->second == computed[c.mine];
        std::printf("  digest, %s: %s\n", c.what, same ? "same" : "DIFFERENT");
        if (!same) failed = true;
      }
    }
  }

  // Our table as this build's data tool makes it.
  if (wanted(tableName)) {
    const std::string bytes = EncodeJumpTable(OurTable());
    Digest d;
    d.Bytes(bytes.data(), bytes.size());
    const std::string key = "jump-table this-build file";
    computed[key] = Hex(d.Value);
    std::printf("\njump table: %zu records, digest %s\n", OurTable().size(),
                computed[key].c_str());
    if (!stored.empty()) {
      const auto s = stored.find(key);
      const bool same = s != stored.end() && s->second == computed[key];
      std::printf("  digest, the table against the stored one: %s\n", same ? "same" : "DIFFERENT");
      if (!same) failed = true;
    }
  }

  if (!writePath.empty()) {
    std::ofstream out(writePath);
    out << "# Digests of the equivalence test's results on x86-64 (both paths).\n"
           "# Made by: test_equivalence --write-digests tests/equivalence/digests.txt\n";
    for (const auto& [key, value] : computed) out << key << " " << value << "\n";
    std::printf("\nDigests written to %s\n", writePath.c_str());
  }
  if (!stored.empty() && failed && HasX87)
    std::printf("\nIf a change of the rules is meant, make the digests anew: "
                "test_equivalence --write-digests tests/equivalence/digests.txt\n");
  std::printf("\n%s\n", failed ? "FAILED" : "Equivalent: no difference users can see.");
  return failed ? 1 : 0;
}
