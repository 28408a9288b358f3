// The report file: every reporting screen appends its result in one
// open-write-close cycle, with the same number output as the screen. The
// file is opened for appending, so entries of two programs writing one
// report at the same time land whole, one after the other.
#pragma once
#include <string>
#include <string_view>

// Full path of the report file, bound at start-up when reporting is on.
extern std::string ReportFilePath;

// Makes the report file `name` (bound to ReportFilePath) when it is missing;
// one that would be a data file is refused first and nothing is made.
void CreateMissingReport(const std::string& name);

// Opens the report as every result will (at start-up, so that a report
// that cannot take results ends the start, not the first result) and
// closes it again.
void CheckReportFile();

// Opens the report for appending (ReportTarget below, for the screens); a
// failed file operation here or in EndReport is a fatal I/O error that ends
// the program.
void BeginReport();
// Cuts the end-of-text marks that end the file, appends what was written
// since BeginReport in one write and closes the report. A write that fails
// leaves no part of the entry behind, with the report's lock or without
// (unless another program appended after that part: its bytes stay).
void EndReport();

// The entry's bytes (services/report_entries.h makes them), collected
// until EndReport.
void ReportWrite(std::string_view text);

// One whole entry in one open-write-close cycle.
inline void AppendReportEntry(std::string_view entry) {
  BeginReport();
  ReportWrite(entry);
  EndReport();
}

// Where a screen's report entries go: the report file when the run has one
// (-f), nowhere otherwise. The shell hands it to each screen that reports;
// the screen makes its entry as a value (services/report_entries.h) and
// gives it here the moment it has it.
struct ReportTarget {
  bool Enabled = false;
  // One whole entry.
  void Append(std::string_view entry) const {
    if (Enabled) AppendReportEntry(entry);
  }
  // For an entry made at the end of a long search: the report opened first,
  // so that one that cannot take the entry ends the screen before it
  // searches, then the entry.
  void Open() const {
    if (Enabled) BeginReport();
  }
  void Finish(std::string_view entry) const {
    if (!Enabled) return;
    ReportWrite(entry);
    EndReport();
  }
};
