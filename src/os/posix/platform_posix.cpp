// The POSIX platform: sigaction and a self-pipe for the end signals, poll()
// for the key waits, open(2) flags and /dev/null for the files, isatty for
// what the console is.
#include "os/platform.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "os/files.h"
#include "os/program_end.h"
#include "os/posix/unix_files.h"

Platform ThisPlatform() { return Platform::Posix; }

// ---- The end signals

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
  const int saved = errno;
  if (WakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(WakePipe[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace

void HoldEndSignals() {
  if (Caught) return;
  Caught = true;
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

void IgnoreBrokenPipes() { ::signal(SIGPIPE, SIG_IGN); }

void CatchEndSignals() {
  if (Caught) return;
  IgnoreBrokenPipes();
  HoldEndSignals();
}

void DieOfEndSignal(int signal) {
  ReleaseEndSignals();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  ::_exit(128 + signal);
}

void ReleaseEndSignals() {
  if (!Caught) return;
  Caught = false;
  for (int i = 0; i < EndSignalCount; ++i) sigaction(EndSignals[i], &Saved[i], nullptr);
}

int PendingEndSignal() { return Pending; }

EndSignalWake EndSignalWakeUp() { return {WakePipe[0] >= 0, WakePipe[0]}; }

void DrainEndSignalWake() {
  if (WakePipe[0] < 0) return;
  char drain[16];
  while (::read(WakePipe[0], drain, sizeof drain) > 0) {
  }
}

void EndOnPendingSignal() {
  if (Pending != 0) EndProgram(128 + Pending);
}

// ---- Waiting, and what the console is

void WaitUntilReady(int fd, bool forWriting) {
  pollfd fds[2] = {{fd, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0},
                   {WakePipe[0], POLLIN, 0}};
  if (::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1) > 0 && (fds[1].revents & POLLIN))
    DrainEndSignalWake();
}

bool InteractiveConsole() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

// ---- Files

int OpenDescriptor(const std::string& path, FileAccess access) {
  // Never waits on a FIFO or a device, never makes a terminal the
  // controlling one, never leaks into another program.
  return OpenUnixDescriptor(path, access, O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDWR);
    // Without /dev/null no file may be opened safely; none has been yet.
    if (opened < 0) FatalIoError(errno, "/dev/null");
    // Normally the lowest free descriptor is this one already.
    if (opened != fd) {
      if (::dup2(opened, fd) < 0) FatalIoError(errno, "/dev/null");
      ::close(opened);
    }
  }
}

AppendLock TryLockForAppend(int fd) {
  // An open file description's lock: released at the close, and not shared
  // with another descriptor of this process.
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return AppendLock::Taken;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EACCES ? AppendLock::Busy : AppendLock::Unsupported;
  }
}

void WaitForEndSignal(int ms) {
  struct pollfd wake = {WakePipe[0], POLLIN, 0};
  ::poll(&wake, wake.fd >= 0 ? 1 : 0, ms);
}

bool DeviceTakesReport(int fd) { return ::lseek(fd, 0, SEEK_END) >= 0; }

int ReportedErrorNumber(int code) { return code; }
