// The two framed areas the screens are built from.
#pragma once
#include <cstdint>

// The double-line frame, as code page 437 bytes.
inline constexpr uint8_t FrameTopLeft = 201, FrameTopRight = 187;
inline constexpr uint8_t FrameBottomLeft = 200, FrameBottomRight = 188;
inline constexpr uint8_t FrameHorizontal = 205, FrameVertical = 186;

// The double frame of the main panel, columns 1-49, rows 1-17.
void DrawMainPanel();
// The work frame, columns 3-48, rows 8-16; leaves its inside (columns 4-47,
// rows 9-15) as the cleared output window.
void DrawWorkFrame();
