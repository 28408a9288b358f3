// Everything that differs between the platforms the programs are built
// for. Each platform has a folder implementing all of it, and CMake
// (CATSCLAW_PLATFORM) builds exactly one:
//   os/posix/    Linux and the other POSIX systems
//   os/web/      the browser page and node, under emscripten (with the POSIX
//                file interface of os/posix/unix_files.cpp and
//                os/posix/file_system_posix.cpp)
//   os/windows/  Windows
// What is written once over these is in os/files.h (the program's file
// operations and their failure rule) and os/program_end.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Which platform this is, for what the program tells its user differently
// (where its files are); everything else that differs is behind the
// functions below.
enum class Platform { Posix, Web, Windows };
Platform ThisPlatform();

// ---- The console

// True when a person at a screen types the keys and sees the screen as the
// program runs: standard input and output both a terminal (POSIX), both the
// console (Windows), or the page (the web; under node never, since isatty
// says yes to every descriptor there). False for files and pipes: the
// stream program. The front ends choose their backend by it.
bool InteractiveConsole();

// Waits until the descriptor can be read (or, `forWriting`, written) or an
// end signal has come. May return early; the caller tries again.
void WaitUntilReady(int fd, bool forWriting);

// How the program opens its files. Every open is one that never waits on a
// FIFO or a device, never takes a controlling terminal and is never
// inherited by another program.
enum class FileAccess {
  ReadWrite,      // an existing file, for reading and writing
  CreateWrite,    // for writing, created (0666 before the umask) when absent; never truncated
  ReadAppend,     // an existing file, for reading and for writes at its end
};
// The descriptor, or -1 with errno set.
int OpenDescriptor(const std::string& path, FileAccess access);

// The error number a failed file operation reports, in its line and as the
// exit status: the system's own (Linux's on the web, whose numbers differ).
int ReportedErrorNumber(int code);

// True for a name that is a full path already.
bool IsFullPath(const std::string& name);
// The current folder, ending in the folder separator; empty when unknown.
std::string CurrentFolder();

// Makes sure descriptors 0, 1 and 2 are open, opening /dev/null on any that
// is closed, so that no file the program opens later becomes its standard
// input, output or error. Called first thing, before any other open.
void OpenClosedStandardDescriptors();

// The report's lock, which keeps other Cat's-Claws from appending to the
// report or cutting it while one cuts its end marks or writes its entry.
// Held until the descriptor is closed. It never stops a program that only
// reads the file.
enum class AppendLock {
  Taken,        // this descriptor holds it now
  Busy,         // another program holds it: try again a little later
  Unsupported,  // the file system has no locks for this file
};
// Tries once to take the lock, without waiting.
AppendLock TryLockForAppend(int fd);

// True for a character device that can serve as the report: one that can
// seek (/dev/null, /dev/full). None on Windows, where NUL, CON and the
// ports keep nothing.
bool DeviceTakesReport(int fd);

// Which file a descriptor or a path is: the same file (after links) has the
// same identity.
struct FileIdentity {
  unsigned long long Device = 0, Index = 0;
  bool operator==(const FileIdentity&) const = default;
};
// False, with errno set, when the open file cannot be looked at.
bool IdentityOfDescriptor(int fd, FileIdentity* identity);
// False when `path` names no file that can be looked at.
bool IdentityOfPath(const std::string& path, FileIdentity* identity);

// The file that creating `path` would make, as a full path: symbolic links
// followed, a dangling one too, and the folder's own links resolved (on
// Windows, whose names have no case, in lower case). Two paths that give
// the same name here make the same file.
std::string PathCreatedAt(const std::string& path);

// ---- The end signals
// SIGINT (Ctrl+C), SIGTERM, SIGHUP and SIGQUIT (Ctrl+\); on Windows the
// console control events standing for them (Ctrl+C, Ctrl+Break, the close
// button, log-off and shut-down). Once caught, the program ends through its
// own shutdown with status 128 + signal number, whatever it is doing: a key
// wait returns at once (its wake-up fires) and every long calculation looks
// at the pending signal as it goes, so the end comes within milliseconds.

// Installs our handlers (once; later calls do nothing). SIGPIPE is ignored
// from here on as well: a closed output pipe is a failed write the program
// reports, not a death that hides its error line and status.
void CatchEndSignals();

// SIGPIPE ignored from here on, alone: a closed output pipe is a failed
// write (EPIPE) the program reports. Nothing where there is no SIGPIPE.
void IgnoreBrokenPipes();

// For a program without a shutdown of its own (a companion tool replacing
// its files): the same handlers, SIGPIPE left as it is. The tool looks at
// PendingEndSignal between its steps and ends with DieOfEndSignal.
void HoldEndSignals();

