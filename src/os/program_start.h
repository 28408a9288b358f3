// What every program of a Windows build does before main (program_start.cpp,
// linked into each of them): standard input, output and error in binary
// mode, the console's output in UTF-8 (its code page given back at the end),
// and the x87 unit at 64-bit precision in every thread, checked. Its
// manifest (windows/program.manifest) makes UTF-8 the code page of the
// process: the arguments and every name the C runtime passes on.
//
// The x87 path of the numbers needs the x87 unit to round to its 64-bit
// significand. Linux starts every program that way; Windows starts threads
// at 53 bits, so the precision is set at the start of the process and of
// every thread, and a process that cannot get it stops with a message.
#pragma once

// Sets the precision control of the x87 control word to 64 bits, the rest
// (rounding to nearest, the exception masks) as it stands.
void SetX87ExtendedPrecision();
// True when the x87 unit rounds to 64 bits now, in this thread.
bool X87AtExtendedPrecision();
