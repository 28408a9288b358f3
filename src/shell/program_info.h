// --help and --version of catsclaw: answered on standard output before the
// console starts or a data file is looked for, so they work in any folder.
#pragma once

// True when argv[1] is exactly --help or --version; the text is then written
// to standard output and *status is the exit status (0, or 1 when standard
// output could not take it). Every other first parameter is left to the
// command line.
bool WriteProgramInfo(int argc, char** argv, int* status);
