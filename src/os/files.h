// File operations with the program's failure rule: every one but FileExists
// and the Try ones ends the program with a fatal I/O error when it fails.
// They are written once, over the platform's (os/platform.h).
#pragma once
#include <cstddef>
#include <string>

#include "os/platform.h"

// The name expanded into a full path against the current directory.
std::string ExpandPath(const std::string& name);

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

// The standard streams of the stream program. ReadStandardInput waits for
// some bytes (an end signal ends the program meanwhile) and gives how many
// it read, 0 at the end of the input; input that cannot be read (a folder,
// a device's error) is a fatal I/O error of standard input.
// WriteAllToStandardOutput writes all of `text`: 0, or the error number of the
// write that failed (101 for a full disk).
std::size_t ReadStandardInput(void* buffer, std::size_t count);
int WriteAllToStandardOutput(const std::string& text);

// The st_mode of an open file; a failed look is a fatal I/O error.
unsigned FileModeOf(FileHandle& file);
bool IsRegularFileMode(unsigned mode);
bool IsCharacterDeviceMode(unsigned mode);
// The size, and a cut to `size`, raising no error: false when they failed.
bool TryFileSize(FileHandle& file, long long* size);
bool TryTruncateFile(FileHandle& file, long long size);
// The position of an open file, raising no error: false when it failed.
bool TryFilePosition(FileHandle& file, long long* position);
