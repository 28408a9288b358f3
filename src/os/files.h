// File operations with the program's failure rule: every one but FileExists
// ends the program with a fatal I/O error when it fails.
#pragma once
#include <cstddef>
#include <string>

// The name expanded into a full path against the current directory.
std::string ExpandPath(const std::string& name);

// Makes sure descriptors 0, 1 and 2 are open, opening /dev/null on any that
// is closed, so that no file the program opens later becomes its standard
// input, output or error. Called first thing, before any other open. Each
// platform has its own (os/platform.h).
void OpenClosedStandardDescriptors();

// What an existence test found: the file opened for reading and writing (and
// its kind), or the error number of the failed open.
struct FileProbe {
  bool Opened = false;
  int Error = 0;         // when not opened
  unsigned Mode = 0;     // st_mode, when opened
  bool IsRegularFile() const;
  bool IsCharacterDevice() const;
  // Why the file cannot serve as a data file ("No such file or directory",
  // "a FIFO, not a regular file"); empty for a regular file.
  std::string Reason() const;
};

// Opens `path` as an existing file for reading and writing, the way the data
// files are opened, notes what it is and closes it again; raises no error.
// Never waits: a FIFO or a device is opened without blocking.
FileProbe ProbeFile(const std::string& path);

// True when the file is a regular file that can be opened for reading and
// writing; raises no error. A read-only file, a FIFO or a device counts as
// absent.
bool FileExists(const std::string& name);

// "a FIFO", "a character device", ... for a file's st_mode.
std::string FileKindName(unsigned mode);

struct FileHandle {
  int Fd = -1;
  std::string Path;
};

// Opens an existing file for reading and writing (never waiting on a FIFO).
FileHandle OpenExisting(const std::string& path);
// Creates an empty file (or empties nothing: fails when it cannot be made).
void CreateEmptyFile(const std::string& path);
// Opens an existing file for reading and for appending: every write lands
// at the end of the file as it is at that moment, whoever else writes it.
FileHandle OpenForAppend(const std::string& path);

// Reads exactly `count` bytes; a read past the end is error 100.
void ReadExact(FileHandle& file, void* buffer, std::size_t count);
// Reads `count` bytes, fewer only where the file ends; returns how many.
std::size_t ReadAvailable(FileHandle& file, void* buffer, std::size_t count);
// True when the read position is at the end of the file.
bool AtEndOfFile(FileHandle& file);
void SeekTo(FileHandle& file, long long offset);
long long FileSize(FileHandle& file);
void TruncateFile(FileHandle& file, long long size);
// Writes all `count` bytes; a write the disk cannot take in full is error 101.
void WriteAll(FileHandle& file, const void* buffer, std::size_t count);
// The same, raising no error: 0 once all are written, or the error number
// (101 for a full disk), with `*written` how many went out before it.
int TryWriteAll(FileHandle& file, const void* buffer, std::size_t count, std::size_t* written);
void CloseFile(FileHandle& file);
// Closes a file being given up, whatever the close says.
void DiscardFile(FileHandle& file);

// The st_mode of an open file; a failed look is a fatal I/O error.
unsigned FileModeOf(FileHandle& file);
bool IsRegularFileMode(unsigned mode);
bool IsCharacterDeviceMode(unsigned mode);
// The size, and a cut to `size`, raising no error: false when they failed.
bool TryFileSize(FileHandle& file, long long* size);
bool TryTruncateFile(FileHandle& file, long long size);

// The report's lock, which keeps other Cat's-Claws from appending to the
// report or cutting it while one cuts its end marks or writes its entry.
// Held until the descriptor is closed. It never stops a program that only
// reads the file.
enum class AppendLock {
  Taken,        // this descriptor holds it now
  Busy,         // another program holds it: try again a little later
  Unsupported,  // the file system has no locks for this file
};
// Tries once to take the lock, without waiting. Each platform has its own
// (os/platform.h).
AppendLock TryLockForAppend(int fd);

// True for a character device that can serve as the report: one that can
// seek (/dev/null, /dev/full). None on Windows, where NUL, CON and the
// ports keep nothing. Each platform has its own.
bool DeviceTakesReport(int fd);

// Which file a descriptor or a path is: the same file (after links) has the
// same identity. Each platform has its own.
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
// the same name here make the same file. Each platform has its own.
std::string PathCreatedAt(const std::string& path);

// The position of an open file, raising no error: false when it failed.
bool TryFilePosition(FileHandle& file, long long* position);
