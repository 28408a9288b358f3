// Start-up, the main loop and the end of the program.
#pragma once

// Runs the whole program with its parameters (argv[1..]) on the console
// backend that suits standard input and output; returns the exit status (0)
// unless a fatal error ended it first.
int RunCatsClaw(int argc, char** argv);

// The same on the backend already installed (tests install a script backend
// first). The program's end goes through EndProgram, so with the real
// backends this never returns.
int RunProgramWithConsole(int argc, char** argv);
