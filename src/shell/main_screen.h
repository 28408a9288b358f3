// The main screen: its window, the coordinate entry (the hub of every
// function key) and the main route drawn into it.
#pragma once
#include <cstdint>

// The main window (rows 2-16 of the panel) with its labels and the four
// coordinates of Course; the window stays set for the main screen.
void ShowMainScreen();

// Edits main field `field` (1 location X, 2 location Y, 3 destination X,
// 4 destination Y): the cursor on its last column, then EditCoordinate, and
// the value it returns stored in Course.
void EditMainField(int field);

// The entry of one main field, with the cursor on the field's last column and
// Session.ActiveField naming it. Digits build a number of up to four digits below
// 3200 (a digit that would reach 3200 is dropped and ends the entry); Tab or
// Enter ends it with the typed number, or with previousValue when none was
// typed; Backspace blanks the field and starts again; Esc ends the run (Session.Leave) and
// returns previousValue; any other ordinary key shows the error line and
// starts again. F1 picks a planet and ends the entry; F2 to F6 and F10 run
// their screen and come back to the field with the typed digits kept; F1
// to F4 move Session.ActiveField, from which the main loop counts its next field.
// Returns the field's new value.
int16_t EditCoordinate(int16_t previousValue);

// Plans the main route, draws it into the main window and writes its report
// entry; the cursor then waits on field 1.
void PlotMainRoute();
