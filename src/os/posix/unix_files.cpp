#include "os/posix/unix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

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
