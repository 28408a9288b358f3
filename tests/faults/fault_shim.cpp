// A library preloaded into build/catsclaw (LD_PRELOAD) that watches the file
// operations on the program's own files and can make exactly one of them
// fail. It knows nothing about the program: it counts, logs and fails.
//
// Watched files, by base name: xyplan.dat, planet.nm, catsclaw.dat and the
// report (CATSCLAW_FAULT_REPORT, "Catsclaw.txt" when unset). Every open of
// such a name counts as one watched operation, whether it succeeds or not;
// so does every read, write, lseek, fstat, ftruncate and close on a file
// descriptor such an open returned. The data tools' temporary files count
// as the file they replace: every mkstemp or mkostemp of a template
// ".NAME.XXXXXX" (watched as NAME), every fsync on its descriptor and every
// rename onto a watched name.
//
// Environment:
//   CATSCLAW_FAULT_LOG    append one line per watched operation to this file:
//                         "<index> <op> <name> fd=<fd> <argument>=<n> ret=<n>",
//                         with " fault=<kind>" on the operation made to fail
//   CATSCLAW_FAULT_AT     1-based index of the watched operation to fail
//   CATSCLAW_FAULT_KIND   how it fails:
//     fail    -1 with the errno of its class (fault_errors.h); the operation
//             is not done, except close, which closes the descriptor first
//     eof     read returns 0 (a read past the end)
//     short   write writes half the bytes and returns that count; the next
//             write on the descriptor fails with ENOSPC
//     enospc  write fails with ENOSPC
//     short-other  as short, and then another program appends
//             OtherWriterLine (fault_errors.h) to the same file, as a second
//             writer of a shared report would
//   CATSCLAW_FAULT_KILL_WRITING  a path prefix: the first write (write or
//                         fwrite, watched or not) into a regular file whose
//                         path starts with it writes half its bytes, and
//                         then the process is killed (SIGKILL), as kill -9
//                         in the middle of writing a file would
//   CATSCLAW_FAULT_KILL_AT_RENAME  n: the process is killed (SIGKILL) just
//                         before its n-th rename onto a watched name, as
//                         kill -9 between a tool's renames would
//   CATSCLAW_FAULT_SLOW_READS  milliseconds every watched read of the report
//                         waits first (an end signal cuts the wait short),
//                         as on a slow disk
//   CATSCLAW_FAULT_NO_LOCKS  when set, every file lock (fcntl F_SETLK,
//                         F_SETLKW, F_OFD_SETLK, F_OFD_SETLKW) fails with
//                         ENOLCK, as on a file system without locks
//
// A kind that does not apply to the operation counts as fail. Each class has
// its own errno, so the exit status tells which one fired.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <ctime>
#include <string>

#include "faults/fault_errors.h"

