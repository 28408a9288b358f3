// Start-up, the main loop and the end of the program.
#pragma once

// Runs the whole program with its parameters (argv[1..]) on the console
// backend that suits standard input and output. It ends through EndProgram
// (status 0, or StartRefusedStatus when it could not start) or a fatal I/O
// error and so never returns to its caller.
int RunCatsClaw(int argc, char** argv);

// The same on the backend already installed (tests install a script backend
// first, whose end throws instead of exiting).
int RunProgramWithConsole(int argc, char** argv);
