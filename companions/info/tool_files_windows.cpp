// The data tools' files on Windows (tool_files.h), with the same rules as on
// POSIX: inputs are regular files read whole up to a limit; outputs are
// written whole or not at all (a temporary file beside the target, flushed
// to disk and moved over it) and never over a file the tool reads or a game
// file it is not meant to write. A file is the same file as another when its
// volume and its index on the volume are (links, other names, other drive
// letters of the same volume).
#include "info/tool_files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "os/message_text.h"

namespace {

// The result is false whatever is passed, so a caller can record the reason and leave with one
// `return Fail(...)`; `failure` may be null.
bool Fail(FileFailure* failure, int status, const std::string& message) {
  if (failure) *failure = {status, message};
  return false;
}

std::wstring Wide(const std::string& text) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here. The
  // first call below only counts the UTF-16 units, without a terminating zero because the length
  // is given.
  if (text.empty()) return std::wstring();
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// The system's text for the error of the last Windows call, as strerror
// would give it for the C runtime's number.
std::string LastError() {
  // Must be asked before another Windows call replaces the thread's error number. Codes without a
  // case of their own read as EINVAL's text.
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return std::strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::strerror(EACCES);
    case ERROR_WRITE_PROTECT:
      return std::strerror(EROFS);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::strerror(ENOSPC);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::strerror(EEXIST);
    default:
      return std::strerror(EINVAL);
  }
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  // "name" gives "." and "C:name" gives "C:", the current folder of that drive.
  if (slash == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
  // A root keeps its separator: "C:\x" gives "C:\", since "C:" alone would mean the drive's
  // current folder.
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameName(std::string a, std::string b) {
  // Windows names are the same whatever their case.
  auto lower = [](std::string& s) {
    // tolower is undefined for negative values, which bytes above 127 become where char is signed;
    // hence the step through unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  lower(a);
  lower(b);
  return a == b;
}

// Look fills this for regular files and folders only, so the kind has to be tested before two
// identities are compared.
struct Identity {
  DWORD Volume = 0, High = 0, Low = 0;
  bool operator==(const Identity&) const = default;
};

enum class Kind { Missing, Regular, Folder, Device, Other };

// What is at `path`, and which file it is.
Kind Look(const std::string& path, Identity* identity) {
  // Access 0 asks for no reading or writing, and full sharing keeps this handle out of the way of
  // other users of the file. Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened at
  // all.
  const HANDLE handle =
      ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Kind::Missing;
  Kind kind = Kind::Other;
  const DWORD type = ::GetFileType(handle);
  BY_HANDLE_FILE_INFORMATION info;
  // Consoles, NUL and pipes are told by the handle's type first; `*identity` stays untouched for
  // them.
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
    kind = Kind::Device;
  } else if (::GetFileInformationByHandle(handle, &info)) {
    kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::Regular;
    if (identity) *identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  }
  ::CloseHandle(handle);
  return kind;
}

std::string KindName(Kind kind) {
  switch (kind) {
    case Kind::Folder: return "a folder";
    case Kind::Device: return "a character device";
    default: return "not a regular file";
  }
}

// The temporary files being written, removed when a console control event
// ends the tool before they are moved; the moves themselves finish first.
CRITICAL_SECTION Guard;
// False until the first WriteOutputs whose targets all pass the checks; Guard must not be entered
// before then.
bool GuardMade = false;
std::vector<std::wstring> Temporaries;

// Windows runs this on a thread of its own, hence the critical section. Keeping it entered blocks
// Remember, so WriteTemporary cannot start another file. FALSE hands the event to the next
// handler, by default the one that ends the process.
BOOL WINAPI RemoveTemporariesOnEnd(DWORD) {
  ::EnterCriticalSection(&Guard);
  for (const std::wstring& t : Temporaries) ::DeleteFileW(t.c_str());
  Temporaries.clear();
  // The section stays entered: the process ends as the event asks.
  return FALSE;
}

void Remember(const std::wstring& temporary) {
  ::EnterCriticalSection(&Guard);
  Temporaries.push_back(temporary);
  ::LeaveCriticalSection(&Guard);
}

void RemoveTemporaries() {
  ::EnterCriticalSection(&Guard);
  for (const std::wstring& t : Temporaries) ::DeleteFileW(t.c_str());
  Temporaries.clear();
  ::LeaveCriticalSection(&Guard);
}

// One output on its way through WriteOutputs: Look gives What and Id, WriteTemporary sets
// Temporary, and MoveAll sets Backup only when there are several targets and this one exists.
struct Target {
  std::string Given;
  bool Exists = false;
  Kind What = Kind::Missing;
  Identity Id;
  std::wstring Temporary;
  std::wstring Backup;
};

bool CheckTarget(const Target& t, const std::vector<Target>& earlier, const OutputRules& rules,
                 FileFailure* failure) {
  const std::string shown = ShownPath(t.Given);
  if (t.Exists && t.What != Kind::Regular)
    return Fail(failure, RefusedStatus,
                "will not write " + shown + ": it is " + KindName(t.What) + ", not a regular file");
  const std::string folder = FolderOf(t.Given), base = BaseOf(t.Given);
  for (const char* game : GameFileNames) {
    // A game file the tool may write is exempt from both the test by name and the test by
    // identity.
    if (std::find(rules.WritableGameFiles.begin(), rules.WritableGameFiles.end(), game) !=
        rules.WritableGameFiles.end())
      continue;
    // The name alone is enough to refuse, even where no such file exists yet.
    if (SameName(base, game))
      return Fail(failure, RefusedStatus,
                  "will not write " + shown + ": it would replace the game file " + shown);
    if (!t.Exists) continue;
    // A target with a harmless name may still be a link to a game file, so identities are compared
    // in the current folder and in the target's own.
    for (const std::string& where : {std::string("."), folder}) {
      // No backslash follows "C:", because "C:\name" would mean the root instead of the drive's
      // current folder. FolderOf never returns an empty string, so back() is valid.
      const std::string gamePath =
          where + (IsSeparator(where.back()) || where.back() == ':' ? "" : "\\") + game;
      Identity id;
      if (Look(gamePath, &id) == Kind::Regular && id == t.Id)
        return Fail(failure, RefusedStatus,
                    "will not write " + shown + ": it is the game file " + ShownPath(gamePath));
    }
  }
  if (t.Exists) {
    for (const InputFile& input : rules.Inputs) {
      Identity id;
      if (Look(input.Path, &id) == Kind::Regular && id == t.Id)
        return Fail(failure, RefusedStatus,
                    "will not write " + shown + ": it is " + input.What + " " +
                        ShownPath(input.Path) + ", which is read");
    }
    for (const Target& other : earlier)
      if (other.Exists && other.Id == t.Id)
        return Fail(failure, RefusedStatus,
                    "will not write " + shown + ": it is the same file as " +
                        ShownPath(other.Given));
    // Asked last: the refusals above hold with the force option too, so it is suggested only when
    // it would help.
    if (!rules.ReplaceExisting)
      return Fail(failure, RefusedStatus,
                  shown + " exists; give " + rules.ForceOption + " to replace it");
  }
  return true;
}

// The new content of `t` in a temporary file beside it, on disk.
bool WriteTemporary(Target& t, const std::string& bytes, FileFailure* failure) {
  const std::string shown = ShownPath(t.Given);
  static std::mt19937 random{std::random_device{}()};
  const std::string folder = FolderOf(t.Given);
  // Being in the target's folder keeps the temporary on the same volume, where the move is a
  // rename and not a copy. "out\table.dat" gives a name such as "out\.table.dat.03fa9c".
  const std::string prefix =
      folder + (IsSeparator(folder.back()) || folder.back() == ':' ? "" : "\\") + "." + BaseOf(t.Given);
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    char suffix[16];
    // 24 random bits fill exactly six hex digits; with the dot and the final zero that takes 8 of
    // the 16 bytes.
    std::snprintf(suffix, sizeof suffix, ".%06x", static_cast<unsigned>(random() & 0xFFFFFF));
    t.Temporary = Wide(prefix + suffix);
    Remember(t.Temporary);  // before it exists, so that an end in between removes it
    handle = ::CreateFileW(t.Temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name already taken is worth another draw; any other error would come again, so it
    // ends the loop and is reported.
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (handle == INVALID_HANDLE_VALUE)
    return Fail(failure, FailedStatus, "cannot write " + shown + ": " + LastError());
  const char* data = bytes.data();
  size_t left = bytes.size();
  bool done = true;
  while (left > 0 && done) {
    DWORD written = 0;
    // Written in pieces of at most 1 MiB: 2,500,000 bytes go as 1,048,576, 1,048,576 and 402,848.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(left, 1 << 20));
    done = ::WriteFile(handle, data, chunk, &written, nullptr) && written > 0;
    // A call that succeeds but writes nothing may leave no error number; it is then reported as a
    // full disk.
    if (!done && ::GetLastError() == ERROR_SUCCESS) ::SetLastError(ERROR_DISK_FULL);
    data += written;
    left -= written;
  }
  // Flushed before the move, or the new name could reach the disk ahead of its content.
  done = done && ::FlushFileBuffers(handle);
  // The text is taken before CloseHandle, which may replace the error number.
  const std::string error = done ? "" : LastError();
  if (!::CloseHandle(handle) && done) return Fail(failure, FailedStatus, "cannot write " + shown + ": " + LastError());
  if (!done) return Fail(failure, FailedStatus, "cannot write " + shown + ": " + error);
  return true;
}

// Moves every temporary over its target; when one fails, the targets moved
// before it get their old files back (kept under a second name meanwhile).
bool MoveAll(std::vector<Target>& targets, FileFailure* failure) {
  // A single move needs no way back: if it fails, there is no earlier one to undo.
  const bool several = targets.size() > 1;
  if (several)
    for (Target& t : targets) {
      if (!t.Exists) continue;
      t.Backup = t.Temporary + L".old";
      // A hard link gives the old content a second name without copying it, and the target keeps
      // its own name until the move replaces it.
      if (!::CreateHardLinkW(t.Backup.c_str(), Wide(t.Given).c_str(), nullptr)) {
        const std::string error = LastError();
        // Backup is already set for `t` although its link was not made, so that name is not ours
        // to delete.
        for (Target& u : targets)
          if (!u.Backup.empty() && &u != &t) ::DeleteFileW(u.Backup.c_str());
        return Fail(failure, FailedStatus, "cannot write " + ShownPath(t.Given) + ": " + error);
      }
    }
  for (size_t i = 0; i < targets.size(); ++i) {
    if (::MoveFileExW(targets[i].Temporary.c_str(), Wide(targets[i].Given).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      continue;
    const std::string error = LastError();
    // Undoes the moves before the failed one. If the third of three fails (i = 2), targets 0 and 1
    // are undone: one that existed gets its old file back, a new one is deleted.
    for (size_t k = 0; k < i; ++k) {
      if (targets[k].Exists)
        ::MoveFileExW(targets[k].Backup.c_str(), Wide(targets[k].Given).c_str(),
                      MOVEFILE_REPLACE_EXISTING);
      else
        ::DeleteFileW(Wide(targets[k].Given).c_str());
    }
    for (Target& t : targets)
      if (!t.Backup.empty()) ::DeleteFileW(t.Backup.c_str());
    return Fail(failure, FailedStatus, "cannot write " + ShownPath(targets[i].Given) + ": " + error);
  }
  for (Target& t : targets)
    if (!t.Backup.empty()) ::DeleteFileW(t.Backup.c_str());
  return true;
}

}  // namespace

std::string ShownPath(const std::string& path) { return EscapedForMessage(path); }

bool ReadInputFile(const std::string& path, const std::string& what, std::size_t limit,
                   bool prefixOnly, std::string* bytes, FileFailure* failure) {
  const std::string shown = what.empty() ? ShownPath(path) : what + " " + ShownPath(path);
  const Kind kind = Look(path, nullptr);
  // Missing is let through: the open below then fails and errno supplies the exact reason.
  if (kind == Kind::Folder || kind == Kind::Device || kind == Kind::Other)
    return Fail(failure, RefusedStatus,
                "cannot read " + shown + ": it is " + KindName(kind) + ", not a regular file");
  const int fd = ::_wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return Fail(failure, FailedStatus, "cannot read " + shown + ": " + std::strerror(errno));
  struct _stat64 info;
  if (::_fstat64(fd, &info) != 0) {
    // Kept now because _close may overwrite errno.
    const int error = errno;
    ::_close(fd);
    return Fail(failure, FailedStatus, "cannot read " + shown + ": " + std::strerror(error));
  }
  const std::string tooLarge = "cannot read " + shown + ": it holds more than " +
                               std::to_string(limit) + " bytes, the most read here";
  if (!prefixOnly && static_cast<unsigned long long>(info.st_size) > limit) {
    ::_close(fd);
    return Fail(failure, RefusedStatus, tooLarge);
  }
  // The extra byte shows a file that grew after its size was taken. With a limit of 1000 up to
  // 1001 bytes are read, and 1001 is refused below; a prefix read stops at 1000 and is accepted.
  const size_t wanted = prefixOnly ? limit : limit + 1;
  bytes->clear();
  // The size is only a hint for the reservation, capped so that a prefix of a huge file does not
  // reserve the whole of it.
  bytes->reserve(std::min<size_t>(wanted, static_cast<size_t>(info.st_size)));
  // Static, so the 64 KiB stay off the stack; calls share the buffer and must not overlap.
  static char buffer[65536];
  while (bytes->size() < wanted) {
    const int n = ::_read(fd, buffer, static_cast<unsigned>(std::min(sizeof buffer, wanted - bytes->size())));
    if (n < 0) {
      const int error = errno;
      ::_close(fd);
      return Fail(failure, FailedStatus, "cannot read " + shown + ": " + std::strerror(error));
    }
    if (n == 0) break;
    bytes->append(buffer, static_cast<size_t>(n));
  }
  ::_close(fd);
  if (bytes->size() > limit) return Fail(failure, RefusedStatus, tooLarge);
  return true;
}

bool WriteOutputs(const std::vector<OutputFile>& outputs, const OutputRules& rules,
                  FileFailure* failure) {
  std::vector<Target> targets;
  // Every target is checked before anything is written, so a refusal leaves the disk as it was. A
  // target joins the list after its own check and is not compared with itself.
  for (const OutputFile& output : outputs) {
    Target t;
    t.Given = output.Path;
    t.What = Look(output.Path, &t.Id);
    t.Exists = t.What != Kind::Missing;
    if (!CheckTarget(t, targets, rules, failure)) return false;
    targets.push_back(t);
  }
  if (!GuardMade) {
    ::InitializeCriticalSection(&Guard);
    GuardMade = true;
  }
  ::SetConsoleCtrlHandler(RemoveTemporariesOnEnd, TRUE);
  bool written = true;
  for (size_t i = 0; i < targets.size() && written; ++i)
    written = WriteTemporary(targets[i], outputs[i].Bytes, failure);
  if (written) {
    // Moved all or none: an end waits until the moves are done.
    ::EnterCriticalSection(&Guard);
    written = MoveAll(targets, failure);
    // After the moves the temporary names are no longer ours, so they are forgotten. After a
    // failure they stay listed for RemoveTemporaries to delete.
    if (written) Temporaries.clear();
    ::LeaveCriticalSection(&Guard);
  }
  RemoveTemporaries();
  ::SetConsoleCtrlHandler(RemoveTemporariesOnEnd, FALSE);
  return written;
}

bool WriteStandardOutput(const std::string& text, FileFailure* failure) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // fwrite may only have filled the buffer, so the flush has to succeed as well; ferror also
  // remembers a failure of earlier output.
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return true;
  return Fail(failure, FailedStatus,
              std::string("cannot write to standard output: ") + std::strerror(errno));
}