namespace {

constexpr int MaxFd = 1024;

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);
using ReadFn = ssize_t (*)(int, void*, size_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using LseekFn = off_t (*)(int, off_t, int);
using Lseek64Fn = off64_t (*)(int, off64_t, int);
using CloseFn = int (*)(int);
using FstatFn = int (*)(int, struct stat*);
using Fstat64Fn = int (*)(int, struct stat64*);
using FtruncateFn = int (*)(int, off_t);
using FwriteFn = size_t (*)(const void*, size_t, size_t, FILE*);
using MkostempFn = int (*)(char*, int);
using MkstempFn = int (*)(char*);
using FsyncFn = int (*)(int);
using RenameFn = int (*)(const char*, const char*);
using FcntlFn = int (*)(int, int, ...);
using Ftruncate64Fn = int (*)(int, off64_t);

struct Real {
  OpenFn Open, Open64;
  OpenAtFn OpenAt, OpenAt64;
  ReadFn Read;
  WriteFn Write;
  LseekFn Lseek;
  Lseek64Fn Lseek64;
  CloseFn Close;
  FstatFn Fstat;
  Fstat64Fn Fstat64;
  FtruncateFn Ftruncate;
  Ftruncate64Fn Ftruncate64;
  FwriteFn Fwrite;
  FcntlFn Fcntl, Fcntl64;
  MkostempFn Mkostemp;
  MkstempFn Mkstemp;
  FsyncFn Fsync;
  RenameFn Rename;
} real;

bool ready = false;
const char* reportName = "Catsclaw.txt";
int logFd = -1;
long faultAt = 0;
const char* faultKind = "";
long counter = 0;
const char* watched[MaxFd];  // base name watched on each descriptor, or null
bool diskFullNext[MaxFd];    // a short write happened: the next write fails

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void Init() {
  if (ready) return;
  real.Open = Next<OpenFn>("open");
  real.Open64 = Next<OpenFn>("open64");
  real.OpenAt = Next<OpenAtFn>("openat");
  real.OpenAt64 = Next<OpenAtFn>("openat64");
  real.Read = Next<ReadFn>("read");
  real.Write = Next<WriteFn>("write");
  real.Lseek = Next<LseekFn>("lseek");
  real.Lseek64 = Next<Lseek64Fn>("lseek64");
  real.Close = Next<CloseFn>("close");
  real.Fstat = Next<FstatFn>("fstat");
  real.Fstat64 = Next<Fstat64Fn>("fstat64");
  real.Ftruncate = Next<FtruncateFn>("ftruncate");
  real.Ftruncate64 = Next<Ftruncate64Fn>("ftruncate64");
  real.Fwrite = Next<FwriteFn>("fwrite");
  real.Mkostemp = Next<MkostempFn>("mkostemp");
  real.Mkstemp = Next<MkstempFn>("mkstemp");
  real.Fsync = Next<FsyncFn>("fsync");
  real.Rename = Next<RenameFn>("rename");
  real.Fcntl = Next<FcntlFn>("fcntl");
  real.Fcntl64 = Next<FcntlFn>("fcntl64");
  if (!real.Fcntl64) real.Fcntl64 = real.Fcntl;
  if (const char* name = std::getenv("CATSCLAW_FAULT_REPORT")) reportName = name;
  if (const char* at = std::getenv("CATSCLAW_FAULT_AT")) faultAt = std::atol(at);
  if (const char* kind = std::getenv("CATSCLAW_FAULT_KIND")) faultKind = kind;
  ready = true;  // before the log's own open, which must not be watched
  if (const char* log = std::getenv("CATSCLAW_FAULT_LOG")) {
    logFd = real.Open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // Never on a standard descriptor the program was started without: that
    // one is the program's to fill.
    if (logFd >= 0 && logFd <= 2) {
      const int high = ::fcntl(logFd, F_DUPFD_CLOEXEC, 100);
      real.Close(logFd);
      logFd = high;
    }
  }
}

// The watched name for a path, or null.
const char* WatchedName(const char* path) {
  if (!path) return nullptr;
  const char* slash = std::strrchr(path, '/');
  const char* base = slash ? slash + 1 : path;
  static const char* const dataFiles[] = {"xyplan.dat", "planet.nm", "catsclaw.dat"};
  for (const char* name : dataFiles)
    if (std::strcmp(base, name) == 0) return name;
  return std::strcmp(base, reportName) == 0 ? reportName : nullptr;
}

const char* WatchedFd(int fd) { return fd >= 0 && fd < MaxFd ? watched[fd] : nullptr; }

// The watched name a temporary's template ".NAME.XXXXXX" stands for, or null.
const char* WatchedTemporary(const char* path) {
  const char* slash = std::strrchr(path, '/');
  std::string base = slash ? slash + 1 : path;
  constexpr size_t Suffix = 7;  // ".XXXXXX"
  if (base.size() < Suffix + 2 || base[0] != '.') return nullptr;
  return WatchedName(base.substr(1, base.size() - 1 - Suffix).c_str());
}

// Counts a watched operation; true when it is the one to fail.
bool Counted() { return ++counter == faultAt; }

// kind: the fault that was made, or null.
void Log(const char* op, const char* name, int fd, const char* argName, long long arg,
         long long ret, const char* kind) {
  if (logFd < 0) return;
  char line[256];
  int n = std::snprintf(line, sizeof line, "%ld %s %s fd=%d %s=%lld ret=%lld%s%s\n", counter, op,
                        name, fd, argName, arg, ret, kind ? " fault=" : "", kind ? kind : "");
  if (n > 0) real.Write(logFd, line, static_cast<size_t>(n));
}

bool Is(const char* kind) { return std::strcmp(faultKind, kind) == 0; }

// True when `fd` is a regular file under CATSCLAW_FAULT_KILL_WRITING.
bool KilledWriting(int fd) {
  const char* prefix = std::getenv("CATSCLAW_FAULT_KILL_WRITING");
  if (!prefix || !*prefix) return false;
  struct stat info;
  if (real.Fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  char link[64], path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  return std::strncmp(path, prefix, std::strlen(prefix)) == 0;
}

[[noreturn]] void Die() {
  ::raise(SIGKILL);
  ::_exit(137);
}

bool NoLocks() {
  const char* set = std::getenv("CATSCLAW_FAULT_NO_LOCKS");
  return set && *set;
}

bool IsLock(int command) {
  return command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK ||
         command == F_OFD_SETLKW;
}

int Failed(int error) {
  errno = error;
  return -1;
}

template <typename Call>
int WatchOpen(const char* path, int flags, Call call, const char* as = nullptr) {
  Init();
  const char* name = as ? as : WatchedName(path);
  if (!name) return call();
  if (Counted()) {
    Log("open", name, -1, "flags", flags, -1, "fail");
    return Failed(OpenFaultErrno);
  }
  const int fd = call();
  const int saved = errno;
  if (fd >= 0 && fd < MaxFd) {
    watched[fd] = name;
    diskFullNext[fd] = false;
  }
  Log("open", name, fd, "flags", flags, fd, nullptr);
  errno = saved;
  return fd;
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? va_arg(args, mode_t) : 0;
}

ssize_t WatchRead(int fd, void* buffer, size_t count) {
  Init();
  const char* name = WatchedFd(fd);
  if (!name) return real.Read(fd, buffer, count);
  if (const char* slow = std::getenv("CATSCLAW_FAULT_SLOW_READS"); slow && name == reportName) {
    const long ms = std::atol(slow);
    const struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
    ::nanosleep(&wait, nullptr);
  }
  if (Counted()) {
    if (Is("eof")) {
      Log("read", name, fd, "count", static_cast<long long>(count), 0, "eof");
      return 0;
    }
    Log("read", name, fd, "count", static_cast<long long>(count), -1, "fail");
    return Failed(ReadFaultErrno);
  }
  const ssize_t n = real.Read(fd, buffer, count);
  const int saved = errno;
  Log("read", name, fd, "count", static_cast<long long>(count), n, nullptr);
  errno = saved;
  return n;
}

ssize_t WatchWrite(int fd, const void* buffer, size_t count) {
  Init();
  if (KilledWriting(fd)) {
    real.Write(fd, buffer, count / 2);
    Die();
  }
  const char* name = WatchedFd(fd);
  if (!name) return real.Write(fd, buffer, count);
  const bool fault = Counted();
  const bool otherWriter = fault && Is("short-other");
  const bool shortWrite = fault && (Is("short") || otherWriter);
  if (diskFullNext[fd] || (fault && Is("enospc"))) {
    Log("write", name, fd, "count", static_cast<long long>(count), -1, fault ? "enospc" : nullptr);
    return Failed(ENOSPC);
  }
  if (fault && !shortWrite) {
    Log("write", name, fd, "count", static_cast<long long>(count), -1, "fail");
    return Failed(WriteFaultErrno);
  }
  const ssize_t n = real.Write(fd, buffer, shortWrite ? count / 2 : count);
  const int saved = errno;
  if (shortWrite) diskFullNext[fd] = true;
  if (otherWriter) {
    // The file lies in the program's folder under its watched name.
    const int other = real.Open(name, O_WRONLY | O_APPEND | O_CLOEXEC, 0);
    if (other >= 0) {
      real.Write(other, OtherWriterLine, std::strlen(OtherWriterLine));
      real.Close(other);
    }
  }
  Log("write", name, fd, "count", static_cast<long long>(count), n,
      otherWriter ? "short-other" : shortWrite ? "short" : nullptr);
  errno = saved;
  return n;
}

template <typename Off, typename Call>
Off WatchLseek(int fd, Off offset, Call call) {
  Init();
  const char* name = WatchedFd(fd);
  if (!name) return call();
  if (Counted()) {
    Log("lseek", name, fd, "offset", static_cast<long long>(offset), -1, "fail");
    return Failed(SeekFaultErrno);
  }
  const Off at = call();
  const int saved = errno;
  Log("lseek", name, fd, "offset", static_cast<long long>(offset), static_cast<long long>(at),
      nullptr);
  errno = saved;
  return at;
}

template <typename Stat, typename Call>
int WatchFstat(int fd, Stat* info, Call call) {
  Init();
  const char* name = WatchedFd(fd);
  if (!name) return call();
  if (Counted()) {
    Log("fstat", name, fd, "size", 0, -1, "fail");
    return Failed(FstatFaultErrno);
  }
  const int result = call();
  const int saved = errno;
  Log("fstat", name, fd, "size", result == 0 ? static_cast<long long>(info->st_size) : -1, result,
      nullptr);
  errno = saved;
  return result;
}

template <typename Off, typename Call>
int WatchFtruncate(int fd, Off length, Call call) {
  Init();
  const char* name = WatchedFd(fd);
  if (!name) return call();
  if (Counted()) {
    Log("ftruncate", name, fd, "length", static_cast<long long>(length), -1, "fail");
    return Failed(FtruncateFaultErrno);
  }
  const int result = call();
  const int saved = errno;
  Log("ftruncate", name, fd, "length", static_cast<long long>(length), result, nullptr);
  errno = saved;
  return result;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return WatchOpen(path, flags, [&] { return real.Open(path, flags, mode); });
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return WatchOpen(path, flags, [&] { return real.Open64(path, flags, mode); });
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return WatchOpen(path, flags, [&] { return real.OpenAt(dir, path, flags, mode); });
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return WatchOpen(path, flags, [&] { return real.OpenAt64(dir, path, flags, mode); });
}

ssize_t read(int fd, void* buffer, size_t count) { return WatchRead(fd, buffer, count); }

ssize_t write(int fd, const void* buffer, size_t count) { return WatchWrite(fd, buffer, count); }

off_t lseek(int fd, off_t offset, int whence) {
  return WatchLseek(fd, offset, [&] { return real.Lseek(fd, offset, whence); });
}

off64_t lseek64(int fd, off64_t offset, int whence) {
  return WatchLseek(fd, offset, [&] { return real.Lseek64(fd, offset, whence); });
}

int fstat(int fd, struct stat* info) {
  return WatchFstat(fd, info, [&] { return real.Fstat(fd, info); });
}

int fstat64(int fd, struct stat64* info) {
  return WatchFstat(fd, info, [&] { return real.Fstat64(fd, info); });
}

int ftruncate(int fd, off_t length) {
  return WatchFtruncate(fd, length, [&] { return real.Ftruncate(fd, length); });
}

int ftruncate64(int fd, off64_t length) {
  return WatchFtruncate(fd, length, [&] { return real.Ftruncate64(fd, length); });
}

size_t fwrite(const void* buffer, size_t size, size_t count, FILE* stream) {
  Init();
  if (size * count > 0 && KilledWriting(fileno(stream))) {
    real.Fwrite(buffer, 1, size * count / 2, stream);
    std::fflush(stream);
    Die();
  }
  return real.Fwrite(buffer, size, count, stream);
}

int fcntl(int fd, int command, ...) {
  Init();
  va_list args;
  va_start(args, command);
  void* argument = va_arg(args, void*);
  va_end(args);
  if (IsLock(command) && NoLocks()) return Failed(ENOLCK);
  return real.Fcntl(fd, command, argument);
}

int fcntl64(int fd, int command, ...) {
  Init();
  va_list args;
  va_start(args, command);
  void* argument = va_arg(args, void*);
  va_end(args);
  if (IsLock(command) && NoLocks()) return Failed(ENOLCK);
  return real.Fcntl64(fd, command, argument);
}

int mkostemp(char* pattern, int flags) {
  Init();
  const char* name = WatchedTemporary(pattern);
  if (!name) return real.Mkostemp(pattern, flags);
  return WatchOpen(pattern, flags, [&] { return real.Mkostemp(pattern, flags); }, name);
}

int mkstemp(char* pattern) {
  Init();
  const char* name = WatchedTemporary(pattern);
  if (!name) return real.Mkstemp(pattern);
  return WatchOpen(pattern, 0, [&] { return real.Mkstemp(pattern); }, name);
}

int fsync(int fd) {
  Init();
  const char* name = WatchedFd(fd);
  if (!name) return real.Fsync(fd);
  if (Counted()) {
    Log("fsync", name, fd, "count", 0, -1, "fail");
    return Failed(CloseFaultErrno);
  }
  const int result = real.Fsync(fd);
  const int saved = errno;
  Log("fsync", name, fd, "count", 0, result, nullptr);
  errno = saved;
  return result;
}

int rename(const char* from, const char* to) {
  Init();
  const char* name = WatchedName(to);
  if (!name) return real.Rename(from, to);
  static int renames = 0;
  const char* killAt = std::getenv("CATSCLAW_FAULT_KILL_AT_RENAME");
  if (killAt && std::atoi(killAt) == ++renames) ::kill(::getpid(), SIGKILL);
  if (Counted()) {
    Log("rename", name, -1, "count", 0, -1, "fail");
    return Failed(OpenFaultErrno);
  }
  const int result = real.Rename(from, to);
  const int saved = errno;
  Log("rename", name, -1, "count", 0, result, nullptr);
  errno = saved;
  return result;
}

int close(int fd) {
  Init();
  const char* name = WatchedFd(fd);
  if (!name) return real.Close(fd);
  watched[fd] = nullptr;
  diskFullNext[fd] = false;
  const bool fault = Counted();
  const int result = real.Close(fd);
  const int saved = errno;
  Log("close", name, fd, "count", 0, fault ? -1 : result, fault ? "fail" : nullptr);
  if (fault) return Failed(CloseFaultErrno);
  errno = saved;
  return result;
}

}  // extern "C"
