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
    return Fail(failure, FailedStatus,
                "cannot write " + ShownPath(targets[i].Given) + ": " + std::strerror(error));
  }
  removeBackups();
  for (Target& t : targets) SyncFolder(FolderOfPath(t.Path));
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
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return true;
  return Fail(failure, FailedStatus,
              std::string("cannot write to standard output: ") + std::strerror(errno));
}
