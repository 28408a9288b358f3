#include "info/tool_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "os/message_text.h"

namespace {

bool Fail(FileFailure* failure, int status, const std::string& message) {
  if (failure) *failure = {status, message};
  return false;
}

std::string KindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The temporary files being written, removed when an end signal comes
// before they are renamed: a plain array, read by the handler.
constexpr int MaxTemporaries = 8;
char Temporaries[MaxTemporaries][PATH_MAX];
volatile sig_atomic_t TemporaryCount = 0;
const int EndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction SavedActions[4];

void RemoveTemporariesAndDie(int signal) {
  for (int i = 0; i < TemporaryCount; ++i) ::unlink(Temporaries[i]);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void RemoveTemporariesOnEndSignals() {
  for (int i = 0; i < 4; ++i) {
    struct sigaction action = {};
    action.sa_handler = RemoveTemporariesAndDie;
    sigemptyset(&action.sa_mask);
    for (int s : EndSignals) sigaddset(&action.sa_mask, s);
    sigaction(EndSignals[i], &action, &SavedActions[i]);
  }
}

void RestoreEndSignals() {
  for (int i = 0; i < 4; ++i) sigaction(EndSignals[i], &SavedActions[i], nullptr);
}

void RemoveTemporaries() {
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  for (int i = 0; i < TemporaryCount; ++i) ::unlink(Temporaries[i]);
  TemporaryCount = 0;
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// What one output is about to replace.
struct Target {
  std::string Given;   // the path as given
  std::string Path;    // the file written: symbolic links followed
  bool Exists = false;
  struct stat Info = {};
  std::string Temporary;
  std::string Backup;  // a second name of the old file, while renaming
};

bool ResolveTarget(const OutputFile& output, Target* t, FileFailure* failure) {
  t->Given = output.Path;
  t->Path = output.Path;
  struct stat link;
  if (::lstat(output.Path.c_str(), &link) != 0) {
    if (errno == ENOENT) return true;
    return Fail(failure, FailedStatus,
                "cannot write " + ShownPath(output.Path) + ": " + std::strerror(errno));
  }
  if (S_ISLNK(link.st_mode)) {
    char* resolved = ::realpath(output.Path.c_str(), nullptr);
    if (!resolved)
      return Fail(failure, RefusedStatus,
                  "will not write " + ShownPath(output.Path) +
                      ": a symbolic link to a file that cannot be found (" + std::strerror(errno) +
                      ")");
    t->Path = resolved;
    ::free(resolved);
    if (::stat(t->Path.c_str(), &link) != 0)
      return Fail(failure, FailedStatus,
                  "cannot write " + ShownPath(output.Path) + ": " + std::strerror(errno));
  }
  t->Exists = true;
  t->Info = link;
  return true;
}

bool CheckTarget(const Target& t, const std::vector<Target>& earlier, const OutputRules& rules,
                 FileFailure* failure) {
  const std::string shown = ShownPath(t.Given);
  if (t.Exists && !S_ISREG(t.Info.st_mode))
    return Fail(failure, RefusedStatus,
                "will not write " + shown + ": it is " + KindName(t.Info.st_mode) +
                    ", not a regular file");
  const std::string folder = FolderOf(t.Path), base = BaseOf(t.Path);
  for (const char* game : GameFileNames) {
    if (std::find(rules.WritableGameFiles.begin(), rules.WritableGameFiles.end(), game) !=
        rules.WritableGameFiles.end())
      continue;
    if (base == game)
      return Fail(failure, RefusedStatus,
                  "will not write " + shown + ": it would replace the game file " +
                      ShownPath(t.Path));
    if (!t.Exists) continue;
    for (const std::string& where : {std::string("."), folder}) {
      const std::string gamePath = where + "/" + game;
      struct stat info;
      if (::stat(gamePath.c_str(), &info) == 0 && SameFile(info, t.Info))
        return Fail(failure, RefusedStatus,
                    "will not write " + shown + ": it is the game file " + ShownPath(gamePath));
    }
  }
  if (t.Exists) {
    for (const InputFile& input : rules.Inputs) {
      struct stat info;
      if (::stat(input.Path.c_str(), &info) == 0 && SameFile(info, t.Info))
        return Fail(failure, RefusedStatus,
                    "will not write " + shown + ": it is " + input.What + " " +
                        ShownPath(input.Path) + ", which is read");
    }
    for (const Target& other : earlier)
      if (other.Exists && SameFile(other.Info, t.Info))
        return Fail(failure, RefusedStatus,
                    "will not write " + shown + ": it is the same file as " +
                        ShownPath(other.Given));
    if (!rules.ReplaceExisting)
      return Fail(failure, RefusedStatus,
                  shown + " exists; give " + rules.ForceOption + " to replace it");
  }
  return true;
}

bool WriteWhole(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The new content of `t` in a temporary file beside it, on disk.
bool WriteTemporary(Target& t, const std::string& bytes, FileFailure* failure) {
  const std::string shown = ShownPath(t.Given);
  if (TemporaryCount >= MaxTemporaries)
    return Fail(failure, FailedStatus, "cannot write " + shown + ": too many outputs");
  std::string name = FolderOf(t.Path) + "/." + BaseOf(t.Path) + ".XXXXXX";
  if (name.size() >= PATH_MAX)
    return Fail(failure, FailedStatus, "cannot write " + shown + ": " + std::strerror(ENAMETOOLONG));
  // Listed before it exists, so that a signal in between still removes it.
  std::memcpy(Temporaries[TemporaryCount], name.c_str(), name.size() + 1);
  TemporaryCount = TemporaryCount + 1;
  const int fd = ::mkostemp(Temporaries[TemporaryCount - 1], O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    TemporaryCount = TemporaryCount - 1;
    return Fail(failure, FailedStatus, "cannot write " + shown + ": " + std::strerror(error));
  }
  t.Temporary = Temporaries[TemporaryCount - 1];
  // The old file's owner where we may give it (root may), and its
  // permission bits; never its set-id bits, which belong to that owner.
  if (t.Exists && ::fchown(fd, t.Info.st_uid, t.Info.st_gid) != 0) {
    // Best effort: the new file is then the writer's, as any file it makes.
  }
  const mode_t mode = t.Exists ? (t.Info.st_mode & 0777) : NewFileMode();
  bool done = ::fchmod(fd, mode) == 0 && WriteWhole(fd, bytes) && ::fsync(fd) == 0;
  const int error = errno;
  if (::close(fd) != 0 && done) {
    done = false;
  } else {
    errno = error;
  }
  if (!done)
    return Fail(failure, FailedStatus, "cannot write " + shown + ": " + std::strerror(errno));
  return true;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the files themselves are on disk already
  ::close(fd);
}

// ---- The rename marker
// Two outputs or more are renamed one after the other. So that a process
// killed between those renames (kill -9, a power cut) leaves no mix of new
// and old files, the renames still to do are written first into a marker in
// the first output's folder, on disk before the first of them; it goes when
// they are done. The next write of a tool into that folder finds it and
// does what it lists before anything else: every output is new then, as its
// temporary file was complete and on disk before the marker was written.
constexpr const char* MarkName = ".catsclaw-renames";

std::string MarkPath(const std::string& folder) { return folder + "/" + MarkName; }

// `path` with its folder made absolute (links in it resolved): the marker's
// names hold wherever the next tool runs.
std::string AbsoluteName(const std::string& path) {
  char* folder = ::realpath(FolderOf(path).c_str(), nullptr);
  if (!folder) return path;
  const std::string name = folder;
  ::free(folder);
  return (name == "/" ? "" : name) + "/" + BaseOf(path);
}

// Writes the marker whole (temporary file, on disk, renamed), with the
// renames in their order and the backups to remove afterwards.
bool WriteMark(const std::string& folder, const std::vector<Target>& targets) {
  std::string text;
  for (const Target& t : targets) {
    text += std::string("rename") + '\0' + AbsoluteName(t.Temporary) + '\0' +
            AbsoluteName(t.Path) + '\0';
    if (!t.Backup.empty()) text += std::string("remove") + '\0' + AbsoluteName(t.Backup) + '\0';
  }
  std::string temporary = MarkPath(folder) + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool done = WriteWhole(fd, text) && ::fsync(fd) == 0;
  if (::close(fd) != 0) done = false;
  if (done && ::rename(temporary.c_str(), MarkPath(folder).c_str()) == 0) {
    SyncFolder(folder);
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

void RemoveMark(const std::string& folder) {
  ::unlink(MarkPath(folder).c_str());
  SyncFolder(folder);
}

// Whether a marker's rename is one a tool of ours would make: a temporary
// ".NAME.XXXXXX" onto NAME in the same folder (a stray marker can move
// nothing else).
bool OursToRename(const std::string& temporary, const std::string& target) {
  const std::string base = BaseOf(target), from = BaseOf(temporary);
  return FolderOf(temporary) == FolderOf(target) && from.size() == base.size() + 8 &&
         from.compare(0, base.size() + 2, "." + base + ".") == 0;
}

// Does what the marker in `folder` lists, when there is one.
bool CompleteMarkedRenames(const std::string& folder, FileFailure* failure) {
  std::string text;
  FileFailure unread;
  struct stat info;
  if (::lstat(MarkPath(folder).c_str(), &info) != 0 && errno == ENOENT) return true;
  if (!ReadInputFile(MarkPath(folder), "", 1 << 16, false, &text, &unread))
    return Fail(failure, FailedStatus,
                "cannot complete an unfinished write of an earlier run: " + unread.Message);
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\0', at);
    if (end == std::string::npos) break;
    words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::vector<std::string> folders;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "rename" && i + 2 < words.size()) {
      const std::string& from = words[i + 1];
      const std::string& to = words[i + 2];
      i += 2;
      if (!OursToRename(from, to) || ::lstat(from.c_str(), &info) != 0) continue;  // done before
      if (::rename(from.c_str(), to.c_str()) != 0)
        return Fail(failure, FailedStatus,
                    "cannot complete the unfinished write of " + ShownPath(to) + ": " +
                        std::strerror(errno));
      folders.push_back(FolderOf(to));
    } else if (words[i] == "remove" && i + 1 < words.size()) {
      const std::string& backup = words[++i];
      if (BaseOf(backup).size() > 4 && BaseOf(backup)[0] == '.' &&
          backup.compare(backup.size() - 4, 4, ".old") == 0)
        ::unlink(backup.c_str());
    }
  }
  for (const std::string& f : folders) SyncFolder(f);
  RemoveMark(folder);
  return true;
}

// Renames every temporary over its target; when one fails, the targets
// renamed before it get their old files back from a second name made for
// each beforehand. Where the file system has no hard links (FAT) there is
// no second name: such a target keeps its new file then.
bool RenameAll(std::vector<Target>& targets, FileFailure* failure) {
  if (targets.size() > 1)
    for (Target& t : targets) {
      if (!t.Exists) continue;
      t.Backup = t.Temporary + ".old";
      if (::link(t.Path.c_str(), t.Backup.c_str()) != 0) t.Backup.clear();
    }
  const auto removeBackups = [&] {
    for (Target& t : targets)
      if (!t.Backup.empty()) ::unlink(t.Backup.c_str());
  };
  const std::string markFolder = FolderOf(targets.front().Given);
  if (targets.size() > 1 && !WriteMark(markFolder, targets)) {
    const int error = errno;
    removeBackups();
    return Fail(failure, FailedStatus,
                "cannot write " + ShownPath(MarkPath(markFolder)) + ": " + std::strerror(error));
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    if (::rename(targets[i].Temporary.c_str(), targets[i].Path.c_str()) == 0) continue;
    const int error = errno;
    for (size_t k = 0; k < i; ++k) {
      if (!targets[k].Exists)
        ::unlink(targets[k].Path.c_str());
      else if (!targets[k].Backup.empty() &&
               ::rename(targets[k].Backup.c_str(), targets[k].Path.c_str()) == 0)
        targets[k].Backup.clear();
    }
    removeBackups();
    if (targets.size() > 1) RemoveMark(markFolder);
    return Fail(failure, FailedStatus,
                "cannot write " + ShownPath(targets[i].Given) + ": " + std::strerror(error));
  }
  for (Target& t : targets) SyncFolder(FolderOf(t.Path));
  // The renames are on disk: the marker may go, then the backups.
  if (targets.size() > 1) RemoveMark(markFolder);
  removeBackups();
  return true;
}

}  // namespace

std::string ShownPath(const std::string& path) { return EscapedForMessage(path); }

bool ReadInputFile(const std::string& path, const std::string& what, std::size_t limit,
                   bool prefixOnly, std::string* bytes, FileFailure* failure) {
  const std::string shown = what.empty() ? ShownPath(path) : what + " " + ShownPath(path);
  // Never waits: a FIFO or a device is looked at, not read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fail(failure, FailedStatus, "cannot read " + shown + ": " + std::strerror(errno));
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Fail(failure, FailedStatus, "cannot read " + shown + ": " + std::strerror(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Fail(failure, RefusedStatus,
                "cannot read " + shown + ": it is " + KindName(info.st_mode) +
                    ", not a regular file");
  }
  const std::string tooLarge = "cannot read " + shown + ": it holds more than " +
                               std::to_string(limit) + " bytes, the most read here";
  if (!prefixOnly && static_cast<unsigned long long>(info.st_size) > limit) {
    ::close(fd);
    return Fail(failure, RefusedStatus, tooLarge);
  }
  // One byte more than the limit tells a file that grew while read.
  const size_t wanted = prefixOnly ? limit : limit + 1;
  bytes->clear();
  bytes->reserve(std::min<size_t>(wanted, static_cast<size_t>(info.st_size)));
  char buffer[65536];
  while (bytes->size() < wanted) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, wanted - bytes->size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return Fail(failure, FailedStatus, "cannot read " + shown + ": " + std::strerror(error));
    }
    if (n == 0) break;
    bytes->append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (bytes->size() > limit) return Fail(failure, RefusedStatus, tooLarge);
  return true;
}

bool WriteOutputs(const std::vector<OutputFile>& outputs, const OutputRules& rules,
                  FileFailure* failure) {
  // A write that a killed run left unfinished comes first.
  std::vector<std::string> folders;
  for (const OutputFile& output : outputs) {
    const std::string folder = FolderOf(output.Path);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    if (!CompleteMarkedRenames(folder, failure)) return false;
  }
  std::vector<Target> targets;
  for (const OutputFile& output : outputs) {
    Target t;
    if (!ResolveTarget(output, &t, failure) || !CheckTarget(t, targets, rules, failure))
      return false;
    targets.push_back(t);
  }
  RemoveTemporariesOnEndSignals();
  bool written = true;
  for (size_t i = 0; i < targets.size() && written; ++i)
    written = WriteTemporary(targets[i], outputs[i].Bytes, failure);
  if (written) {
    // Renamed all or none: an end signal waits until the renames are done.
    sigset_t ends, old;
    sigemptyset(&ends);
    for (int s : EndSignals) sigaddset(&ends, s);
    sigprocmask(SIG_BLOCK, &ends, &old);
    written = RenameAll(targets, failure);
    if (written) TemporaryCount = 0;  // they are the targets now
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  RemoveTemporaries();
  RestoreEndSignals();
  return written;
}

bool WriteStandardOutput(const std::string& text, FileFailure* failure) {
  // A pipe nobody reads is a failed write with its message and status 1,
  // never a death by SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return true;
  return Fail(failure, FailedStatus,
              std::string("cannot write to standard output: ") + std::strerror(errno));
}
