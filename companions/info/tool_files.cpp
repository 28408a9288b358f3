// The rules of the data tools' files (tool_files.h), written once over the
// platform's file system (os/platform.h). A file is the same file as
// another when its identity is (links, other names; on Windows also other
// drive letters of the same volume).
#include "info/tool_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "os/platform.h"
#include "os/message_text.h"

namespace {

// Returns false so that callers can report and leave in one statement; a null failure just drops
// the message.
bool Fail(FileFailure* failure, int status, const std::string& message) {
  if (failure) *failure = {status, message};
  return false;
}

std::string KindName(FileKind kind) {
  switch (kind) {
    case FileKind::Folder: return "a folder";
    case FileKind::Fifo: return "a FIFO";
    case FileKind::CharacterDevice: return "a character device";
    case FileKind::BlockDevice: return "a block device";
    case FileKind::Socket: return "a socket";
    default: return "not a regular file";
  }
}

// What one output is about to replace.
struct Target {
  std::string Given;  // the path as given
  std::string Path;   // the file written: symbolic links followed
  FileLook Old;       // what stands there now
  bool Exists() const { return Old.Kind != FileKind::Missing; }
  std::string Temporary;
  std::string Backup;  // a second name of the old file, while renaming
};

// The same file as `t`'s, seen at `path`.
bool IsTargetsFile(const std::string& path, const Target& t) {
  const FileLook look = LookAtPath(path, true);
  return look.Kind != FileKind::Missing && look.Identity == t.Old.Identity;
}

bool ResolveTarget(const OutputFile& output, Target* t, FileFailure* failure) {
  t->Given = output.Path;
  t->Path = output.Path;
  t->Old = LookAtPath(output.Path, false);
  if (t->Old.Kind == FileKind::Missing) {
    if (t->Old.Error == ENOENT) return true;
    return Fail(failure, FailedStatus,
                "cannot write " + ShownPath(output.Path) + ": " + std::strerror(t->Old.Error));
  }
  if (t->Old.Kind == FileKind::SymbolicLink) {
    int error = 0;
    t->Path = PathBehindLinks(output.Path, &error);
    if (t->Path.empty())
      return Fail(failure, RefusedStatus,
                  "will not write " + ShownPath(output.Path) +
                      ": a symbolic link to a file that cannot be found (" + std::strerror(error) +
                      ")");
    t->Old = LookAtPath(t->Path, true);
    if (t->Old.Kind == FileKind::Missing)
      return Fail(failure, FailedStatus,
                  "cannot write " + ShownPath(output.Path) + ": " + std::strerror(t->Old.Error));
  }
  return true;
}

bool CheckTarget(const Target& t, const std::vector<Target>& earlier, const OutputRules& rules,
                 FileFailure* failure) {
  const std::string shown = ShownPath(t.Given);
  if (t.Exists() && t.Old.Kind != FileKind::Regular)
    return Fail(failure, RefusedStatus,
                "will not write " + shown + ": it is " + KindName(t.Old.Kind) +
                    ", not a regular file");
  const std::string folder = FolderOfPath(t.Path), base = BaseOfPath(t.Path);
  for (const char* game : GameFileNames) {
    if (std::find(rules.WritableGameFiles.begin(), rules.WritableGameFiles.end(), game) !=
        rules.WritableGameFiles.end())
      continue;
    if (SameFileName(base, game))
      return Fail(failure, RefusedStatus,
                  "will not write " + shown + ": it would replace the game file " +
                      ShownPath(t.Path));
    if (!t.Exists()) continue;
    for (const std::string& where : {std::string("."), folder}) {
      const std::string gamePath = PathInFolder(where, game);
      if (IsTargetsFile(gamePath, t))
        return Fail(failure, RefusedStatus,
                    "will not write " + shown + ": it is the game file " + ShownPath(gamePath));
    }
  }
  if (t.Exists()) {
    for (const InputFile& input : rules.Inputs)
      if (IsTargetsFile(input.Path, t))
        return Fail(failure, RefusedStatus,
                    "will not write " + shown + ": it is " + input.What + " " +
                        ShownPath(input.Path) + ", which is read");
    for (const Target& other : earlier)
      if (other.Exists() && other.Old.Identity == t.Old.Identity)
        return Fail(failure, RefusedStatus,
                    "will not write " + shown + ": it is the same file as " +
                        ShownPath(other.Given));
    if (!rules.ReplaceExisting)
      return Fail(failure, RefusedStatus,
                  shown + " exists; give " + rules.ForceOption + " to replace it");
  }
  return true;
}

// The new content of `t` in a temporary file beside it, on disk.
bool WriteTemporary(Target& t, const std::string& bytes, FileFailure* failure) {
  const std::string shown = ShownPath(t.Given);
  int error = 0;
  const OpenedFile file = CreateTemporaryFile(
      PathInFolder(FolderOfPath(t.Path), "." + BaseOfPath(t.Path)), &t.Temporary, &error);
  if (!file.IsOpen())
    return Fail(failure, FailedStatus, "cannot write " + shown + ": " + std::strerror(error));
  bool done = TakeOverFrom(file, t.Exists() ? &t.Old : nullptr, &error) &&
              WriteWhole(file, bytes, &error) && FlushToDisk(file, &error);
  int closeError = 0;
  if (!CloseOpenFile(file, &closeError) && done) {
    done = false;
    error = closeError;
  }
  if (!done)
    return Fail(failure, FailedStatus, "cannot write " + shown + ": " + std::strerror(error));
  return true;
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

std::string MarkPath(const std::string& folder) { return PathInFolder(folder, MarkName); }

// `path` as a full path, which holds wherever the next tool runs.
std::string FullPath(const std::string& path) {
  return IsFullPath(path) ? path : CurrentFolder() + path;
}

// Writes the marker whole (a temporary file, on disk, put in place), with
// the renames in their order and the backups to remove afterwards.
bool WriteMark(const std::string& folder, const std::vector<Target>& targets, int* error) {
  std::string text;
  for (const Target& t : targets) {
    text += std::string("rename") + '\0' + FullPath(t.Temporary) + '\0' + FullPath(t.Path) + '\0';
    if (!t.Backup.empty()) text += std::string("remove") + '\0' + FullPath(t.Backup) + '\0';
  }
  std::string temporary;
  const OpenedFile file = CreateTemporaryFile(MarkPath(folder), &temporary, error);
  if (!file.IsOpen()) return false;
  bool done = WriteWhole(file, text, error) && FlushToDisk(file, error);
  int closeError = 0;
  if (!CloseOpenFile(file, &closeError) && done) {
    done = false;
    *error = closeError;
  }
  if (done && PutInPlace(temporary, MarkPath(folder), error)) {
    SyncFolder(folder);
    return true;
  }
  RemoveFile(temporary);
  return false;
}

void RemoveMark(const std::string& folder) {
  RemoveFile(MarkPath(folder));
  SyncFolder(folder);
}

// Whether a marker's rename is one a tool of ours makes: a temporary
// ".NAME.XXXXXX" onto NAME in the same folder; a backup is that temporary's
// name and ".old". A stray marker moves or removes nothing else.
bool OursToRename(const std::string& temporary, const std::string& target) {
  const std::string base = BaseOfPath(target), from = BaseOfPath(temporary);
  return FolderOfPath(temporary) == FolderOfPath(target) && from.size() == base.size() + 8 &&
         from.compare(0, base.size() + 2, "." + base + ".") == 0;
}
bool OursToRemove(const std::string& backup) {
  const std::string base = BaseOfPath(backup);
  return base.size() > 12 && base[0] == '.' && base.compare(base.size() - 4, 4, ".old") == 0;
}

// Does what the marker in `folder` lists, when there is one.
bool CompleteMarkedRenames(const std::string& folder, FileFailure* failure) {
  const FileLook mark = LookAtPath(MarkPath(folder), false);
  if (mark.Kind == FileKind::Missing && mark.Error == ENOENT) return true;
  std::string text;
  FileFailure unread;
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
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "rename" && i + 2 < words.size()) {
      const std::string& from = words[i + 1];
      const std::string& to = words[i + 2];
      i += 2;
      // A temporary that is gone was put in place before the end.
      if (!OursToRename(from, to) || LookAtPath(from, false).Kind == FileKind::Missing) continue;
      int error = 0;
      if (!PutInPlace(from, to, &error))
        return Fail(failure, FailedStatus,
                    "cannot complete the unfinished write of " + ShownPath(to) + ": " +
                        std::strerror(error));
      SyncFolder(FolderOfPath(to));
    } else if (words[i] == "remove" && i + 1 < words.size()) {
      if (OursToRemove(words[i + 1])) RemoveFile(words[i + 1]);
      ++i;
    }
  }
  RemoveMark(folder);
  return true;
}

