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
//                    [--without-x87] [--part FILE]...
//   test_equivalence --routine NAME --band K/N --part FILE [--without-x87]
// NAME is a routine's name with dashes for blanks (course-distance, ...,
// jump-table); without --routine every routine runs. With --band the run
// computes only the K-th of N bands of the routine's rows and writes their
// results to the part FILE; a run given the parts of every band (--part,
// once for each) takes its rows from them instead of computing them.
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
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "screen/number_format.h"
#include "lib/jump_table.h"
#include "navigation/jump_vector_scan.h"  // the program's record scan
#include "navigation/landing_table.h"     // the program's landing table
#include "numbers/portable_arithmetic.h"
#include "numbers/rules.h"

#if CATSCLAW_HAS_X87
#include "numbers/x87_arithmetic.h"
#endif

namespace {

// The portable path as the test runs it. Where the test runs on one thread
// (the emulated legs, where the portable path's atan, cos and sin are most
// of its time), each distinct input of these is computed once, by the
// path's own functions (GNU MPFR or binary128), and its result taken again
// wherever the input recurs: the double-jump apex gives most inputs several
// times (the four quadrants of a course share its angles). Every element
// still gets the path's own result and goes into the digest as before. On
// several threads each would keep its own results and gain nothing.
struct PortableOnce : PortableArithmetic {
  static inline bool Enabled = false;  // set by main: one thread

  static E Atan(const E& x) { return Once<0>(x, PortableArithmetic::Atan); }
  static E Cos(const E& x) { return Once<1>(x, PortableArithmetic::Cos); }
  static E Sin(const E& x) { return Once<2>(x, PortableArithmetic::Sin); }

 private:
  struct Key {
    uint64_t Significand;
    int Exponent;
    E::Kind Kind;
    bool Negative;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      const uint64_t mixed = (k.Significand ^ static_cast<uint64_t>(static_cast<uint32_t>(k.Exponent)) << 32 ^
                              static_cast<uint64_t>(k.Kind) << 8 ^ k.Negative) *
                             0x9e3779b97f4a7c15ULL;
      return static_cast<size_t>(mixed ^ mixed >> 29);
    }
  };
  // A bound on what one thread keeps (about 300 MB): past it, it starts anew.
  static constexpr size_t MostKept = size_t{1} << 22;

  template <int Function>
  static E Once(const E& x, E (*compute)(const E&)) {
    if (!Enabled) return compute(x);
    thread_local std::unordered_map<Key, E, KeyHash> known;
    const Key key{x.Significand(), x.Exponent(), x.GetKind(), x.Negative()};
    if (const auto found = known.find(key); found != known.end()) return found->second;
    if (known.size() >= MostKept) known.clear();
    const E result = compute(x);
    known.emplace(key, result);
    return result;
  }
};
using Portable = number_rules::Rules<PortableOnce>;
#if CATSCLAW_HAS_X87
using X87 = number_rules::Rules<X87Arithmetic>;
bool HasX87 = true;  // --without-x87 runs as a machine without it would
#else
constexpr bool HasX87 = false;
#endif

// A digest of each result, in domain order: texts and files byte by byte
// (FNV-1a), numbers as 64-bit values, so that it does not depend on this
// machine's byte order. Each step is a bijection of the digest for a given
// input, so a changed result changes the digest from there on.
struct Digest {
  uint64_t Value = 1469598103934665603ULL;
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) Value = (Value ^ p[i]) * 1099511628211ULL;
  }
  void Word(uint64_t v) {
    const uint64_t mixed = (Value ^ v) * 0x9e3779b97f4a7c15ULL;
    Value = mixed << 29 | mixed >> 35;
  }
  void Int(long long v) { Word(static_cast<uint64_t>(v)); }
  void Real(::Real r) {
    const double d = r.AsDouble();
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Word(bits);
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
  bool Compared = false;  // the element gave a result (some are outside the rule)
};

