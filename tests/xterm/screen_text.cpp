// The screen text for the xterm tests: replays an xterm log (xterm -l) of
// a program on a grid (../terminal/replay.h) and prints the screen in view
// at the end of the log, one line per row without trailing blanks, as a
// tmux pane capture gives it.
//
//   catsclaw-screentext [--size COLUMNSxROWS] LOGFILE
// Ends with status 2 when the log cannot be read or replayed.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "../terminal/replay.h"

int main(int argc, char** argv) {
  int columns = 80, rows = 25;
  int first = 1;
  if (argc == 4 && std::string(argv[1]) == "--size") {
    if (std::sscanf(argv[2], "%dx%d", &columns, &rows) != 2 || columns < 1 || rows < 1 || columns > 1000 ||
        rows > 1000) {
      std::fprintf(stderr, "catsclaw-screentext: not a size: %s\n", argv[2]);
      return 2;
    }
    first = 3;
  }
  if (argc != first + 1) {
    std::fprintf(stderr, "usage: catsclaw-screentext [--size COLUMNSxROWS] LOGFILE\n");
    return 2;
  }
  std::ifstream in(argv[first], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "catsclaw-screentext: cannot read %s\n", argv[first]);
    return 2;
  }
  const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  replay::Grid grid(columns, rows);
  if (!replay::Replay(out, grid)) {
    std::fprintf(stderr, "catsclaw-screentext: cannot replay a terminal reset\n");
    return 2;
  }
  for (int r = 0; r < rows; ++r) {
    std::string line;
    size_t end = 0;
    for (int c = 0; c < columns; ++c) {
      line += grid.At(r, c).Text;
      if (grid.At(r, c).Text != " ") end = line.size();
    }
    std::printf("%s\n", line.substr(0, end).c_str());
  }
  return 0;
}
