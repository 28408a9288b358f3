// The companion tools' file system on Windows: the wide-character file
// calls on handles, a file's identity by its volume and its index there
// (links, other names, other drive letters of the same volume are the same
// file), MoveFileExW for the replacement, hard links for the second names.
#include "os/platform.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>

#include "os/windows/platform_windows.h"

namespace {

HANDLE Handle(OpenedFile file) { return reinterpret_cast<HANDLE>(file.Value); }
OpenedFile Opened(HANDLE handle) { return {reinterpret_cast<std::intptr_t>(handle)}; }

// The C runtime's error number for the last Windows call.
int LastErrno() {
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    default:
      return EINVAL;
  }
}

bool Failed(int* error) {
  *error = LastErrno();
  return false;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

FileLook LookOfHandle(HANDLE handle) {
  FileLook look;
  const DWORD type = ::GetFileType(handle);
  BY_HANDLE_FILE_INFORMATION info;
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
    look.Kind = FileKind::CharacterDevice;
  } else if (::GetFileInformationByHandle(handle, &info)) {
    look.Kind =
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder : FileKind::Regular;
    look.Identity = {info.dwVolumeSerialNumber,
                     static_cast<unsigned long long>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
    look.Size = static_cast<unsigned long long>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  } else {
    look.Kind = FileKind::Other;
  }
  return look;
}

}  // namespace

FileLook LookAtPath(const std::string& path, bool) {
  const HANDLE handle = ::CreateFileW(WideFromUtf8(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    FileLook missing;
    missing.Error = LastErrno();
    return missing;
  }
  const FileLook look = LookOfHandle(handle);
  ::CloseHandle(handle);
  return look;
}

std::string PathBehindLinks(const std::string& path, int*) { return path; }

OpenedFile OpenToRead(const std::string& path, int* error) {
  const HANDLE handle =
      ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) Failed(error);
  return Opened(handle);
}

FileLook LookAtOpenFile(OpenedFile file) { return LookOfHandle(Handle(file)); }

long long ReadSome(OpenedFile file, void* buffer, std::size_t count, int* error) {
  DWORD got = 0;
  const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1 << 20));
  if (!::ReadFile(Handle(file), buffer, chunk, &got, nullptr)) {
    Failed(error);
    return -1;
  }
  return got;
}

OpenedFile CreateTemporaryFile(const std::string& prefix, std::string* path, int* error) {
  static std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%06x", static_cast<unsigned>(random() & 0xFFFFFF));
    const std::string name = prefix + suffix;
    const HANDLE handle = ::CreateFileW(WideFromUtf8(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      *path = name;
      return Opened(handle);
    }
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  Failed(error);
  return {};
}

// Windows files have no permission bits or owner of ours to give.
bool TakeOverFrom(OpenedFile, const FileLook*, int*) { return true; }

bool WriteWhole(OpenedFile file, const std::string& bytes, int* error) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(left, 1 << 20));
    if (!::WriteFile(Handle(file), data, chunk, &written, nullptr) || written == 0) {
      if (::GetLastError() == ERROR_SUCCESS) ::SetLastError(ERROR_DISK_FULL);
      return Failed(error);
    }
    data += written;
    left -= written;
  }
  return true;
}

bool FlushToDisk(OpenedFile file, int* error) {
  return ::FlushFileBuffers(Handle(file)) || Failed(error);
}

bool CloseOpenFile(OpenedFile file, int* error) {
  return ::CloseHandle(Handle(file)) || Failed(error);
}

bool MakeSecondName(const std::string& existing, const std::string& second, int* error) {
  return ::CreateHardLinkW(WideFromUtf8(second).c_str(), WideFromUtf8(existing).c_str(),
                           nullptr) ||
         Failed(error);
}

bool PutInPlace(const std::string& from, const std::string& to, int* error) {
  return ::MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
         Failed(error);
}

void RemoveFile(const std::string& path) { ::DeleteFileW(WideFromUtf8(path).c_str()); }

// The moves are written through (MOVEFILE_WRITE_THROUGH).
void SyncFolder(const std::string&) {}

std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos)
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::string BaseOfPath(const std::string& path) {
  const size_t slash = path.find_last_of("/\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  return folder + (IsSeparator(folder.back()) || folder.back() == ':' ? "" : "\\") + name;
}

bool SameFileName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