// Texts are only written on a second evaluation of an element that differs.
struct Sink {
  Outcome* Out;
  bool Texts = false;
  void User(const char* name, long long v) {
    Out->Compared = true;
    Out->User.Int(v);
    if (Texts) Out->UserText += std::string(name) + "=" + std::to_string(v) + " ";
  }
  void UserText(const char* name, const std::string& v) {
    Out->Compared = true;
    Out->User.Text(v);
    if (Texts) Out->UserText += std::string(name) + "='" + v + "' ";
  }
  void Inner(const char* name, ::Real r) {
    Out->Compared = true;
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
  // What must hold for the method to prove anything; empty when it holds,
  // otherwise why not.
  std::function<std::string()> Premise;
};

struct RoutineResult {
  Digest User[2], Inner[2];
  long long Elements = 0, Compared = 0, UserDifferences = 0, InnerDifferences = 0;
  std::vector<std::string> UserList, InnerList;
  std::vector<std::string> InnerKeys;  // every element that differs only below, sorted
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

// What one row of a routine's domain gave: the digests of its elements on
// each path (in column order) and its differences.
struct RowResult {
  Digest User[2], Inner[2];
  long long Compared = 0, UserDifferences = 0, InnerDifferences = 0;
  std::vector<std::string> UserList, InnerList, InnerKeys;
};

// The rows first..last-1 of a routine, side by side on the threads.
std::vector<RowResult> RunRows(const Routine& routine, int first, int last) {
  std::vector<RowResult> rows(static_cast<size_t>(last - first));
  std::atomic<int> next{first};
  auto work = [&] {
    for (int row = next++; row < last; row = next++) {
      RowResult& r = rows[static_cast<size_t>(row - first)];
      for (int column = 0; column < routine.Columns; ++column) {
        Outcome outcome[2];
        for (int path = 0; path < (HasX87 ? 2 : 1); ++path) {
          Sink sink{&outcome[path]};
          routine.Evaluate(path, row, column, sink);
          r.User[path].Int(static_cast<long long>(outcome[path].User.Value));
          r.Inner[path].Int(static_cast<long long>(outcome[path].Inner.Value));
        }
        if (outcome[0].Compared) ++r.Compared;
        if (!HasX87) continue;
        bool userDiffers = outcome[0].User.Value != outcome[1].User.Value;
        const bool innerDiffers = outcome[0].Inner.Value != outcome[1].Inner.Value;
        if (!userDiffers && !innerDiffers) continue;
        // Again with texts; a routine may show users more here (what
        // follows from the stored values alone where they are equal).
        for (int path = 0; path < 2; ++path) {
          outcome[path] = Outcome();
          Sink sink{&outcome[path], true};
          routine.Evaluate(path, row, column, sink);
        }
        if (outcome[0].User.Value != outcome[1].User.Value) userDiffers = true;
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
          r.InnerKeys.push_back(routine.Describe(row, column));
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
  return rows;
}

// The routine's result from every row of its domain, in row order.
RoutineResult Combine(const Routine& routine, const std::vector<RowResult>& rows) {
  RoutineResult result;
  result.Elements = static_cast<long long>(routine.Rows) * routine.Columns;
  for (const RowResult& r : rows) {
    for (int path = 0; path < 2; ++path) {
      result.User[path].Int(static_cast<long long>(r.User[path].Value));
      result.Inner[path].Int(static_cast<long long>(r.Inner[path].Value));
    }
    result.Compared += r.Compared;
    result.UserDifferences += r.UserDifferences;
    result.InnerDifferences += r.InnerDifferences;
    for (const std::string& s : r.UserList)
      if (result.UserList.size() < ListLimit) result.UserList.push_back(s);
    for (const std::string& s : r.InnerList)
      if (result.InnerList.size() < ListLimit) result.InnerList.push_back(s);
    result.InnerKeys.insert(result.InnerKeys.end(), r.InnerKeys.begin(), r.InnerKeys.end());
  }
  std::sort(result.InnerKeys.begin(), result.InnerKeys.end());
  return result;
}

// ---- Bands ----------------------------------------------------------------

std::string Slug(const std::string& name);
// A long routine runs in bands of rows, each in a process of its own (so
// that ctest spreads them over the cores): a band writes its rows' results
// to a part file, and the run that reads every part combines them into the
// routine's result, the same as one process computing every row gives.

// Band `band` of `bands` (1-based): its rows first..last-1.
void BandRows(const Routine& routine, int band, int bands, int& first, int& last) {
  first = static_cast<int>(static_cast<long long>(routine.Rows) * (band - 1) / bands);
  last = static_cast<int>(static_cast<long long>(routine.Rows) * band / bands);
}

constexpr char PartMagic[] = "catsclaw-equivalence-part";

// A list entry on one line: backslashes and line ends escaped.
std::string Escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

std::string Unescaped(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      out += s[i + 1] == 'n' ? '\n' : s[i + 1];
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Writes the rows of a band (a file beside `path`, renamed once complete,
// so that a band that fails leaves no part).
bool WritePart(const std::string& path, const Routine& routine, int first,
               const std::vector<RowResult>& rows) {
  std::remove(path.c_str());
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial);
    out << PartMagic << " " << Slug(routine.Name) << " " << (HasX87 ? "x87" : "without-x87")
        << " rows " << first << " " << first + static_cast<int>(rows.size()) << "\n";
    for (size_t i = 0; i < rows.size(); ++i) {
      const RowResult& r = rows[i];
      out << "row " << first + static_cast<int>(i);
      for (int path = 0; path < 2; ++path) out << " " << r.User[path].Value << " " << r.Inner[path].Value;
      out << " " << r.Compared << " " << r.UserDifferences << " " << r.InnerDifferences << "\n";
      for (const std::string& e : r.UserList) out << "user " << Escaped(e) << "\n";
      for (const std::string& e : r.InnerList) out << "inner " << Escaped(e) << "\n";
      for (const std::string& e : r.InnerKeys) out << "key " << Escaped(e) << "\n";
    }
    out << "end\n";
    if (!out) return false;
  }
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

// Reads a part into `rows` (every row of the routine, each read once);
// false, with why in `error`, for a part of another routine or run, an
// incomplete one or one whose rows another part already gave.
bool ReadPart(const std::string& path, const Routine& routine, std::vector<RowResult>& rows,
              std::vector<bool>& read, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the part " + path;
    return false;
  }
  std::string line, magic, slug, paths, word;
  int first = 0, last = 0;
  std::getline(in, line);
  std::istringstream head(line);
  head >> magic >> slug >> paths >> word >> first >> last;
  if (magic != PartMagic || slug != Slug(routine.Name) || word != "rows" ||
      paths != (HasX87 ? "x87" : "without-x87") || first < 0 || last > routine.Rows ||
      first >= last) {
    error = path + " is no part of this run of " + Slug(routine.Name) + ": " + line;
    return false;
  }
  RowResult* current = nullptr;
  int expected = first;
  bool ended = false;
  while (std::getline(in, line)) {
    const size_t cut = line.find(' ');
    const std::string kind = line.substr(0, cut);
    const std::string rest = cut == std::string::npos ? "" : line.substr(cut + 1);
    if (kind == "end") {
      ended = true;
      break;
    }
    if (kind == "row") {
      std::istringstream fields(rest);
      int row = -1;
      RowResult r;
      fields >> row >> r.User[0].Value >> r.Inner[0].Value >> r.User[1].Value >> r.Inner[1].Value >>
          r.Compared >> r.UserDifferences >> r.InnerDifferences;
      if (!fields || row != expected || read[static_cast<size_t>(row)]) {
        error = path + ": row " + std::to_string(row) + " out of order or given twice";
        return false;
      }
      read[static_cast<size_t>(row)] = true;
      rows[static_cast<size_t>(row)] = std::move(r);
      current = &rows[static_cast<size_t>(row)];
      ++expected;
    } else if (current && kind == "user") {
      current->UserList.push_back(Unescaped(rest));
    } else if (current && kind == "inner") {
      current->InnerList.push_back(Unescaped(rest));
    } else if (current && kind == "key") {
      current->InnerKeys.push_back(Unescaped(rest));
    } else {
      error = path + ": unknown line " + line;
      return false;
    }
  }
  if (!ended || expected != last) {
    error = path + " is incomplete";
    return false;
  }
  return true;
}

// The intermediate differences known and explained (docs/NUMBERS.md): the
// digest file lists each as "differs ROUTINE ELEMENT", all of them course
// distances whose exact value lies within about 1e-13 of a midpoint between
// two stored reals. The side-by-side comparison must find exactly these, so
// a comparison that has stopped seeing differences, or a new difference
// nobody has explained, fails the test.
using KnownDifferences = std::map<std::string, std::vector<std::string>>;  // slug -> elements

bool SameAsKnownInnerDifferences(const std::vector<std::string>& expected,
                                 const RoutineResult& result) {
  if (result.InnerKeys == expected) return true;
  std::vector<std::string> missing, unknown;
  std::set_difference(expected.begin(), expected.end(), result.InnerKeys.begin(),
                      result.InnerKeys.end(), std::back_inserter(missing));
  std::set_difference(result.InnerKeys.begin(), result.InnerKeys.end(), expected.begin(),
                      expected.end(), std::back_inserter(unknown));
  std::printf("  UNEXPECTED: %zu intermediate differences are known, %lld found;"
              " %zu known not found, %zu found not known\n",
              expected.size(), result.InnerDifferences, missing.size(), unknown.size());
  for (size_t i = 0; i < missing.size() && i < ListLimit; ++i)
    std::printf("    known, not found: %s\n", missing[i].c_str());
  for (size_t i = 0; i < unknown.size() && i < ListLimit; ++i)
    std::printf("    found, not known: %s\n", unknown[i].c_str());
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

// Our table as the program's scan reads records, in file order.
struct OurTableRecords {
  size_t Taken = 0;
  bool AtEnd() const { return Taken == OurTable().size(); }
  JumpVectorRecord Next() { return OurTable()[Taken++]; }
};

// What the lookup leaves for a slope: whether it found a record, and which.
struct Choice {
  bool Found = false;
  JumpVectorRecord Vector;
  bool operator==(const Choice& o) const {
    return Found == o.Found && Vector.WaypointOffsetX == o.Vector.WaypointOffsetX &&
           Vector.WaypointOffsetY == o.Vector.WaypointOffsetY &&
           Vector.LandingOffsetX == o.Vector.LandingOffsetX &&
           Vector.LandingOffsetY == o.Vector.LandingOffsetY;
  }
};

// The program's own scan (navigation/jump_vector_scan.h) of our table.
template <class R>
Choice ScanOurTable(Real slope) {
  OurTableRecords records;
  Choice c;
  c.Found = ScanJumpVectors<R>(slope, records, c.Vector);
  return c;
}

// Whether a's landing is no steeper than b's (a vertical landing is the
// steepest), in whole numbers.
bool NoSteeper(const JumpVectorRecord& a, const JumpVectorRecord& b) {
  return static_cast<long long>(a.LandingOffsetY) * b.LandingOffsetX <=
         static_cast<long long>(b.LandingOffsetY) * a.LandingOffsetX;
}

// The scan's answer for every stored slope, from the scan itself run at the
// slopes where it can change. Its answer depends on the slope only through
// the comparisons with the records' ratios, which fall strictly in our table,
// so it can only turn steeper as the slope rises (checked below over every
// point it is run at). The scan runs at the stored slopes next to every
// record's ratio (two stored steps to either side) and at both ends; a slope
// between two such points whose answers agree has that answer too, and one
// between two that disagree is scanned itself.
template <class R>
class ChoiceSteps {
 public:
  ChoiceSteps() {
    std::vector<double> slopes = {0.0, R::StoredSlope(1, 0).AsDouble()};
    for (size_t k = 1; k < OurTable().size(); ++k) {
      const JumpVectorRecord& v = OurTable()[k];
      if (v.LandingOffsetX == 0) continue;
      const double ratio =
          Real(static_cast<long double>(v.LandingOffsetY) / v.LandingOffsetX).AsDouble();
      if (ratio <= 0) continue;
      const double step = std::ldexp(1.0, std::ilogb(ratio) - 39);  // one stored step
      for (int i = -2; i <= 2; ++i) slopes.push_back(ratio + i * step);
    }
    std::sort(slopes.begin(), slopes.end());
    slopes.erase(std::unique(slopes.begin(), slopes.end()), slopes.end());
    for (double slope : slopes)
      Points.push_back({slope, ScanOurTable<R>(Real::FromStoredValue(slope))});
    for (size_t i = 1; i < Points.size(); ++i) {
      const Choice &low = Points[i - 1].second, &high = Points[i].second;
      if (low.Found && high.Found && !NoSteeper(low.Vector, high.Vector)) Monotone = false;
    }
  }
  Choice At(Real slope) const {
    const double s = slope.AsDouble();
    const auto above = std::lower_bound(
        Points.begin(), Points.end(), s,
        [](const std::pair<double, Choice>& p, double v) { return p.first < v; });
    if (above != Points.end() && above->first == s) return above->second;
    if (above != Points.begin() && above != Points.end() &&
        (above - 1)->second == above->second)
      return above->second;
    return ScanOurTable<R>(slope);
  }
  bool Monotone = true;

 private:
  std::vector<std::pair<double, Choice>> Points;
};

template <class R>
const ChoiceSteps<R>& ChoicesOf() {
  static const ChoiceSteps<R> steps;
  return steps;
}

// The premise of ChoiceSteps on every path this machine has.
std::string ChoicesTurnSteeper() {
  bool monotone = ChoicesOf<Portable>().Monotone;
#if CATSCLAW_HAS_X87
  monotone = monotone && ChoicesOf<X87>().Monotone;
#endif
  return monotone ? std::string()
                  : std::string("the scan's answer does not turn steeper as the slope rises");
}

// Every offset magnitude 16-bit coordinates give: 0..32768 on each axis.
constexpr int OffsetLimit = 32768;

// The rest of that square, outside the map's: the course distance and the
// jump towards target's vector choice. There the distance exceeds 3199 LY:
// every range decision is "too far", and what users see is the distance at
// one decimal, the jump count, and the towards-target jump. The count is
// compared for every pair; the shown distance is FormatReal of the stored
// distance alone, so it is the same wherever the stored values are, and it
// is compared wherever they differ (the second, listing pass of those
// elements).
Routine CourseDistanceBeyondTheMapRoutine() {
  Routine r;
  r.Name = "course distance beyond the map";
  r.Domain = "every offset pair 0..32768 x 0..32768 outside 0..3199 x 0..3199, "
             "with the slope and vector choice";
  r.Rows = r.Columns = OffsetLimit + 1;
  r.Evaluate = [](int path, int x, int y, Sink& sink) {
    if (x < MapSize && y < MapSize) return;  // the course distance routine's
    WithRules(path, [&](auto rules) {
      using R = decltype(rules);
      const Real d = R::CourseDistance(x, y);
      sink.User("jumps", R::JumpCount(d));
      sink.User("limits", (d > 701) | (d < 1) << 1 | (d == 0) << 2 | (d > 731) << 3 | (d < 5) << 4);
      if (sink.Texts) sink.UserText("shown", FormatReal(d, 0, 1));
      sink.Inner("distance", d);
      const Real slope = R::StoredSlope(y, x);
      const Choice c = ChoicesOf<R>().At(slope);
      sink.User("found", c.Found);
      if (c.Found) {
        sink.User("waypointX", c.Vector.WaypointOffsetX);
        sink.User("waypointY", c.Vector.WaypointOffsetY);
        sink.User("landingX", c.Vector.LandingOffsetX);
        sink.User("landingY", c.Vector.LandingOffsetY);
      }
      sink.Inner("slope", slope);
    });
  };
  r.Describe = [](int x, int y) { return Pair("offsets", x, y); };
  r.Premise = ChoicesTurnSteeper;
  return r;
}

Routine VectorChoiceRoutine() {
  Routine r;
  r.Name = "slope and vector choice";
  r.Domain = "every course direction 0..3199 x 0..3199 with our table, by the program's scan";
  r.Rows = r.Columns = MapSize;
  r.Evaluate = [](int path, int dx, int dy, Sink& sink) {
    WithRules(path, [&](auto rules) {
      using R = decltype(rules);
      const Real slope = R::StoredSlope(dy, dx);
      const Choice c = ChoicesOf<R>().At(slope);
      sink.User("found", c.Found);
      if (c.Found) {
        const JumpVectorRecord& v = c.Vector;
        sink.User("waypointX", v.WaypointOffsetX);
        sink.User("waypointY", v.WaypointOffsetY);
        // The towards-target jump's landing and the distance that remains
        // (a course of the course-distance domain).
        sink.User("remainingX", std::abs(dx - v.LandingOffsetX));
        sink.User("remainingY", std::abs(dy - v.LandingOffsetY));
      }
      sink.Inner("slope", slope);
    });
  };
  r.Describe = [](int dx, int dy) { return Pair("course", dx, dy); };
  r.Premise = ChoicesTurnSteeper;
  return r;
}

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

// The exact-landing answer for every offset pair: the program's own landing
// table (navigation/landing_table.h) made with each path's rules.
template <class R>
const LandingTable& LandingTableOf() {
  static const std::unique_ptr<LandingTable> table = [] {
    auto t = std::make_unique<LandingTable>();
    ComputeLandingTableWith<R>(*t);
    return t;
  }();
  return *table;
}

Routine ExactLandingRoutine() {
  Routine r;
  r.Name = "exact landing";
  r.Domain = "every landing offset pair 0..383 x 0..383";
  r.Rows = r.Columns = LandingLimit;
  r.Evaluate = [](int path, int x, int y, Sink& sink) {
    WithRules(path, [&](auto rules) {
      using R = decltype(rules);
      const LandingTable& table = LandingTableOf<R>();
      const uint16_t first = table.FirstCandidate[x][y];
      sink.User("complete", table.Complete);
      sink.User("found", first != 0);
      sink.User("waypointX", first >> 8);
      sink.User("waypointY", first & 0xFF);
    });
  };
  r.Describe = [](int x, int y) { return Pair("offsets", x, y); };
  return r;
}

// Starts of both parities at both ends of the map and of the 16-bit range.
// The landing k x delta + start is exact on both paths (a 40-bit k times a
// delta of at most 8 bits, plus a 16-bit start, within 64 bits), so it is
// the same exact value on both, and only a tie's parity could make another
// start land differently.
constexpr int DirectStarts[] = {-32768, -32767, 0,    1,    2,    3,     1599,
                                1600,   3196,   3197, 3198, 3199, 32766, 32767};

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

constexpr char DiffersWord[] = "differs ";

bool ReadDigests(const std::string& path, DigestMap& out, KnownDifferences& known) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind(DiffersWord, 0) == 0) {
      const std::string rest = line.substr(sizeof DiffersWord - 1);
      const size_t cut = rest.find(' ');
      if (cut != std::string::npos) known[rest.substr(0, cut)].push_back(rest.substr(cut + 1));
      continue;
    }
    const size_t cut = line.rfind(' ');
    if (cut == std::string::npos) continue;
    out[line.substr(0, cut)] = line.substr(cut + 1);
  }
  return !out.empty();  // a file without a digest proves nothing
}

}  // namespace

int main(int argc, char** argv) {
  std::string digestsPath, writePath;
  std::vector<std::string> chosen, parts;
  int band = 0, bands = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--routine" && i + 1 < argc) {
      chosen.push_back(argv[++i]);
    } else if (arg == "--digests" && i + 1 < argc) {
      digestsPath = argv[++i];
    } else if (arg == "--write-digests" && i + 1 < argc) {
      writePath = argv[++i];
    } else if (arg == "--part" && i + 1 < argc) {
      parts.push_back(argv[++i]);
    } else if (arg == "--band" && i + 1 < argc &&
               std::sscanf(argv[i + 1], "%d/%d", &band, &bands) == 2 && bands > 0 &&
               band >= 1 && band <= bands) {
      ++i;
#if CATSCLAW_HAS_X87
    } else if (arg == "--without-x87") {
      HasX87 = false;
#endif
    } else {
      std::fprintf(stderr,
                   "usage: %s [--routine NAME]... [--digests FILE] [--write-digests FILE] "
                   "[--without-x87] [--part FILE]...\n"
                   "       %s --routine NAME --band K/N --part FILE [--without-x87]\n",
                   argv[0], argv[0]);
      return 2;
    }
  }
  if (!writePath.empty() && !chosen.empty()) {
    std::fprintf(stderr, "The digests are written for every routine at once.\n");
    return 2;
  }
  if ((band != 0 || !parts.empty()) && (chosen.size() != 1 || !writePath.empty())) {
    std::fprintf(stderr, "Bands and parts are of one routine (--routine NAME).\n");
    return 2;
  }
  if (band != 0 && parts.size() != 1) {
    std::fprintf(stderr, "A band writes one part: give --part FILE once.\n");
    return 2;
  }
  if (!writePath.empty() && !HasX87) {
    std::fprintf(stderr, "The digests are made on the x87 path, which this machine lacks.\n");
    return 2;
  }
  DigestMap stored;
  KnownDifferences known;
  if (!digestsPath.empty() && !ReadDigests(digestsPath, stored, known)) {
    std::fprintf(stderr, "Cannot read the digests %s, or it holds none\n", digestsPath.c_str());
    return 2;
  }
  if (!HasX87 && digestsPath.empty() && band == 0) {
    std::fprintf(stderr, "Without the x87 path the digests are the proof: give --digests FILE.\n");
    return 2;
  }

