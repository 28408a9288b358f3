// A console window made for the program alone (Windows starts one for a
// program started from Explorer or the Start menu) closes as the program
// ends: a message the program leaves there would be gone before it is read.
#pragma once

// Ending with a message (a fatal error, the files missing, a usage error):
// in a console window of its own, says "Press any key to close this window"
// and waits for that key. A console the program shares with the shell or
// script that started it, or none, makes nothing wait; nor does any other
// platform, where the terminal outlives the program.
void HoldOwnWindowForMessage();
