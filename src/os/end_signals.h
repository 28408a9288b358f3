// The end signals: SIGINT (Ctrl+C), SIGTERM, SIGHUP and SIGQUIT (Ctrl+\).
// Once caught, the program ends through its own shutdown with status
// 128 + signal number, whatever it is doing: a key wait returns at once (the
// wake descriptor becomes readable) and every long calculation looks at the
// pending signal as it goes, so the end comes within milliseconds.
#pragma once

// Installs our handlers (once; later calls do nothing). SIGPIPE is ignored
// from here on as well: a closed output pipe is a failed write the program
// reports, not a death that hides its error line and status.
void CatchEndSignals();

// For a program without a shutdown of its own (a companion tool replacing
// its files): the same handlers, SIGPIPE left as it is. The tool looks at
// PendingEndSignal between its steps and ends with DieOfEndSignal.
void HoldEndSignals();

// Ends the process as `signal` would have without our handlers (they are
// released first): on POSIX by the signal itself, elsewhere with status
// 128 + signal.
[[noreturn]] void DieOfEndSignal(int signal);

// Puts the actions back that were in force before CatchEndSignals, so that a
// further signal acts as it would without us (a run that is already ending
// and stuck on its output can still be stopped).
void ReleaseEndSignals();

// The first end signal caught, or 0.
int PendingEndSignal();

// Readable once an end signal has come; -1 without handlers. Key waits poll
// it beside their input.
int EndSignalWakeDescriptor();
// Empties the wake descriptor after a poll saw it readable.
void DrainEndSignalWake();

// Ends the program with status 128 + signal when an end signal is pending;
// returns at once otherwise. The long loops call it.
void EndOnPendingSignal();

// Waits up to `ms` milliseconds, returning early once an end signal has come.
void WaitForEndSignal(int ms);
