#include "bench_support.h"

#include <deque>

#include "frontends/stream_backend.h"

#include "screen/backend.h"
#include "screen/console.h"
#include "navigation/navigation.h"
#include "shell/course.h"
#include "shell/session.h"
#include "universe/planet_table.h"

namespace {

// Shows nothing and never waits: the screen stays in the console layer's
// memory, keys come from a queue.
class MemoryBackend final : public ConsoleBackend {
 public:
  void Present(const ScreenBuffer& screen, int, int) override {
    if (Recording) Shown += ScreenAsUtf8Text(screen);
  }
  int ReadCode() override {
    // Queued keys are bytes from 0 to 255, so -1 cannot be mistaken for one.
    if (Keys.empty()) return -1;
    int code = Keys.front();
    Keys.pop_front();
    return code;
  }
  bool CodeAvailable() override { return !Keys.empty(); }
  void Shutdown(const ScreenBuffer&, int, int) override {}
  // Unwinds to the benchmark's catch; a real exit would end the whole run before its table is
  // printed.
  [[noreturn]] void Exit(int status) override { throw BenchProgramEnded{status}; }

  std::deque<uint8_t> Keys;
  bool Recording = false;
  std::string Shown;
};

MemoryBackend Backend;

}  // namespace

void StartBenchConsole() {
  InitConsole();
  InstallBackend(&Backend);
  Backend.Keys.clear();
  SetWindow(2, 2, 48, 16);
  SetTextColour(14);
  SetBackground(1);
  ClearWindow();
}

void QueueKeys(const std::string& keys) {
  Backend.Keys.clear();
  for (char c : keys) Backend.Keys.push_back(static_cast<uint8_t>(c));
}

void RecordShownScreens() {
  Backend.Shown.clear();
  Backend.Recording = true;
}

std::string TakeShownScreens() {
  std::string shown;
  shown.swap(Backend.Shown);
  Backend.Recording = false;
  return shown;
}

void LoadUniverse(const std::string& folder) {
  PlanetCoordinateFilePath = folder + "/xyplan.dat";
  PlanetNameFilePath = folder + "/planet.nm";
  JumpVectorFilePath = folder + "/catsclaw.dat";
  LoadPlanetTable();
}

void ResetCourse(int16_t locationX, int16_t locationY, int16_t destinationX,
                 int16_t destinationY) {
  Course = {};
  Session = {};
  Course.LocationX = locationX;
  Course.LocationY = locationY;
  Course.DestinationX = destinationX;
  Course.DestinationY = destinationY;
}
