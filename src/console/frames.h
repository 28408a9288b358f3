// The two framed areas the screens are built from.
#pragma once

// The double frame of the main panel, columns 1-49, rows 1-17.
void DrawMainPanel();
// The work frame, columns 3-48, rows 8-16; leaves its inside (columns 4-47,
// rows 9-15) as the cleared output window.
void DrawWorkFrame();
