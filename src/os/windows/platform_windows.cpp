// The Windows platform: console control events for the end signals, an
// event to wake the key waits, the C runtime's descriptors opened in binary
// mode and never inherited, Windows paths (drive letters, backslashes, UNC)
// and whether both standard handles are consoles.
#include "os/platform.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "os/files.h"
#include "os/windows/platform_windows.h"
#include "os/program_end.h"

// ---- Text

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n,
                        nullptr, nullptr);
  return narrow;
}

Platform ThisPlatform() { return Platform::Windows; }

// ---- The end signals

namespace {

// The POSIX numbers, which Windows' C runtime lacks in part.
constexpr int SignalHangUp = 1, SignalInterrupt = 2, SignalQuit = 3, SignalTerminate = 15;

volatile LONG Pending = 0;
HANDLE WakeEvent = nullptr;
bool Caught = false;

BOOL WINAPI OnControlEvent(DWORD type) {
  const int signal = EndSignalOfControlEvent(type);
  if (signal == 0) return FALSE;
  ::InterlockedCompareExchange(&Pending, signal, 0);
  if (WakeEvent) ::SetEvent(WakeEvent);
  if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT) {
    // Windows ends the process as soon as this returns: the program's own
    // end (the console put back, the report closed) runs on the main
    // thread meanwhile and exits the process itself.
    ::Sleep(5000);
  }
  return TRUE;
}

}  // namespace

int EndSignalOfControlEvent(unsigned long controlType) {
  switch (controlType) {
    case CTRL_C_EVENT: return SignalInterrupt;
    case CTRL_BREAK_EVENT: return SignalQuit;
    case CTRL_CLOSE_EVENT: return SignalHangUp;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return SignalTerminate;
    default: return 0;
  }
}

void CatchEndSignals() {
  if (Caught) return;
  Caught = true;
  if (!WakeEvent) WakeEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

void HoldEndSignals() { CatchEndSignals(); }

void DieOfEndSignal(int signal) {
  ReleaseEndSignals();
  std::exit(128 + signal);
}

void ReleaseEndSignals() {
  if (!Caught) return;
  Caught = false;
  ::SetConsoleCtrlHandler(OnControlEvent, FALSE);
}

int PendingEndSignal() { return static_cast<int>(Pending); }

// The key waits of Windows wait on an event.
EndSignalWake EndSignalWakeUp() {
  return {WakeEvent != nullptr, reinterpret_cast<std::intptr_t>(WakeEvent)};
}

void DrainEndSignalWake() {
  if (WakeEvent) ::ResetEvent(WakeEvent);
}

void EndOnPendingSignal() {
  if (Pending != 0) EndProgram(128 + static_cast<int>(Pending));
}

// ---- Waiting and the backend

void WaitUntilReady(int fd, bool forWriting) {
  // Writes wait inside the call on Windows; reads from a file never wait.
  if (forWriting) return;
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return;
  const HANDLE wake = WakeEvent;
  switch (::GetFileType(handle)) {
    case FILE_TYPE_PIPE:
      // A pipe cannot be waited on: look every few milliseconds whether a
      // byte (or the end) has come, and between the looks at the wake event.
      for (;;) {
        DWORD available = 0;
        if (!::PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) || available > 0)
          return;
        if (wake && ::WaitForSingleObject(wake, 10) == WAIT_OBJECT_0) return DrainEndSignalWake();
        if (!wake) ::Sleep(10);
      }
    case FILE_TYPE_CHAR: {
      // A console: its input handle is signalled while input is waiting.
      HANDLE handles[2] = {handle, wake};
      if (::WaitForMultipleObjects(wake ? 2 : 1, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
        DrainEndSignalWake();
      return;
    }
    default:
      return;
  }
}

bool InteractiveConsole() {
  DWORD mode = 0;
  const bool consoleIn = ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  const bool consoleOut = ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
  return consoleIn && consoleOut;
}

// ---- Files

namespace {

// The C runtime's error number for a failed Windows file call.
int ErrnoOf(DWORD error, const std::wstring& path) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_ACCESS_DENIED: {
      // A folder cannot be opened as a file: Linux calls that EISDIR.
      const DWORD attributes = ::GetFileAttributesW(path.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return EISDIR;
      return EACCES;
    }
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    default:
      return EINVAL;
  }
}

}  // namespace

int OpenDescriptor(const std::string& path, FileAccess access) {
  // Opened as POSIX opens: others may read, write, rename and delete the
  // file meanwhile; never inherited by another program; bytes as they are
  // (no CR LF, no Ctrl+Z as the end). Opening a device never waits here.
  const std::wstring wide = WideFromUtf8(path);
  DWORD rights = GENERIC_READ | GENERIC_WRITE, disposition = OPEN_EXISTING;
  int flags = _O_BINARY | _O_NOINHERIT;
  switch (access) {
    case FileAccess::ReadWrite:
      flags |= _O_RDWR;
      break;
    case FileAccess::CreateWrite:
      rights = GENERIC_WRITE;
      disposition = OPEN_ALWAYS;  // never truncated
      flags |= _O_WRONLY;
      break;
    case FileAccess::ReadAppend:
      flags |= _O_RDWR | _O_APPEND;
      break;
  }
  const HANDLE handle = ::CreateFileW(wide.c_str(), rights,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(::GetLastError(), wide);
    return -1;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::_get_osfhandle(fd) == -1) {
      const int opened = ::_open("NUL", _O_RDWR | _O_BINARY);
      // Without NUL no file may be opened safely; none has been yet.
      if (opened < 0) FatalIoError(errno, "NUL");
      if (opened != fd) {
        if (::_dup2(opened, fd) < 0) FatalIoError(errno, "NUL");
        ::_close(opened);
      }
    }
    // Key codes and screens are bytes: byte 26 ends nothing and a line
    // feed stays one byte, as on every other platform.
    ::_setmode(fd, _O_BINARY);
  }
}

namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
}  // namespace

// A name with a drive (C:\games, C:/games, and C:games, which Windows
// takes in the drive's own current folder), a UNC name (\\server\share,
// \\?\...) and a name from the root of the current drive (\games) are
// kept as they are: only a plain relative name gets the current folder.
bool IsFullPath(const std::string& name) {
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
    return true;
  return !name.empty() && IsSeparator(name[0]);
}

std::string CurrentFolder() {
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return "";
  std::wstring folder(size, L'\0');
  const DWORD length = ::GetCurrentDirectoryW(size, folder.data());
  if (length == 0 || length >= size) return "";
  folder.resize(length);
  std::string path = Utf8FromWide(folder);
  if (path.empty() || !IsSeparator(path.back())) path += '\\';
  return path;
}

// ---- The report's lock

namespace {
// Windows' byte-range locks are mandatory: a lock on the file's bytes would
// fail the reads of a program that only reads the report. The lock is one
// byte far beyond any end a report reaches, which every Cat's-Claw takes
// before it appends, so only they wait for each other.
constexpr DWORD LockOffsetHigh = 0x7FFFFFFF, LockOffsetLow = 0xFFFFFFF0;
}  // namespace

AppendLock TryLockForAppend(int fd) {
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return AppendLock::Unsupported;
  OVERLAPPED at = {};
  at.Offset = LockOffsetLow;
  at.OffsetHigh = LockOffsetHigh;
  if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
    return AppendLock::Taken;
  const DWORD error = ::GetLastError();
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? AppendLock::Busy
                                                                    : AppendLock::Unsupported;
}

// ---- Which file

namespace {

// The volume and the file's index on it name a file whatever the path
// (links, short names, another drive letter for the same volume).
bool IdentityOfHandle(HANDLE handle, FileIdentity* identity) {
  BY_HANDLE_FILE_INFORMATION info;
  if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &info)) return false;
  *identity = {info.dwVolumeSerialNumber,
               static_cast<unsigned long long>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
  return true;
}

}  // namespace

bool IdentityOfDescriptor(int fd, FileIdentity* identity) {
  if (IdentityOfHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), identity)) return true;
  errno = EBADF;
  return false;
}

bool IdentityOfPath(const std::string& path, FileIdentity* identity) {
  const HANDLE handle = ::CreateFileW(WideFromUtf8(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  const bool known = IdentityOfHandle(handle, identity);
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  return known;
}

void WaitForEndSignal(int ms) {
  if (WakeEvent)
    ::WaitForSingleObject(WakeEvent, static_cast<DWORD>(ms));
  else
    ::Sleep(static_cast<DWORD>(ms));
}

bool DeviceTakesReport(int) { return false; }

int ReportedErrorNumber(int code) { return code; }

std::string PathCreatedAt(const std::string& path) {
  // Links are rare here and not followed; names are the same whatever
  // their case.
  std::string name = path;
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// No SIGPIPE here.
void IgnoreBrokenPipes() {}