  const std::vector<Routine> all = {CourseDistanceRoutine(), CourseDistanceBeyondTheMapRoutine(),
                                    VectorChoiceRoutine(),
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
  for (auto& entry : known) std::sort(entry.second.begin(), entry.second.end());
  PortableOnce::Enabled = ThreadCount() == 1;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each routine's lines as it ends
  std::printf("Equivalence of the number model's paths: %s, %d threads\n",
              HasX87 ? "x87 and portable side by side"
                     : "portable against the x86-64 digests (no x87 here)",
              ThreadCount());
  bool failed = false;
  DigestMap computed;
  std::vector<std::string> foundDifferences;
  for (const Routine& routine : all) {
    if (!wanted(Slug(routine.Name))) continue;
    const auto begin = std::chrono::steady_clock::now();
    if (band != 0) {
      int first, last;
      BandRows(routine, band, bands, first, last);
      const bool written = WritePart(parts[0], routine, first, RunRows(routine, first, last));
      const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
      std::printf("\n%s, band %d of %d: rows %d to %d of %d (%.1f s), %s %s\n",
                  routine.Name.c_str(), band, bands, first, last - 1, routine.Rows,
                  seconds.count(), written ? "written to" : "NOT WRITTEN to", parts[0].c_str());
      return written ? 0 : 1;
    }
    RoutineResult result;
    std::string from = "computed";
    if (!parts.empty()) {
      std::vector<RowResult> rows(static_cast<size_t>(routine.Rows));
      std::vector<bool> read(rows.size(), false);
      std::string error;
      for (const std::string& part : parts) {
        if (!ReadPart(part, routine, rows, read, error)) break;
      }
      const long long missing = std::count(read.begin(), read.end(), false);
      if (error.empty() && missing != 0)
        error = std::to_string(missing) + " rows are in none of the parts";
      if (!error.empty()) {
        std::printf("\n%s: PARTS UNUSABLE: %s\n", routine.Name.c_str(), error.c_str());
        failed = true;
        continue;
      }
      result = Combine(routine, rows);
      from = "from " + std::to_string(parts.size()) + " bands";
    } else {
      result = Combine(routine, RunRows(routine, 0, routine.Rows));
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
    std::printf("\n%s: %s (%lld elements, %lld compared, %s, %.1f s)\n", routine.Name.c_str(),
                routine.Domain.c_str(), result.Elements, result.Compared, from.c_str(),
                seconds.count());
    if (result.Compared == 0) {
      std::printf("  NOTHING COMPARED: a routine that compares no case proves nothing\n");
      failed = true;
    }
    if (routine.Premise) {
      if (const std::string broken = routine.Premise(); !broken.empty()) {
        std::printf("  PREMISE BROKEN: %s\n", broken.c_str());
        failed = true;
      }
    }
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
      // Writing the digests records the differences found.
      if (writePath.empty() && !SameAsKnownInnerDifferences(known[Slug(routine.Name)], result))
        failed = true;
      for (const std::string& element : result.InnerKeys)
        foundDifferences.push_back(Slug(routine.Name) + " " + element);
    }
    // Against the stored x86-64 digests: the portable path's results users
    // see must be the x87 path's, and its intermediate values what the
    // portable path gave on x86-64.
    if (!digestsPath.empty()) {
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
    if (!digestsPath.empty()) {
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
    out << "# The stored intermediate values in which the paths differ, none seen by users\n"
           "# (docs/NUMBERS.md): the test requires exactly these.\n";
    for (const std::string& d : foundDifferences) out << DiffersWord << d << "\n";
    std::printf("\nDigests written to %s\n", writePath.c_str());
  }
  if (!digestsPath.empty() && failed && HasX87)
    std::printf("\nIf a change of the rules is meant, make the digests anew: "
                "test_equivalence --write-digests tests/equivalence/digests.txt\n");
  std::printf("\n%s\n", failed ? "FAILED" : "Equivalent: no difference users can see.");
  return failed ? 1 : 0;
}
