// A check for the terminal tests: replays the bytes a program wrote to a
// terminal (a tmux pipe-pane log; 80x25 unless --size says otherwise) on a
// grid that notes for each cell whether it was last painted with an
// explicit background (and, for a character, an explicit text colour) or
// in the terminal's default colours (replay.h). tmux's pane capture cannot
// show this: it leaves erased cells out.
//
//   catsclaw-paintcheck [--size COLUMNSxROWS] LOGFILE
// Prints the rows that hold cells in default colours and ends with status 1
// when there are any, 2 when the log holds a terminal reset, 0 when every
// cell is explicit.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "replay.h"

int main(int argc, char** argv) {
  int columns = 80, rows = 25;
  int first = 1;
  if (argc == 4 && std::string(argv[1]) == "--size") {
    if (std::sscanf(argv[2], "%dx%d", &columns, &rows) != 2 || columns < 1 || rows < 1 || columns > 1000 ||
        rows > 1000) {
      std::fprintf(stderr, "catsclaw-paintcheck: not a size: %s\n", argv[2]);
      return 2;
    }
    first = 3;
  }
  if (argc != first + 1) {
    std::fprintf(stderr, "usage: catsclaw-paintcheck [--size COLUMNSxROWS] LOGFILE\n");
    return 2;
  }
  std::ifstream in(argv[first], std::ios::binary);
  const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  replay::Grid grid(columns, rows);
  if (!replay::Replay(out, grid)) {
    std::printf("cannot replay a terminal reset\n");
    return 2;
  }
  int rowsWithDefault = 0;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    bool any = false;
    for (int c = 0; c < columns; ++c) {
      row += grid.At(r, c).Explicit ? '.' : 'D';
      any = any || !grid.At(r, c).Explicit;
    }
    if (any) {
      ++rowsWithDefault;
      std::printf("row %2d: %s\n", r + 1, row.c_str());
    }
  }
  if (rowsWithDefault > 0) std::printf("D: a cell in the terminal's default colours\n");
  return rowsWithDefault > 0 ? 1 : 0;
}
