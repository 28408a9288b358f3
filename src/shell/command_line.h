#pragma once

// The report's name when -f names none (in the current folder).
inline constexpr const char* DefaultReportName = "Catsclaw.txt";

// The report option "-f" / "-F" [name]; anything else gives the syntax line.
// Reads argv[1] and argv[2]; later parameters are ignored. Turns the
// session's report on (creating a missing report file), or ends the run
// (Session.Leave). False when the first parameter is not the report option
// (the syntax line is written then).
bool ReadCommandLine(int argc, char** argv);
