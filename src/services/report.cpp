#include "services/report.h"

#include <cerrno>
#include <chrono>
#include <string>

#include "os/platform.h"
#include "os/files.h"
#include "os/message_text.h"
#include "os/program_end.h"
#include "screen/wait_notice.h"

std::string ReportFilePath;

namespace {

constexpr char EndOfTextMark = 26;
// The end of the file is read backwards in blocks of this size while it
// holds nothing but end-of-text marks.
constexpr long long MarkBlockSize = 65536;
// How long the report's lock is waited for before the program says so, and
// how often it is tried again meanwhile.
constexpr auto LockNoticeAfter = std::chrono::seconds(1);
constexpr int LockRetryMs = 20;

// The game's files, which the report must never be.
const char* const DataFileNames[] = {"xyplan.dat", "planet.nm", "catsclaw.dat"};

// One report entry: the file is open from BeginReport to EndReport and the
// entry's text is collected here, so it reaches the disk whole or not at all.
FileHandle ReportHandle;
std::string PendingText;

// The report takes what can be appended to and looked back on: a regular
// file, or a character device that can seek (/dev/null, /dev/full; none on
// Windows). A FIFO or a terminal would block or lose the entries, a block
// device is no file.
void CheckReportKind(FileHandle& file) {
  const unsigned mode = FileModeOf(file);
  if (IsRegularFileMode(mode)) return;
  if (IsCharacterDeviceMode(mode) && DeviceTakesReport(file.Fd)) return;
  FatalIoError(EINVAL, file.Path, FileKindName(mode) + ", not a regular file");
}

[[noreturn]] void RefuseDataFileReport(const std::string& report, const std::string& data) {
  NoteOnStandardError("Cat's-Claw: the report " + EscapedForMessage(report) + " is the data file " +
                      EscapedForMessage(data) + "; no result is written to it");
  EndProgram(StartRefusedStatus);
}

// Appending a result to one of the game's own files would spoil it: a report
// that is one of them (the same file, after links) is refused.
void CheckNotADataFile(FileHandle& file) {
  FileIdentity report;
  if (!IdentityOfDescriptor(file.Fd, &report)) FatalIoError(errno, file.Path);
  for (const char* name : DataFileNames) {
    const std::string path = ExpandPath(name);
    FileIdentity data;
    if (!IdentityOfPath(path, &data) || data != report) continue;
    DiscardFile(file);
    RefuseDataFileReport(file.Path, path);
  }
}

FileHandle OpenReport() {
  FileHandle file = OpenForAppend(ReportFilePath);
  CheckReportKind(file);
  CheckNotADataFile(file);
  return file;
}

// Waits up to `ms` for an end signal; ends the program when one has come.
void PauseForEndSignal(int ms) {
  if (PendingEndSignal() == 0) WaitForEndSignal(ms);
  if (PendingEndSignal() != 0) {
    ClearWaitNotice();
    EndOnPendingSignal();
  }
}

// Keeps any other Cat's-Claw from appending to the report or cutting it
// while this one cuts its end marks, writes its entry or takes a failed one
// back. Released when the file is closed. While another program holds it,
// the program tries again every few milliseconds, ends on an end signal
// like everywhere else and after a second says what it waits for. Returns
// false where the file system has no locks for the report.
bool LockReport(FileHandle& file) {
  const auto started = std::chrono::steady_clock::now();
  bool noticed = false;
  for (;;) {
    const AppendLock lock = TryLockForAppend(file.Fd);
    if (lock == AppendLock::Taken) break;
    if (lock == AppendLock::Unsupported) {
      if (noticed) ClearWaitNotice();
      return false;
    }
    if (!noticed && std::chrono::steady_clock::now() - started >= LockNoticeAfter) {
      ShowWaitNotice("waiting for another program writing the report " + file.Path);
      noticed = true;
    }
    PauseForEndSignal(LockRetryMs);
  }
  if (noticed) ClearWaitNotice();
  return true;
}

// A run of end-of-text marks at the very end of the file is the padding old
// editors leave: it goes before the entry is appended. A mark followed by
// anything else is text (a planet name may hold one) and stays; so do the
// program's own entries, which always end in a line end. An end signal ends
// the program within a block, before anything is cut.
void CutTrailingMarks(FileHandle& file) {
  const long long size = FileSize(file);
  long long end = size;
  static char block[MarkBlockSize];
  while (end > 0) {
    EndOnPendingSignal();
    const long long count = end < MarkBlockSize ? end : MarkBlockSize;
    SeekTo(file, end - count);
    ReadExact(file, block, static_cast<size_t>(count));
    long long last = count - 1;
    while (last >= 0 && block[last] == EndOfTextMark) --last;
    end -= count - (last + 1);
    if (last >= 0) break;
  }
  if (end < size) TruncateFile(file, end);
}

// Takes back the `written` bytes of a failed entry, appended where the file
// ended at `start`: only while the file still ends with them. Whatever
// another program appended after them is not ours to cut, so then the part
// stays.
void TakeBack(FileHandle& file, long long start, size_t written) {
  if (written == 0) return;
  // Should these fail, the write's error is the one reported.
  long long size = 0;
  if (!TryFileSize(file, &size) || size != start + static_cast<long long>(written)) return;
  TryTruncateFile(file, start);
}

}  // namespace

void CreateMissingReport(const std::string& name) {
  // An existing report grows across runs; only a missing one is made. One
  // that is there but fails the test (write-only, a FIFO) is never made
  // anew: CheckReportFile names what is wrong with it.
  if (FileExists(name) || ProbeFile(ReportFilePath).Opened) return;
  // A report named as a missing data file, or a link to where one belongs,
  // is refused before it is made: nothing is left behind.
  const std::string made = PathCreatedAt(ReportFilePath);
  for (const char* data : DataFileNames) {
    const std::string path = ExpandPath(data);
    if (PathCreatedAt(path) == made) RefuseDataFileReport(ReportFilePath, path);
  }
  CreateEmptyFile(ReportFilePath);
}

void CheckReportFile() {
  FileHandle file = OpenReport();
  CloseFile(file);
}

void BeginReport() {
  ReportHandle = OpenReport();
  PendingText.clear();
}

void EndReport() {
  // Without a lock another program may be appending right now: nothing is
  // cut then (trailing marks stay before the entry, as text), so that no
  // entry of any program is ever cut or read half.
  const bool locked = LockReport(ReportHandle);
  if (locked) CutTrailingMarks(ReportHandle);
  long long start = locked ? FileSize(ReportHandle) : -1;
  // One write for the whole entry, at the end of the file.
  size_t written = 0;
  if (const int code = TryWriteAll(ReportHandle, PendingText.data(), PendingText.size(), &written)) {
    // Without a lock another program may have appended before the entry:
    // it started where the part that went out ends, less that part.
    long long at = 0;
    if (!locked && written > 0 && TryFilePosition(ReportHandle, &at))
      start = at - static_cast<long long>(written);
    if (start >= 0) TakeBack(ReportHandle, start, written);
    FatalIoError(code, ReportHandle.Path);
  }
  PendingText.clear();
  CloseFile(ReportHandle);
}

void ReportWrite(std::string_view text) { PendingText.append(text); }
