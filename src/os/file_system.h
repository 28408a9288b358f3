// The file system as the companion tools use it: what stands at a path,
// reading a regular file, and replacing files through a temporary file
// beside each. The rules the tools follow with them (what may be read or
// written, all or nothing) are theirs (companions/info/tool_files.cpp);
// here is only what differs between the platforms. Each platform has its
// own (os/posix/file_system_posix.cpp, also for the web; os/windows/).
//
// Names are UTF-8. An error is a C runtime error number (errno), also on
// Windows, so that the messages read the same everywhere.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "os/files.h"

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
