// catsclaw_bench: every case timed twice in one run, the literal algorithm
// and the product, then one table of both times and their ratio, the
// whole-program figures (start-up, peak memory) and the targets they meet.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "screen/console.h"
#include "frontends/stream_backend.h"
#include "literal_search.h"
#include "navigation/navigation.h"
#include "shell/course.h"
#include "process_runs.h"
#include "search/enhanced_double_jump.h"
#include "search/reverse_check.h"
#include "tools/double_jump.h"
#include "universe/planet_table.h"

namespace {
// The timed runs write no report.
const ReportTarget NoReport;
}  // namespace

extern int LiteralScanCount;
extern int LiteralRecordCount;

namespace {

const std::string Program = CATSCLAW_BENCH_PROGRAM;
const std::string BareProgram = CATSCLAW_BENCH_BARE_PROGRAM;
const std::string DemoFolder = CATSCLAW_BENCH_DEMO_DIR;
const std::string DenseFolder = CATSCLAW_BENCH_DENSE_DIR;

// ---- what each side of a case left behind, to show that both did the same

std::string RealBits(const Real& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", r.Value());
  return text;
}

// The planets the last timed scan found, on either side.
std::vector<int16_t> LastScan;

std::string CourseText() {
  const CourseState& c = Course;
  std::string s;
  auto add = [&s](long long v) { s += std::to_string(v) + " "; };
  add(c.LocationX); add(c.LocationY); add(c.DestinationX); add(c.DestinationY);
  add(c.OffsetX); add(c.OffsetY); add(c.NegativeX); add(c.NegativeY);
  add(c.StepX); add(c.StepY);
  s += RealBits(c.Slope) + " " + RealBits(c.Distance) + " ";
  add(c.JumpPointX); add(c.JumpPointY); add(c.WaypointX); add(c.WaypointY);
  add(c.JumpCount); add(c.ApexX); add(c.ApexY);
  for (int16_t id : LastScan) add(id);
  return s;
}

void KeepScan(const std::vector<ReachablePlanet>& planets) {
  LastScan.clear();
  for (const ReachablePlanet& p : planets) LastScan.push_back(p.Id);
}

void KeepLiteralScan() {
  LastScan.clear();
  for (int e = 1; e <= TargetListSize && LiteralReachable[e] != 0; ++e)
    LastScan.push_back(LiteralReachable[e]);
}

std::string Outcome(bool withScreen) {
  return CourseText() + (withScreen ? ScreenAsUtf8Text(Screen()) : std::string());
}

// ---- the cases

struct CaseRow {
  std::string Name;
  double Literal = -1, Product = -1;  // seconds per call
  double LiteralCpu = -1;              // CPU seconds per call of the literal side
  double ChildCpu = -1;                // a process case: the child's CPU seconds per run
  std::string LiteralOutcome, ProductOutcome;
  std::string Note;
};

std::vector<CaseRow> Rows;

CaseRow& RowFor(const std::string& name) {
  for (CaseRow& r : Rows)
    if (r.Name == name) return r;
  CaseRow row;
  row.Name = name;
  Rows.push_back(row);
  return Rows.back();
}

// Registers the two sides of one case as "<name>/literal" and
// "<name>/product". `prepare` runs untimed before each timed loop, `body` is
// one call; `withScreen` adds the screen to the outcome compared.
// `results(isLiteral)`, when given, adds what else that side left to its
// outcome.
void AddCase(const std::string& name, std::function<void()> prepare,
             std::function<void()> literal, std::function<void()> product,
             bool withScreen, std::function<std::string()> note = nullptr,
             std::function<std::string(bool)> results = nullptr) {
  RowFor(name);
  auto side = [=](bool isLiteral) {
    std::function<void()> body = isLiteral ? literal : product;
    return [=](benchmark::State& state) {
      try {
        prepare();
        for (auto _ : state) body();
        CaseRow& row = RowFor(name);
        (isLiteral ? row.LiteralOutcome : row.ProductOutcome) =
            Outcome(withScreen) + (results ? results(isLiteral) : std::string());
        if (note && isLiteral) row.Note = note();
      } catch (const BenchProgramEnded& ended) {
        state.SkipWithError("the program ended: the queued keys ran out");
      }
    };
  };
  benchmark::RegisterBenchmark((name + "/literal").c_str(), side(true))
      ->Unit(benchmark::kMicrosecond)->UseRealTime();
  benchmark::RegisterBenchmark((name + "/product").c_str(), side(false))
      ->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// A whole-program case: product only.
long StartupPeakKb = 0;
long SearchRunPeakKb = 0;

// The child's CPU time is summed over every run of the case's last timed
// loop and kept as its mean.
void AddProcessCase(const std::string& name, const std::string& folder,
                    const std::string& input, long* peakKb,
                    const std::string& program = Program) {
  RowFor(name).Literal = -2;  // no literal side
  benchmark::RegisterBenchmark((name + "/product").c_str(),
                               [=](benchmark::State& state) {
                                 double cpu = 0;
                                 long runs = 0;
                                 for (auto _ : state) {
                                   ProcessRun run = RunProgramOnce(program, folder, input);
                                   if (run.Status != 0) {
                                     state.SkipWithError("the program did not end with status 0");
                                     break;
                                   }
                                   *peakKb = std::max(*peakKb, run.PeakMemoryKb);
                                   cpu += run.CpuSeconds;
                                   ++runs;
                                 }
                                 if (runs > 0) RowFor(name).ChildCpu = cpu / runs;
                                 state.counters["child_cpu_ms"] = runs > 0 ? cpu / runs * 1e3 : 0;
                               })
      ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
}

// ---- collecting the figures

class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      // The name as registered: "<case>/literal" or "<case>/product".
      const std::string& full = run.run_name.function_name;
      size_t slash = full.rfind('/');
      std::string name = full.substr(0, slash), sideName = full.substr(slash + 1);
      double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      CaseRow& row = RowFor(name);
      (sideName == "literal" ? row.Literal : row.Product) = seconds;
      if (sideName == "literal")
        row.LiteralCpu =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
};

std::string TimeText(double seconds) {
  char text[32];
  if (seconds < 0) return seconds == -2 ? "-" : "not run";
  if (seconds < 1e-6) std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
  else if (seconds < 1e-3) std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  else if (seconds < 1) std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  else std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

std::string RatioText(const CaseRow& r) {
  if (r.Literal <= 0 || r.Product <= 0) return "";
  char text[32];
  double ratio = r.Literal / r.Product;
  std::snprintf(text, sizeof text, ratio >= 100 ? "%.0fx" : "%.1fx", ratio);
  return text;
}

double Ratio(const std::string& name) {
  const CaseRow& r = RowFor(name);
  return r.Literal > 0 && r.Product > 0 ? r.Literal / r.Product : 0;
}

// ---- the first call of the exact-landing search in a fresh process

// Times the first FindExactWaypoint call in forked children of a process
// that has never called it, so whatever the product prepares once per run
// is paid there. Median of `runs` children.
double FirstCallSeconds(int16_t offsetX, int16_t offsetY, int runs) {
  std::vector<double> times;
  for (int k = 0; k < runs; ++k) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(FindExactWaypoint(offsetX, offsetY, 1000, 1000, 1, 1));
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ssize_t unused = write(fds[1], &s, sizeof s);
      (void)unused;
      _exit(0);
    }
    close(fds[1]);
    double s = -1;
    if (read(fds[0], &s, sizeof s) == sizeof s) times.push_back(s);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
  }
  if (times.empty()) return -1;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// ---- the universes

struct Box {
  int MinX = 32767, MinY = 32767, MaxX = -32768, MaxY = -32768;
  int CentreX() const { return (MinX + MaxX) / 2; }
  int CentreY() const { return (MinY + MaxY) / 2; }
};

Box PlanetBox() {
  Box b;
  for (int k = 1; k <= PlanetCount; ++k) {
    b.MinX = std::min<int>(b.MinX, PlanetTable[k].X);
    b.MaxX = std::max<int>(b.MaxX, PlanetTable[k].X);
    b.MinY = std::min<int>(b.MinY, PlanetTable[k].Y);
    b.MaxY = std::max<int>(b.MaxY, PlanetTable[k].Y);
  }
  return b;
}

std::string Digits4(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%04d", v);
  return text;
}

}  // namespace

