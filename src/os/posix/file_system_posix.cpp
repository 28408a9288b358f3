// The companion tools' file system on POSIX, and on the web (emscripten's
// file systems have the same calls): lstat and realpath, open(2) that never
// waits, mkostemp, fsync, link(2) and rename(2).
#include "os/platform.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

int Fd(OpenedFile file) { return static_cast<int>(file.Value); }

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISCHR(mode)) return FileKind::CharacterDevice;
  if (S_ISBLK(mode)) return FileKind::BlockDevice;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  if (S_ISLNK(mode)) return FileKind::SymbolicLink;
  return FileKind::Other;
}

FileLook LookOf(const struct stat& info) {
  FileLook look;
  look.Kind = KindOf(info.st_mode);
  look.Identity = {static_cast<unsigned long long>(info.st_dev),
                   static_cast<unsigned long long>(info.st_ino)};
  look.Size = static_cast<unsigned long long>(info.st_size);
  look.Permissions = info.st_mode & 0777;
  look.Owner = info.st_uid;
  look.Group = info.st_gid;
  return look;
}

FileLook Missing(int error) {
  FileLook look;
  look.Error = error;
  return look;
}

bool Failed(int* error) {
  *error = errno;
  return false;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FileLook LookAtPath(const std::string& path, bool followLinks) {
  struct stat info;
  const int result = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  return result == 0 ? LookOf(info) : Missing(errno);
}

std::string PathBehindLinks(const std::string& path, int* error) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) {
    *error = errno;
    return "";
  }
  std::string full = resolved;
  ::free(resolved);
  return full;
}

OpenedFile OpenToRead(const std::string& path, int* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) *error = errno;
  return {fd};
}

FileLook LookAtOpenFile(OpenedFile file) {
  struct stat info;
  return ::fstat(Fd(file), &info) == 0 ? LookOf(info) : Missing(errno);
}

long long ReadSome(OpenedFile file, void* buffer, std::size_t count, int* error) {
  for (;;) {
    const ssize_t n = ::read(Fd(file), buffer, count);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    *error = errno;
    return -1;
  }
}

OpenedFile CreateTemporaryFile(const std::string& prefix, std::string* path, int* error) {
  char name[PATH_MAX];
  const std::string pattern = prefix + ".XXXXXX";
  if (pattern.size() >= sizeof name) {
    *error = ENAMETOOLONG;
    return {};
  }
  std::memcpy(name, pattern.c_str(), pattern.size() + 1);
  const int fd = ::mkostemp(name, O_CLOEXEC);
  if (fd < 0) {
    *error = errno;
    return {};
  }
  *path = name;
  return {fd};
}

bool TakeOverFrom(OpenedFile file, const FileLook* old, int* error) {
  // The old file's owner where we may give it (root may), and its
  // permission bits; never its set-id bits, which belong to that owner.
  if (old && ::fchown(Fd(file), old->Owner, old->Group) != 0) {
    // Best effort: the new file is then the writer's, as any file it makes.
  }
  const mode_t mode = old ? static_cast<mode_t>(old->Permissions) : NewFileMode();
  return ::fchmod(Fd(file), mode) == 0 || Failed(error);
}

bool WriteWhole(OpenedFile file, const std::string& bytes, int* error) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(Fd(file), data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *error = n == 0 ? ENOSPC : errno;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool FlushToDisk(OpenedFile file, int* error) { return ::fsync(Fd(file)) == 0 || Failed(error); }

bool CloseOpenFile(OpenedFile file, int* error) { return ::close(Fd(file)) == 0 || Failed(error); }

bool MakeSecondName(const std::string& existing, const std::string& second, int* error) {
  return ::link(existing.c_str(), second.c_str()) == 0 || Failed(error);
}

bool PutInPlace(const std::string& from, const std::string& to, int* error) {
  return ::rename(from.c_str(), to.c_str()) == 0 || Failed(error);
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the files themselves are on disk already
  ::close(fd);
}

std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOfPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

bool SameFileName(const std::string& a, const std::string& b) { return a == b; }
