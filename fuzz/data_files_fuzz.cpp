// Random data files, sizes and bytes of xyplan.dat, planet.nm and
// catsclaw.dat (and a report file already there), followed by random keys.
//
// Input layout:
//   byte 0      options: bits 0-2 the command line (CommandLines below),
//               bits 3-5 leave out xyplan.dat, planet.nm, catsclaw.dat,
//               bits 6-7 repeat the bytes of xyplan.dat, planet.nm up to
//               their full 3,000 and 10,000 bytes (a few bytes then make a
//               whole universe, say planets at the ends of the map);
//   four parts  each a 16-bit little-endian length and that many bytes
//               (fewer when the input ends first): xyplan.dat, planet.nm,
//               catsclaw.dat, and the report file's content before the run
//               (an empty part: no report file, start-up creates it);
//   the rest    key codes, one per byte.
//
// What the files allow decides the status: only a read past the end (100)
// can fail with the folder and the files in place, and only where a file is
// too short for what is read from it. An existing report keeps all it held
// (less the end-of-text marks that end it), however the run ends.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"
#include "os/program_end.h"

namespace {

constexpr size_t CoordinateBytes = 500 * 6;
constexpr size_t NameBytes = 500 * 20;
constexpr int ReadPastEnd = 100;
constexpr int DiskFull = 101;

struct CommandLine {
  std::vector<std::string> Args;
  const char* Report;  // the report file it names in the folder, or nullptr
};

const CommandLine CommandLines[8] = {
    {{}, nullptr},
    {{"-f"}, "Catsclaw.txt"},
    {{"-F", "route.txt"}, "route.txt"},
    {{"-f", "nowhere/route.txt"}, nullptr},  // no such folder: open fails
    {{"-x"}, nullptr},                       // the syntax line
    {{"-f", "/dev/full"}, nullptr},          // every report write fails
    {{"-F"}, "Catsclaw.txt"},
    {{"-f", "route.txt", "ignored"}, "route.txt"},
};
constexpr int NoSuchFolder = 3, Syntax = 4, FullDisk = 5;

struct Reader {
  const uint8_t* Data;
  size_t Left;

  std::string Take(size_t count) {
    if (count > Left) count = Left;
    std::string bytes(reinterpret_cast<const char*>(Data), count);
    Data += count;
    Left -= count;
    return bytes;
  }
  std::string Part() {
    const std::string length = Take(2);
    size_t count = 0;
    if (length.size() == 2)
      count = static_cast<uint8_t>(length[0]) | static_cast<uint8_t>(length[1]) << 8;
    return Take(count);
  }
};

// The bytes repeated until they are `size` long (no change when they are
// empty or already that long).
std::string Repeated(const std::string& bytes, size_t size) {
  if (bytes.empty() || bytes.size() >= size) return bytes;
  std::string out;
  while (out.size() < size) out += bytes;
  out.resize(size);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WorkFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Reader in{data + 1, size - 1};
  const int options = data[0];
  const CommandLine& line = CommandLines[options & 7];
  const int choice = options & 7;
  const bool coordinatesThere = !(options & 8), namesThere = !(options & 16),
             tableThere = !(options & 32);
  const std::string coordinates = Repeated(in.Part(), options & 64 ? CoordinateBytes : 0),
                    names = Repeated(in.Part(), options & 128 ? NameBytes : 0),
                    table = in.Part(), report = in.Part();
  const std::string keys = in.Take(in.Left);

  PutFile("xyplan.dat", coordinates, coordinatesThere);
  PutFile("planet.nm", names, namesThere);
  PutFile("catsclaw.dat", table, tableThere);
  PutFile("Catsclaw.txt", "", false);
  PutFile("route.txt", "", false);
  if (line.Report && !report.empty()) PutFile(line.Report, report);

  const FuzzRun run = RunWholeProgram(keys, line.Args);
  // Whatever failed, nothing an existing report held is lost.
  if (line.Report && !report.empty()) CheckReportKept(report, FileContent(line.Report), run);

  // Start-up ends before the first key in these cases.
  const bool allThere = coordinatesThere && namesThere && tableThere;
  const bool planetsShort = coordinates.size() < CoordinateBytes || names.size() < NameBytes;
  if (choice == Syntax || choice == NoSuchFolder || !allThere || planetsShort) {
    if (run.CodesRead != 0) Finding("keys read although start-up cannot succeed", run);
    if (choice == Syntax) CheckRun(run, {StartRefusedStatus});
    else if (choice == NoSuchFolder) CheckRun(run, {ENOENT});
    else if (!allThere) CheckRun(run, {StartRefusedStatus});
    else CheckRun(run, {ReadPastEnd});
    return 0;
  }
  // The table is read whole at every route: a last record cut short (or no
  // record at all) is a read past the end there.
  const bool tableSound = !table.empty() && table.size() % 6 == 0;
  if (choice == FullDisk) {
    if (tableSound) CheckRun(run, {0, DiskFull});
    else CheckRun(run, {0, ReadPastEnd, DiskFull});
  } else {
    if (tableSound) CheckRun(run, {0});
    else CheckRun(run, {0, ReadPastEnd});
  }
  return 0;
}
