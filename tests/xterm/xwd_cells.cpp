// The colours of chosen character cells in a screenshot of a terminal
// window, for the xterm tests: reads an XWD file (xwd -id WINDOW) of a
// window that shows COLUMNS x ROWS cells inside a border of BORDER pixels
// (xterm's internal border, 2 by default) and prints, for each cell asked
// for, the colours of its pixels with their counts, most frequent first:
//
//   catsclaw-xwdcells FILE COLUMNS ROWS [--border N | --fit] COLUMN,ROW...
//   -> "COLUMN,ROW rrggbb:count rrggbb:count ..." per cell (0-based cells)
//
// --fit: a terminal with more around its cells on the left (a scroll bar):
// the cells are as large as fit whole, the pixels left over split evenly
// above and below, and on the right as many as below, the rest on the left.
//
// Ends with status 2 when the file is no XWD image this reads (a ZPixmap
// of 24 or 32 bits per pixel, as a TrueColor screen gives) or the window
// does not divide into whole cells.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "catsclaw-xwdcells: %s\n", why.c_str());
  return 2;
}

uint32_t Big32(const std::string& data, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(data[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(data[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(data[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(data[at + 3]));
}

int Shift(uint32_t mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Fail("usage: catsclaw-xwdcells FILE COLUMNS ROWS [--border N] COLUMN,ROW...");
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return Fail(std::string("cannot read ") + argv[1]);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int columns = std::atoi(argv[2]);
  const int rows = std::atoi(argv[3]);
  int next = 4;
  int border = 2;
  bool fit = false;
  if (std::string(argv[next]) == "--border" && next + 1 < argc) {
    border = std::atoi(argv[next + 1]);
    next += 2;
  } else if (std::string(argv[next]) == "--fit") {
    fit = true;
    ++next;
  }
  if (columns < 1 || rows < 1 || border < 0) return Fail("bad grid");

  // The header: 25 big-endian 32-bit fields, then the window name and the
  // colour map.
  if (data.size() < 100) return Fail("too short for an XWD header");
  uint32_t field[25];
  for (int i = 0; i < 25; ++i) field[i] = Big32(data, 4 * static_cast<size_t>(i));
  const uint32_t headerSize = field[0], version = field[1], format = field[2];
  const uint32_t width = field[4], height = field[5], byteOrder = field[7];
  const uint32_t bitsPerPixel = field[11], bytesPerLine = field[12];
  const uint32_t redMask = field[14], greenMask = field[15], blueMask = field[16];
  const uint32_t colours = field[19];
  if (version != 7 || format != 2) return Fail("not an XWD version 7 ZPixmap");
  if (bitsPerPixel != 32 && bitsPerPixel != 24) return Fail("not 24 or 32 bits per pixel");
  const size_t pixels = static_cast<size_t>(headerSize) + static_cast<size_t>(colours) * 12;
  if (data.size() < pixels + static_cast<size_t>(bytesPerLine) * height) return Fail("the image is cut short");

  int cellWidth = (static_cast<int>(width) - 2 * border) / columns;
  int cellHeight = (static_cast<int>(height) - 2 * border) / rows;
  int left = border, top = border;
  if (fit) {
    cellWidth = static_cast<int>(width) / columns;
    cellHeight = static_cast<int>(height) / rows;
    top = (static_cast<int>(height) - cellHeight * rows) / 2;
    left = static_cast<int>(width) - cellWidth * columns - top;
    if (left < 0) left = 0;
  }
  if (cellWidth < 1 || cellHeight < 1 ||
      (!fit && (cellWidth * columns + 2 * border != static_cast<int>(width) ||
                cellHeight * rows + 2 * border != static_cast<int>(height))))
    return Fail("a window of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is no whole grid of " + std::to_string(columns) + "x" + std::to_string(rows) +
                " cells with a border of " + std::to_string(border));

  const int bytes = static_cast<int>(bitsPerPixel / 8);
  auto pixel = [&](int x, int y) {
    const size_t at = pixels + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * bytes;
    uint32_t value = 0;
    for (int k = 0; k < bytes; ++k) {
      const uint32_t byte = static_cast<uint8_t>(data[at + k]);
      value |= byteOrder == 0 ? byte << (8 * k) : byte << (8 * (bytes - 1 - k));
    }
    const uint32_t r = (value & redMask) >> Shift(redMask);
    const uint32_t g = (value & greenMask) >> Shift(greenMask);
    const uint32_t b = (value & blueMask) >> Shift(blueMask);
    return r << 16 | g << 8 | b;
  };

  for (int i = next; i < argc; ++i) {
    int column = -1, row = -1;
    if (std::sscanf(argv[i], "%d,%d", &column, &row) != 2 || column < 0 || row < 0 || column >= columns ||
        row >= rows)
      return Fail(std::string("not a cell of the grid: ") + argv[i]);
    std::map<uint32_t, int> counts;
    for (int y = 0; y < cellHeight; ++y)
      for (int x = 0; x < cellWidth; ++x)
        ++counts[pixel(left + column * cellWidth + x, top + row * cellHeight + y)];
    std::vector<std::pair<uint32_t, int>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf("%d,%d", column, row);
    for (const auto& [colour, count] : sorted) std::printf(" %06x:%d", colour, count);
    std::printf("\n");
  }
  return 0;
}
