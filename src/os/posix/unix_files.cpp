#include "os/posix/unix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "os/files.h"

int OpenUnixDescriptor(const std::string& path, FileAccess access, int always) {
  switch (access) {
    case FileAccess::ReadWrite:
      return ::open(path.c_str(), O_RDWR | always);
    case FileAccess::CreateWrite:
      return ::open(path.c_str(), O_WRONLY | O_CREAT | always, 0666);
    case FileAccess::ReadAppend:
      return ::open(path.c_str(), O_RDWR | O_APPEND | always);
  }
  errno = EINVAL;
  return -1;
}

bool IsFullPath(const std::string& name) { return !name.empty() && name[0] == '/'; }

std::string CurrentFolder() {
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return "";
  std::string path = cwd;
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

namespace {

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<unsigned long long>(info.st_dev),
          static_cast<unsigned long long>(info.st_ino)};
}

}  // namespace

bool IdentityOfDescriptor(int fd, FileIdentity* identity) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  *identity = IdentityOf(info);
  return true;
}

bool IdentityOfPath(const std::string& path, FileIdentity* identity) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  *identity = IdentityOf(info);
  return true;
}

std::string PathCreatedAt(const std::string& path) {
  std::string name = path;
  // As many links as the system itself follows before it gives up.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(name.c_str(), target, sizeof target - 1);
    if (length <= 0) break;
    const std::string to(target, static_cast<size_t>(length));
    const size_t slash = name.find_last_of('/');
    name = to[0] == '/' || slash == std::string::npos ? to : name.substr(0, slash + 1) + to;
  }
  const size_t slash = name.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  char* resolved = ::realpath(folder.c_str(), nullptr);
  if (!resolved) return name;
  const std::string full = resolved;
  std::free(resolved);
  return (full == "/" ? full : full + "/") + base;
}
