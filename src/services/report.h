// The report file: every reporting screen appends its result in one
// open-write-close cycle, with the same number output as the screen.
#pragma once
#include <string>
#include <string_view>

// Full path of the report file, bound at start-up when reporting is on.
extern std::string ReportFilePath;

// Opens the report for appending (cutting a trailing end-of-text mark).
void BeginReport();
// Writes out and closes what was written since BeginReport.
void EndReport();

void ReportWrite(std::string_view text);
void ReportInt(long long value, int width);
void ReportText(std::string_view text, int width);
void ReportReal(long double value, int width, int decimals);
// A coordinate pair as every report entry writes it: x, ";", y, each
// right-aligned in `width` columns.
void ReportPoint(long long x, long long y, int width);
// Ends a report line with CR LF.
void ReportLn();
