#include "console/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "console/program_end.h"

std::string ExpandPath(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return name;
  std::string path = cwd;
  if (path.empty() || path.back() != '/') path += '/';
  return path + name;
}

bool FileExists(const std::string& name) {
  const std::string path = ExpandPath(name);
  const int saved = errno;
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
  errno = saved;
  return fd >= 0;
}

FileHandle OpenExisting(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) FatalIoError(errno, path);
  return FileHandle{fd, path};
}

void CreateEmptyFile(const std::string& path) {
  // No O_TRUNC: an existing file that only failed the read-write test keeps
  // its content.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) FatalIoError(errno, path);
  if (::close(fd) != 0) FatalIoError(errno, path);
}

FileHandle OpenForAppend(const std::string& path) {
  FileHandle file = OpenExisting(path);
  if (::lseek(file.Fd, 0, SEEK_END) < 0) FatalIoError(errno, path);
  return file;
}

std::size_t ReadAvailable(FileHandle& file, void* buffer, std::size_t count) {
  char* out = static_cast<char*>(buffer);
  std::size_t got = 0;
  // One read may deliver less than asked, so 100 bytes can arrive as 60 and then 40; only a return
  // of 0 means the end.
  while (got < count) {
    ssize_t n = ::read(file.Fd, out + got, count - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      FatalIoError(errno, file.Path);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void ReadExact(FileHandle& file, void* buffer, std::size_t count) {
  // Read errors have ended the program inside ReadAvailable, so a short count here means the file
  // ended.
  if (ReadAvailable(file, buffer, count) < count) FatalIoError(ReadPastEndError, file.Path);
}

bool AtEndOfFile(FileHandle& file) {
  off_t position = ::lseek(file.Fd, 0, SEEK_CUR);
  if (position < 0) FatalIoError(errno, file.Path);
  // A seek or a truncation can leave the position beyond the end, hence not a plain equality.
  return position >= FileSize(file);
}

void SeekTo(FileHandle& file, long long offset) {
  if (::lseek(file.Fd, static_cast<off_t>(offset), SEEK_SET) < 0)
    FatalIoError(errno, file.Path);
}

long long FileSize(FileHandle& file) {
  struct stat info;
  if (::fstat(file.Fd, &info) != 0) FatalIoError(errno, file.Path);
  return info.st_size;
}

void TruncateFile(FileHandle& file, long long size) {
  if (::ftruncate(file.Fd, static_cast<off_t>(size)) != 0) FatalIoError(errno, file.Path);
}

void WriteAll(FileHandle& file, const void* buffer, std::size_t count) {
  const char* in = static_cast<const char*>(buffer);
  while (count > 0) {
    ssize_t n = ::write(file.Fd, in, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      FatalIoError(errno == ENOSPC ? DiskFullError : errno, file.Path);
    }
    // Without progress the loop would never finish, so a zero write counts as a full disk.
    if (n == 0) FatalIoError(DiskFullError, file.Path);
    in += n;
    count -= static_cast<std::size_t>(n);
  }
}

void CloseFile(FileHandle& file) {
  if (file.Fd < 0) return;
  int fd = file.Fd;
  // Cleared before the close, so a repeated CloseFile returns early instead of closing a number
  // that may belong to another file by then.
  file.Fd = -1;
  if (::close(fd) != 0) FatalIoError(errno, file.Path);
}
