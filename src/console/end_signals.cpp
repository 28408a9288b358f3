/*
 * Turns end signals into a number that ordinary code can look at. OnEndSignal stores the first
 * signal in Pending and writes a byte to WakePipe, whose read end a poll can watch; the ending
 * itself is left to EndOnPendingSignal, outside the handler.
 */
#include "console/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "console/program_end.h"

namespace {

const int EndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int EndSignalCount = sizeof EndSignals / sizeof EndSignals[0];

volatile sig_atomic_t Pending = 0;
int WakePipe[2] = {-1, -1};
bool Caught = false;
struct sigaction Saved[EndSignalCount] = {};

// Notes the first end signal and wakes the key wait.
void OnEndSignal(int signal) {
  if (Pending == 0) Pending = signal;
  // The write below may change errno while the interrupted code still needs it.
  const int saved = errno;
  if (WakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(WakePipe[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace

void CatchEndSignals() {
  // A second pass would save OnEndSignal itself in Saved, losing the earlier actions.
  if (Caught) return;
  Caught = true;
  ::signal(SIGPIPE, SIG_IGN);
  if (WakePipe[0] < 0 && ::pipe2(WakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    WakePipe[0] = WakePipe[1] = -1;
  for (int i = 0; i < EndSignalCount; ++i) {
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(EndSignals[i], &action, &Saved[i]);
  }
}

void ReleaseEndSignals() {
  if (!Caught) return;
  Caught = false;
  for (int i = 0; i < EndSignalCount; ++i) sigaction(EndSignals[i], &Saved[i], nullptr);
}

int PendingEndSignal() { return Pending; }

int EndSignalWakeDescriptor() { return WakePipe[0]; }

void DrainEndSignalWake() {
  if (WakePipe[0] < 0) return;
  char drain[16];
  // The pipe is non-blocking, so an empty one ends the loop with an error.
  while (::read(WakePipe[0], drain, sizeof drain) > 0) {
  }
}

void EndOnPendingSignal() {
  // SIGINT is 2, so Ctrl+C gives 130.
  if (Pending != 0) EndProgram(128 + Pending);
}
