// File operations with the program's failure rule: every one but FileExists
// ends the program with a fatal I/O error when it fails.
#pragma once
#include <cstddef>
#include <string>

// The name expanded into a full path against the current directory.
std::string ExpandPath(const std::string& name);

// True when the file can be opened as an existing file for reading and
// writing; raises no error. A read-only file counts as absent.
bool FileExists(const std::string& name);

struct FileHandle {
  int Fd = -1;
  std::string Path;
};

// Opens an existing file for reading and writing.
FileHandle OpenExisting(const std::string& path);
// Creates an empty file (or empties nothing: fails when it cannot be made).
void CreateEmptyFile(const std::string& path);
// Opens an existing file for writing at its end.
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
void CloseFile(FileHandle& file);
