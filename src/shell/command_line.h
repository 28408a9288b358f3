#pragma once
// The report option "-f" / "-F" [name]; anything else gives the syntax line.
void ReadCommandLine(int argc, char** argv);
