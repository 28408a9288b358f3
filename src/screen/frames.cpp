#include "screen/frames.h"

#include "screen/console.h"

namespace {

void WriteRepeated(uint8_t code, int count) {
  for (int i = 0; i < count; ++i) WriteChar(code);
}

// A double-line box filling the current window's width: top border, `inner`
// rows of vertical bars across the whole width, bottom border.
void WriteBox(int width, int inner) {
  WriteChar(FrameTopLeft);
  WriteRepeated(FrameHorizontal, width - 2);
  WriteChar(FrameTopRight);
  for (int r = 0; r < inner; ++r) WriteRepeated(FrameVertical, width);
  WriteChar(FrameBottomLeft);
  WriteRepeated(FrameHorizontal, width - 2);
  WriteChar(FrameBottomRight);
}

}  // namespace

void DrawMainPanel() {
  // One row more than the frame, so the move after its last cell never scrolls.
  SetWindow(1, 1, 49, 18);
  SetBackground(Blue);
  WriteBox(49, 15);
}

void DrawWorkFrame() {
  SetWindow(3, 8, 48, 17);
  WriteBox(46, 7);
  SetWindow(4, 9, 47, 15);
  ClearWindow();
}