// Ends the process as `signal` would have without our handlers (they are
// released first): on POSIX by the signal itself, elsewhere with status
// 128 + signal.
[[noreturn]] void DieOfEndSignal(int signal);

// Puts the actions back that were in force before CatchEndSignals, so that a
// further signal acts as it would without us (a run that is already ending
// and stuck on its output can still be stopped).
void ReleaseEndSignals();

// The first end signal caught, or 0.
int PendingEndSignal();

// What a key wait waits on beside its input, to return once an end signal
// has come: a descriptor that becomes readable (POSIX), an event that is
// set (Windows). None without handlers, and on the web. Only the
// platform's own waits (its front end's among them) look inside.
struct EndSignalWake {
  bool Present = false;
  std::intptr_t Value = 0;
};
EndSignalWake EndSignalWakeUp();
// Makes the wake-up quiet again after a wait saw it fire.
void DrainEndSignalWake();

// Ends the program with status 128 + signal when an end signal is pending;
// returns at once otherwise. The long loops call it.
void EndOnPendingSignal();

// Waits up to `ms` milliseconds, returning early once an end signal has come.
void WaitForEndSignal(int ms);

// ---- The companion tools' file system
// What stands at a path, reading a regular file, and replacing files
// through a temporary file beside each. The rules the tools follow with
// them (what may be read or written, all or nothing) are theirs
// (companions/info/tool_files.cpp). Names are UTF-8. An error is a C runtime error number (errno), also on
// Windows, so that the messages read the same everywhere.
enum class FileKind {
  Missing,  // nothing to be found at the path (Error says why)
  Regular,
  Folder,
  Fifo,
  CharacterDevice,  // on Windows also a pipe or a console
  BlockDevice,
  Socket,
  SymbolicLink,  // only when links are not followed (never on Windows)
  Other,
};

// What stands at a path, or behind an open file.
struct FileLook {
  FileKind Kind = FileKind::Missing;
  int Error = 0;  // Missing: ENOENT when nothing is there, else why it cannot be seen
  FileIdentity Identity;
  unsigned long long Size = 0;
  // What a replacement takes over from the old file where the platform has
  // them: its permission bits and its owner.
  unsigned Permissions = 0;
  unsigned Owner = 0, Group = 0;
};

// `followLinks` false: a symbolic link is looked at itself (POSIX; Windows
// always follows).
FileLook LookAtPath(const std::string& path, bool followLinks);

// The path a symbolic link leads to, in full; empty with `*error` set when
// it leads nowhere. On Windows, which follows links in every call, the
// path as given.
std::string PathBehindLinks(const std::string& path, int* error);

// A file opened by these functions: a descriptor, or a Windows handle.
struct OpenedFile {
  std::intptr_t Value = -1;
  bool IsOpen() const { return Value != -1; }
};

// Opens an existing file for reading, never waiting (a FIFO or a device is
// opened without blocking, so that it can be looked at and refused) and
// never inherited.
OpenedFile OpenToRead(const std::string& path, int* error);
FileLook LookAtOpenFile(OpenedFile file);
// Up to `count` bytes; 0 at the end; -1 with `*error` set.
long long ReadSome(OpenedFile file, void* buffer, std::size_t count, int* error);

// A new file `prefix` plus a unique ending ("." and six characters), made
// where nothing stood (never through a link), for writing, never inherited.
// Its name in `*path`.
OpenedFile CreateTemporaryFile(const std::string& prefix, std::string* path, int* error);
// Gives the new file what the old one had (`old`: its look; nullptr: a file
// that is new, which gets the permission bits any new file gets): its
// permission bits, and its owner where the writer may give it.
bool TakeOverFrom(OpenedFile file, const FileLook* old, int* error);
// All of `bytes`; a disk that takes none is ENOSPC.
bool WriteWhole(OpenedFile file, const std::string& bytes, int* error);
bool FlushToDisk(OpenedFile file, int* error);
bool CloseOpenFile(OpenedFile file, int* error);

// A second name for an existing file (a hard link); false where the file
// system has none.
bool MakeSecondName(const std::string& existing, const std::string& second, int* error);
// Puts `from` in the place of `to` in one step, replacing what was there.
bool PutInPlace(const std::string& from, const std::string& to, int* error);
void RemoveFile(const std::string& path);
// Puts the folder's entries on disk, where that is a step of its own
// (POSIX); best effort.
void SyncFolder(const std::string& folder);

// The platform's path rules: the folder a path names its file in ("."
// when none), its last part, a name in a folder, and whether two names of
// one folder name the same file (Windows: whatever their case).
std::string FolderOfPath(const std::string& path);
std::string BaseOfPath(const std::string& path);
std::string PathInFolder(const std::string& folder, const std::string& name);
bool SameFileName(const std::string& a, const std::string& b);
