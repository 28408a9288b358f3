#include "services/report.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/files.h"
#include "console/number_format.h"
#include "console/program_end.h"

std::string ReportFilePath;

namespace {

constexpr char EndOfTextMark = 26;
constexpr long long MarkSearchLength = 128;

// One report entry: the file is open from BeginReport to EndReport and the
// entry's text is collected here, so it reaches the disk whole or not at all.
FileHandle ReportHandle;
std::string PendingText;

}  // namespace

void BeginReport() {
  ReportHandle = OpenExisting(ReportFilePath);
  const long long size = FileSize(ReportHandle);
  const long long tail = size < MarkSearchLength ? size : MarkSearchLength;
  if (tail > 0) {
    std::string last(static_cast<size_t>(tail), '\0');
    SeekTo(ReportHandle, size - tail);
    ReadExact(ReportHandle, last.data(), last.size());
    const size_t mark = last.find(EndOfTextMark);
    if (mark != std::string::npos) TruncateFile(ReportHandle, size - tail + mark);
  }
  SeekTo(ReportHandle, FileSize(ReportHandle));
  PendingText.clear();
}

void EndReport() {
  const long long start = FileSize(ReportHandle);
  const char* data = PendingText.data();
  size_t left = PendingText.size();
  while (left > 0) {
    ssize_t n = ::write(ReportHandle.Fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int code = (n == 0 || errno == ENOSPC) ? DiskFullError : errno;
      // Take back what part of the entry did reach the file.
      if (::ftruncate(ReportHandle.Fd, start) != 0) { /* the error above is the one reported */ }
      FatalIoError(code, ReportHandle.Path);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  PendingText.clear();
  CloseFile(ReportHandle);
}

void ReportWrite(std::string_view text) { PendingText.append(text); }
void ReportInt(long long value, int width) { PendingText += FormatInt(value, width); }
void ReportText(std::string_view text, int width) { PendingText += FormatText(text, width); }
void ReportReal(long double value, int width, int decimals) {
  PendingText += FormatReal(value, width, decimals);
}
void ReportPoint(long long x, long long y, int width) {
  PendingText += FormatInt(x, width);
  PendingText += ';';
  PendingText += FormatInt(y, width);
}
void ReportLn() { PendingText += "\r\n"; }
