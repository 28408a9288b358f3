#include "search/point_text.h"

#include "screen/console.h"

void WritePoint(int16_t x, int16_t y, int width, char separator) {
  WriteInt(x, width);
  WriteChar(static_cast<uint8_t>(separator));
  WriteInt(y, width);
}