// Renames every temporary over its target; when one fails, the targets
// renamed before it get their old files back from a second name made for
// each beforehand. Where the file system has no hard links (FAT) there is
// no second name: such a target keeps its new file then.
bool RenameAll(std::vector<Target>& targets, FileFailure* failure) {
  int error = 0;
  if (targets.size() > 1)
    for (Target& t : targets) {
      if (!t.Exists()) continue;
      t.Backup = t.Temporary + ".old";
      if (!MakeSecondName(t.Path, t.Backup, &error)) t.Backup.clear();
    }
  const auto removeBackups = [&] {
    for (Target& t : targets)
      if (!t.Backup.empty()) RemoveFile(t.Backup);
  };
  const std::string markFolder = FolderOfPath(targets.front().Given);
  const bool marked = targets.size() > 1;
  if (marked && !WriteMark(markFolder, targets, &error)) {
    removeBackups();
    return Fail(failure, FailedStatus,
                "cannot write " + ShownPath(MarkPath(markFolder)) + ": " + std::strerror(error));
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    if (PutInPlace(targets[i].Temporary, targets[i].Path, &error)) continue;
    for (size_t k = 0; k < i; ++k) {
      int ignored = 0;
      if (!targets[k].Exists())
        RemoveFile(targets[k].Path);
      else if (!targets[k].Backup.empty() &&
               PutInPlace(targets[k].Backup, targets[k].Path, &ignored))
        targets[k].Backup.clear();
    }
    removeBackups();
    if (marked) RemoveMark(markFolder);
    return Fail(failure, FailedStatus,
                "cannot write " + ShownPath(targets[i].Given) + ": " + std::strerror(error));
  }
  for (Target& t : targets) SyncFolder(FolderOfPath(t.Path));
  // The renames are on disk: the marker may go, then the backups.
  if (marked) RemoveMark(markFolder);
  removeBackups();
  return true;
}

