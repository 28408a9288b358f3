// What every benchmark case needs: a console that draws into memory only
// and takes its keys from a queue, and the universes loaded from our data
// folders.
#pragma once
#include <cstdint>
#include <string>

// Thrown when the program would end (a key read with the queue empty).
struct BenchProgramEnded {
  int Status;
};

// Installs the in-memory backend and resets the console to the main
// window in the main screen's colours (yellow on blue), as the tools find it.
void StartBenchConsole();
// Empties the key queue, then queues `keys` (each byte one key code).
void QueueKeys(const std::string& keys);

// Starts keeping every screen shown at a key wait (off by default, so the
// timed loops pay nothing for it).
void RecordShownScreens();
// The screens kept since RecordShownScreens, in order, as one text; stops
// keeping them.
std::string TakeShownScreens();

// Loads PlanetTable from the universe files in `folder` and binds
// catsclaw.dat there.
void LoadUniverse(const std::string& folder);

// Resets the shared state the tools read: Course, Shell (reporting off).
void ResetCourse(int16_t locationX, int16_t locationY, int16_t destinationX,
                 int16_t destinationY);