const std::string EnhancedCase =
    "Enhanced double-jump search without its pages, dense universe (1050,1350)->(1650,1350)";
const std::string BareCase = "Bare process: fork, exec and exit of an empty C++ program";
const std::string F6RunCase = "Whole run with an F6 search (stream mode, dense)";

// The records of one enhanced search, for comparing the two sides.
std::string RecordsText(IntermediateRecord* const* records, int count) {
  std::string s = std::to_string(count);
  s += " records:";
  char field[64];
  for (int r = 0; r < count; ++r) {
    const IntermediateRecord& rec = *records[r];
    std::snprintf(field, sizeof field, " (%d,%d %d,%d", rec.PointX, rec.PointY, rec.ApproachX,
                  rec.ApproachY);
    s += field;
    for (int e = 1; e <= TargetListSize; ++e) {
      std::snprintf(field, sizeof field, " %d", rec.Targets[e]);
      s += field;
    }
    s += ")";
  }
  return s;
}

// The product's result list of the last timed search (the tool itself
// allocates one per run; so does each timed call here).
std::unique_ptr<IntermediateList> ProductResults;

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Before anything in this process calls the exact-landing search.
  const int16_t MissX = 226, MissY = 260;  // in the ring, and every candidate examined
  double firstCall = FirstCallSeconds(MissX, MissY, 15);

  StartBenchConsole();
  LoadUniverse(DemoFolder);
  Box demo = PlanetBox();
  LoadUniverse(DenseFolder);
  Box dense = PlanetBox();

  // The dense course: 600 LY along X through the middle of the 700 x 700 LY
  // map (1000..1699), so that the intermediate points and their rings lie
  // inside it.
  const int16_t denseFromX = 1050, denseToX = 1650, denseY = 1350;

  auto none = [] {};
  auto demoUniverse = [] { StartBenchConsole(); LoadUniverse(DemoFolder); };
  auto denseUniverse = [] { StartBenchConsole(); LoadUniverse(DenseFolder); };

  struct Offsets { const char* Label; int16_t X, Y; };
  for (Offsets o : {Offsets{"hit (300,180)", 300, 180}, Offsets{"hit late (247,248)", 247, 248},
                    Offsets{"miss (226,260)", MissX, MissY}}) {
    AddCase(std::string("FindExactWaypoint ") + o.Label, none,
            [o] { benchmark::DoNotOptimize(LiteralWaypoint(o.X, o.Y, 1000, 1000, -1, 1)); },
            [o] { benchmark::DoNotOptimize(FindExactWaypoint(o.X, o.Y, 1000, 1000, -1, 1)); },
            false);
  }

  // Scans from the middle of each map, where the whole ring lies inside it.
  const int16_t demoX = static_cast<int16_t>(demo.CentreX()), demoY = static_cast<int16_t>(demo.CentreY());
  const int16_t denseX = static_cast<int16_t>(dense.CentreX()), denseCY = static_cast<int16_t>(dense.CentreY());
  AddCase("ScanReachablePlanets demo universe from (" + std::to_string(demoX) + "," +
              std::to_string(demoY) + ")",
          demoUniverse,
          [=] { ClearWindow(); ScanReachablePlanetsLiteral(demoX, demoY); KeepLiteralScan(); },
          [=] { ClearWindow(); KeepScan(ScanReachablePlanets(Course, demoX, demoY)); }, true);
  AddCase("ScanReachablePlanets dense universe from (" + std::to_string(denseX) + "," +
              std::to_string(denseCY) + ")",
          denseUniverse,
          [=] { ClearWindow(); ScanReachablePlanetsLiteral(denseX, denseCY); KeepLiteralScan(); },
          [=] { ClearWindow(); KeepScan(ScanReachablePlanets(Course, denseX, denseCY)); }, true);

  // The search alone: the notice, the candidate loop with its screen lines,
  // scans and arrow, the records; no pages, no report.
  const std::string escapes(40, '\x1b');
  AddCase(EnhancedCase, denseUniverse,
          [=] {
            StartBenchConsole();
            ResetCourse(denseFromX, denseY, denseToX, denseY);
            SearchIntermediatePointsLiteral();
          },
          [=] {
            StartBenchConsole();
            ResetCourse(denseFromX, denseY, denseToX, denseY);
            ProductResults = std::make_unique<IntermediateList>();
            SearchIntermediatePoints(Course, *ProductResults, NoReport);
          },
          true,
          [] {
            return std::to_string(LiteralScanCount) + " planet scans, " +
                   std::to_string(LiteralRecordCount) + " records";
          },
          [](bool isLiteral) {
            return isLiteral ? RecordsText(LiteralResults(), LiteralRecordCount)
                             : RecordsText(ProductResults->Entries, ProductResults->Count);
          });

  struct DoubleJumpCourse { const char* Label; int16_t Lx, Ly, Dx, Dy; };
  for (DoubleJumpCourse c : {DoubleJumpCourse{"(1000,1000)->(1600,1000)", 1000, 1000, 1600, 1000},
                             DoubleJumpCourse{"(2000,2000)->(1500,1600)", 2000, 2000, 1500, 1600}}) {
    AddCase(std::string("ComputeDoubleJump ") + c.Label, none,
            [c] {
              StartBenchConsole();
              ResetCourse(c.Lx, c.Ly, c.Dx, c.Dy);
              QueueKeys("x");
              ComputeDoubleJumpLiteral();
            },
            [c] {
              StartBenchConsole();
              ResetCourse(c.Lx, c.Ly, c.Dx, c.Dy);
              QueueKeys("x");
              ComputeDoubleJump(Course, NoReport);
            },
            true);
  }

  long barePeakKb = 0;
  AddProcessCase(BareCase, DemoFolder, "", &barePeakKb, BareProgram);
  AddProcessCase("Start-up to the first key wait (stream mode, demo)", DemoFolder, "",
                 &StartupPeakKb);
  // The whole program with one F6 search on the dense course: the four
  // coordinates, the main route, F6 on field 1, Esc on the pages, end of input.
  std::string f6Keys = Digits4(denseFromX) + Digits4(denseY) + Digits4(denseToX) + Digits4(denseY) +
                       std::string("\0\x40", 2) + escapes;
  AddProcessCase(F6RunCase, DenseFolder, f6Keys, &SearchRunPeakKb);

  // Untimed: both sides of the enhanced search walk through every result
  // page (each key other than Esc is the next page or continues a page),
  // and every screen shown at a key wait is compared.
  auto walkPages = [=](void (*search)()) {
    StartBenchConsole();
    LoadUniverse(DenseFolder);
    ResetCourse(denseFromX, denseY, denseToX, denseY);
    QueueKeys(std::string(300, 'x') + escapes);
    RecordShownScreens();
    try {
      search();
    } catch (const BenchProgramEnded&) {
      return std::string("the queued keys ran out");
    }
    return TakeShownScreens();
  };
  std::string literalPages = walkPages(EnhancedDoubleJumpLiteral);
  std::string productPages = walkPages([] { EnhancedDoubleJump(Course, NoReport); });
  const bool pagesAgree = literalPages == productPages;
  const size_t pagesShown = static_cast<size_t>(std::count(literalPages.begin(), literalPages.end(), '\n')) / 25;

  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // ---- the table
  std::printf("\nCat's-Claw benchmarks: literal algorithm and product, same run\n\n");
  std::printf("| case | literal | product | ratio | same result |\n");
  std::printf("|---|---:|---:|---:|---|\n");
  for (const CaseRow& r : Rows) {
    std::string same = r.LiteralOutcome.empty() || r.ProductOutcome.empty()
                           ? ""
                           : (r.LiteralOutcome == r.ProductOutcome ? "yes" : "NO");
    std::string name = r.Name + (r.Note.empty() ? "" : " (" + r.Note + ")");
    std::printf("| %s | %s | %s | %s | %s |\n", name.c_str(), TimeText(r.Literal).c_str(),
                TimeText(r.Product).c_str(), RatioText(r).c_str(), same.c_str());
  }
  std::printf("\nFirst FindExactWaypoint call in a fresh process (miss (226,260), median of 15): %s\n",
              TimeText(firstCall).c_str());
  std::printf("Enhanced search, every result page walked on both sides: %zu screens, %s\n",
              pagesShown, pagesAgree ? "identical" : "DIFFERENT");

  // The whole F6 run against the literal search, both in CPU time: the
  // child's, less that of a bare process, against the literal side's.
  const double f6Cpu = RowFor(F6RunCase).ChildCpu, bareCpu = RowFor(BareCase).ChildCpu;
  const double literalCpu = RowFor(EnhancedCase).LiteralCpu;
  const double f6Net = f6Cpu - bareCpu;
  const double f6Share = f6Cpu > 0 && bareCpu > 0 && literalCpu > 0 ? f6Net / literalCpu : -1;
  std::printf("Child CPU time per run: bare process %s, start-up %s, whole F6 run %s\n",
              TimeText(bareCpu).c_str(),
              TimeText(RowFor("Start-up to the first key wait (stream mode, demo)").ChildCpu).c_str(),
              TimeText(f6Cpu).c_str());
  std::printf("Whole F6 run less the bare process: %s CPU; the literal search: %s CPU;"
              " ratio 1/%.0f\n",
              TimeText(f6Net).c_str(), TimeText(literalCpu).c_str(),
              f6Share > 0 ? 1 / f6Share : 0.0);
  struct rusage self {};
  getrusage(RUSAGE_SELF, &self);
  std::printf("Peak memory (max RSS) of the whole process: start-up runs %.1f MB, F6 run %.1f MB"
              " (this benchmark process: %.1f MB)\n",
              StartupPeakKb / 1024.0, SearchRunPeakKb / 1024.0, self.ru_maxrss / 1024.0);

  // ---- the targets
  auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
  double missRatio = Ratio("FindExactWaypoint miss (226,260)");
  double searchRatio = Ratio(EnhancedCase);
  double searchProduct = RowFor(EnhancedCase).Product;
  double startup = RowFor("Start-up to the first key wait (stream mode, demo)").Product;
  long peak = std::max(StartupPeakKb, SearchRunPeakKb);
  std::printf("\n| target | measured | verdict |\n|---|---:|---|\n");
  std::printf("| FindExactWaypoint miss >= 1000x faster | %.0fx | %s |\n", missRatio,
              verdict(missRatio >= 1000));
  std::printf("| enhanced search (dense) >= 100x faster | %.0fx | %s |\n", searchRatio,
              verdict(searchRatio >= 100));
  std::printf("| enhanced search (dense) a few ms at most (<= 5 ms) | %s | %s |\n",
              TimeText(searchProduct).c_str(), verdict(searchProduct > 0 && searchProduct <= 5e-3));
  std::printf("| start-up to the first key wait < 20 ms | %s | %s |\n", TimeText(startup).c_str(),
              verdict(startup > 0 && startup < 20e-3));
  std::printf("| peak memory of the whole process < 16 MB | %.1f MB | %s |\n", peak / 1024.0,
              verdict(peak > 0 && peak < 16 * 1024));
  std::printf("| whole F6 run (CPU, less a bare process) < 1/1000 of the literal search |"
              " 1/%.0f | %s |\n",
              f6Share > 0 ? 1 / f6Share : 0.0, verdict(f6Share > 0 && f6Share < 1e-3));
  return 0;
}