void RemoveTemporaries(std::vector<Target>& targets) {
  for (Target& t : targets)
    if (!t.Temporary.empty()) RemoveFile(t.Temporary);
}

// An end signal that came while the outputs were written: the temporaries
// go, and the tool ends as the signal asks.
void EndOnSignal(std::vector<Target>& targets) {
  if (const int signal = PendingEndSignal()) {
    RemoveTemporaries(targets);
    DieOfEndSignal(signal);
  }
}

}  // namespace

std::string ShownPath(const std::string& path) { return EscapedForMessage(path); }

bool ReadInputFile(const std::string& path, const std::string& what, std::size_t limit,
                   bool prefixOnly, std::string* bytes, FileFailure* failure) {
  const std::string shown = what.empty() ? ShownPath(path) : what + " " + ShownPath(path);
  const auto refusedKind = [&](FileKind kind) {
    return Fail(failure, RefusedStatus,
                "cannot read " + shown + ": it is " + KindName(kind) + ", not a regular file");
  };
  // A folder or a device is refused before it is opened, and looked at
  // again once open (never waiting: a FIFO is opened without blocking).
  const FileKind seen = LookAtPath(path, true).Kind;
  if (seen != FileKind::Missing && seen != FileKind::Regular) return refusedKind(seen);
  int error = 0;
  const OpenedFile file = OpenToRead(path, &error);
  if (!file.IsOpen())
    return Fail(failure, FailedStatus, "cannot read " + shown + ": " + std::strerror(error));
  const auto closed = [&](bool result) {
    int ignored = 0;
    CloseOpenFile(file, &ignored);
    return result;
  };
  const FileLook look = LookAtOpenFile(file);
  if (look.Kind == FileKind::Missing)
    return closed(
        Fail(failure, FailedStatus, "cannot read " + shown + ": " + std::strerror(look.Error)));
  if (look.Kind != FileKind::Regular) return closed(refusedKind(look.Kind));
  const std::string tooLarge = "cannot read " + shown + ": it holds more than " +
                               std::to_string(limit) + " bytes, the most read here";
  if (!prefixOnly && look.Size > limit) return closed(Fail(failure, RefusedStatus, tooLarge));
  // One byte more than the limit tells a file that grew while read.
  const size_t wanted = prefixOnly ? limit : limit + 1;
  bytes->clear();
  bytes->reserve(std::min<size_t>(wanted, static_cast<size_t>(look.Size)));
  static char buffer[65536];
  while (bytes->size() < wanted) {
    const long long n = ReadSome(file, buffer, std::min(sizeof buffer, wanted - bytes->size()), &error);
    if (n < 0)
      return closed(
          Fail(failure, FailedStatus, "cannot read " + shown + ": " + std::strerror(error)));
    if (n == 0) break;
    bytes->append(buffer, static_cast<size_t>(n));
  }
  closed(true);
  if (bytes->size() > limit) return Fail(failure, RefusedStatus, tooLarge);
  return true;
}

bool WriteOutputs(const std::vector<OutputFile>& outputs, const OutputRules& rules,
                  FileFailure* failure) {
  // A write that a killed run left unfinished comes first.
  std::vector<std::string> folders;
  for (const OutputFile& output : outputs) {
    const std::string folder = FolderOfPath(output.Path);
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
  // An end signal is held until the temporary being written is done; the
  // renames then all happen, or none.
  HoldEndSignals();
  bool written = true;
  for (size_t i = 0; i < targets.size() && written; ++i) {
    written = WriteTemporary(targets[i], outputs[i].Bytes, failure);
    EndOnSignal(targets);
  }
  if (written) {
    written = RenameAll(targets, failure);
    // They are the targets now.
    if (written)
      for (Target& t : targets) t.Temporary.clear();
  }
  RemoveTemporaries(targets);
  EndOnSignal(targets);
  ReleaseEndSignals();
  return written;
}

bool WriteStandardOutput(const std::string& text, FileFailure* failure) {
  // A pipe nobody reads is a failed write with its message and status 1,
  // never a death by SIGPIPE.
  IgnoreBrokenPipes();
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return true;
  return Fail(failure, FailedStatus,
              std::string("cannot write to standard output: ") + std::strerror(errno));
}
