#include "os/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "os/platform.h"
#include "os/program_end.h"

std::string ExpandPath(const std::string& name) {
  if (IsFullPath(name)) return name;
  const std::string folder = CurrentFolder();
  if (folder.empty()) return name;
  return folder + name;
}

bool IsRegularFileMode(unsigned mode) { return S_ISREG(mode); }
bool IsCharacterDeviceMode(unsigned mode) { return S_ISCHR(mode); }
bool FileProbe::IsRegularFile() const { return Opened && S_ISREG(Mode); }
bool FileProbe::IsCharacterDevice() const { return Opened && S_ISCHR(Mode); }

std::string FileProbe::Reason() const {
  if (!Opened) {
    std::string reason = std::strerror(Error);
    if (Error == EACCES || Error == EROFS || Error == ETXTBSY || Error == EPERM)
      reason += " (it is opened for reading and writing)";
    return reason;
  }
  if (S_ISREG(Mode)) return "";
  return FileKindName(Mode) + ", not a regular file";
}

std::string FileKindName(unsigned mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a directory";
#ifdef S_ISSOCK
  if (S_ISSOCK(mode)) return "a socket";
#endif
  if (S_ISREG(mode)) return "a regular file";
  return "not a file";
}

FileProbe ProbeFile(const std::string& path) {
  const int saved = errno;
  FileProbe probe;
  const int fd = OpenDescriptor(path, FileAccess::ReadWrite);
  if (fd < 0) {
    probe.Error = errno;
  } else {
    struct stat info;
    if (::fstat(fd, &info) == 0) {
      probe.Opened = true;
      probe.Mode = info.st_mode;
    } else {
      probe.Error = errno;
    }
    ::close(fd);
  }
  errno = saved;
  return probe;
}

bool FileExists(const std::string& name) { return ProbeFile(ExpandPath(name)).IsRegularFile(); }

FileHandle OpenExisting(const std::string& path) {
  int fd = OpenDescriptor(path, FileAccess::ReadWrite);
  if (fd < 0) FatalIoError(errno, path);
  return FileHandle{fd, path};
}

void CreateEmptyFile(const std::string& path) {
  // No O_TRUNC: an existing file that only failed the read-write test keeps
  // its content.
  int fd = OpenDescriptor(path, FileAccess::CreateWrite);
  if (fd < 0) FatalIoError(errno, path);
  if (::close(fd) != 0) FatalIoError(errno, path);
}

FileHandle OpenForAppend(const std::string& path) {
  int fd = OpenDescriptor(path, FileAccess::ReadAppend);
  if (fd < 0) FatalIoError(errno, path);
  return FileHandle{fd, path};
}

std::size_t ReadAvailable(FileHandle& file, void* buffer, std::size_t count) {
  char* out = static_cast<char*>(buffer);
  std::size_t got = 0;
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
  if (ReadAvailable(file, buffer, count) < count) FatalIoError(ReadPastEndError, file.Path);
}

bool AtEndOfFile(FileHandle& file) {
  off_t position = ::lseek(file.Fd, 0, SEEK_CUR);
  if (position < 0) FatalIoError(errno, file.Path);
  return position >= FileSize(file);
}

void SeekTo(FileHandle& file, long long offset) {
  if (::lseek(file.Fd, static_cast<off_t>(offset), SEEK_SET) < 0)
    FatalIoError(errno, file.Path);
}

bool TryFileSize(FileHandle& file, long long* size) {
  struct stat info;
  if (::fstat(file.Fd, &info) != 0) return false;
  *size = info.st_size;
  return true;
}

long long FileSize(FileHandle& file) {
  long long size = 0;
  if (!TryFileSize(file, &size)) FatalIoError(errno, file.Path);
  return size;
}

unsigned FileModeOf(FileHandle& file) {
  struct stat info;
  if (::fstat(file.Fd, &info) != 0) FatalIoError(errno, file.Path);
  return info.st_mode;
}

bool TryTruncateFile(FileHandle& file, long long size) {
  return ::ftruncate(file.Fd, static_cast<off_t>(size)) == 0;
}

void TruncateFile(FileHandle& file, long long size) {
  if (!TryTruncateFile(file, size)) FatalIoError(errno, file.Path);
}

int TryWriteAll(FileHandle& file, const void* buffer, std::size_t count, std::size_t* written) {
  const char* in = static_cast<const char*>(buffer);
  *written = 0;
  while (*written < count) {
    ssize_t n = ::write(file.Fd, in + *written, count - *written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == ENOSPC ? DiskFullError : errno;
    }
    if (n == 0) return DiskFullError;
    *written += static_cast<std::size_t>(n);
  }
  return 0;
}

void WriteAll(FileHandle& file, const void* buffer, std::size_t count) {
  std::size_t written = 0;
  if (const int error = TryWriteAll(file, buffer, count, &written)) FatalIoError(error, file.Path);
}

bool TryFilePosition(FileHandle& file, long long* position) {
  const auto at = ::lseek(file.Fd, 0, SEEK_CUR);
  if (at < 0) return false;
  *position = static_cast<long long>(at);
  return true;
}

std::size_t ReadStandardInput(void* buffer, std::size_t count) {
  for (;;) {
    WaitUntilReady(STDIN_FILENO, false);
    EndOnPendingSignal();
    const ssize_t n = ::read(STDIN_FILENO, buffer, count);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR || errno == EAGAIN) continue;
    FatalIoError(errno, StandardInputName);
  }
}

int WriteAllToStandardOutput(const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      WaitUntilReady(STDOUT_FILENO, true);
      continue;
    }
    if (n < 0) return errno == ENOSPC ? DiskFullError : errno;
    if (n == 0) return DiskFullError;
    data += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}

void DiscardFile(FileHandle& file) {
  if (file.Fd >= 0) ::close(file.Fd);
  file.Fd = -1;
}

void CloseFile(FileHandle& file) {
  if (file.Fd < 0) return;
  int fd = file.Fd;
  file.Fd = -1;
  if (::close(fd) != 0) FatalIoError(errno, file.Path);
}
