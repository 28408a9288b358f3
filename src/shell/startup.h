// Start-up, the main loop and the end of the program.
#pragma once

// Runs the whole program with its parameters (argv[1..]); returns the exit
// status (0) unless a fatal error ended it first.
int RunCatsClaw(int argc, char** argv);
