// The web platform (emscripten): the page in a browser, or node running the
// stream program. No signal ever reaches the program, and every read of
// standard input under node is a blocking one, so there is nothing to wait
// for and no wake-up. Files live in emscripten's file system: the page's
// in-memory one, or the real one under node (NODERAWFS).
#include "os/platform.h"

#include <emscripten.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "os/files.h"
#include "os/program_end.h"
#include "os/posix/unix_files.h"

Platform ThisPlatform() { return Platform::Web; }

// ---- The end signals: none come.

void CatchEndSignals() {}
void HoldEndSignals() {}
void DieOfEndSignal(int signal) { std::exit(128 + signal); }
void ReleaseEndSignals() {}
int PendingEndSignal() { return 0; }
EndSignalWake EndSignalWakeUp() { return {}; }
void DrainEndSignalWake() {}
void EndOnPendingSignal() {}

// ---- Waiting, and what the console is

void WaitUntilReady(int, bool) {}

bool InteractiveConsole() {
  // Under node the program is the stream program (isatty says yes to every
  // descriptor there, so it cannot tell); in a page, the page's screen.
  return EM_ASM_INT({ return ENVIRONMENT_IS_NODE ? 1 : 0; }) == 0;
}

// ---- Files

int OpenDescriptor(const std::string& path, FileAccess access) {
  // The file system here cuts a name part longer than the system's limit
  // to that limit, where Linux refuses it: a file of another name.
  size_t part = 0;
  for (const char c : path) {
    part = c == '/' ? 0 : part + 1;
    if (part > NAME_MAX) {
      errno = ENAMETOOLONG;
      return -1;
    }
  }
  if (path.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return OpenUnixDescriptor(path, access, O_CLOEXEC);
}

// Emscripten numbers its errors its own way (ENOENT 44, EISDIR 31); the
// program reports Linux's, as the native build does.
int ReportedErrorNumber(int code) {
  struct Number {
    int Here, Linux;
  };
  static constexpr Number Numbers[] = {
      {EPERM, 1},     {ENOENT, 2},   {ESRCH, 3},         {EINTR, 4},      {EIO, 5},
      {ENXIO, 6},     {E2BIG, 7},    {ENOEXEC, 8},       {EBADF, 9},      {ECHILD, 10},
      {EAGAIN, 11},   {ENOMEM, 12},  {EACCES, 13},       {EFAULT, 14},    {ENOTBLK, 15},
      {EBUSY, 16},    {EEXIST, 17},  {EXDEV, 18},        {ENODEV, 19},    {ENOTDIR, 20},
      {EISDIR, 21},   {EINVAL, 22},  {ENFILE, 23},       {EMFILE, 24},    {ENOTTY, 25},
      {ETXTBSY, 26},  {EFBIG, 27},   {ENOSPC, 28},       {ESPIPE, 29},    {EROFS, 30},
      {EMLINK, 31},   {EPIPE, 32},   {EDOM, 33},         {ERANGE, 34},    {EDEADLK, 35},
      {ENAMETOOLONG, 36}, {ENOLCK, 37}, {ENOSYS, 38},    {ENOTEMPTY, 39}, {ELOOP, 40},
      {ENOMSG, 42},   {EOVERFLOW, 75}, {EILSEQ, 84},     {EOPNOTSUPP, 95}, {ETIMEDOUT, 110},
      {EDQUOT, 122},  {ECANCELED, 125},
  };
  if (code == ReadPastEndError || code == DiskFullError) return code;
  for (const Number& n : Numbers)
    if (n.Here == code) return n.Linux;
  return code;  // our own (100, 101) and any the table does not know
}

// Standard input, output and error are always there.
void OpenClosedStandardDescriptors() {}

// One program at a time runs in a page or a node process: nobody else can
// append to its files.
AppendLock TryLockForAppend(int) { return AppendLock::Taken; }

// No end signals here: the wait is a plain pause.
void WaitForEndSignal(int ms) { ::poll(nullptr, 0, ms); }

bool DeviceTakesReport(int fd) { return ::lseek(fd, 0, SEEK_END) >= 0; }

// No SIGPIPE here.
void IgnoreBrokenPipes() {}
