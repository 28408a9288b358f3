// A check for the terminal tests: replays the bytes a program wrote to an
// 80x25 terminal (a tmux pipe-pane log) on a grid that notes for each cell
// whether it was last painted with an explicit background (and, for a
// character, an explicit text colour) or in the terminal's default colours
// (SGR 0, 39, 49, or never painted since the screen was cleared). tmux's
// pane capture cannot show this: it leaves erased cells out.
//
//   catsclaw-paintcheck [--size COLUMNSxROWS] LOGFILE
// Prints the rows that hold cells in default colours and ends with status 1
// when there are any, 2 when the log holds a terminal reset, 0 when every
// cell is explicit. Scroll regions are taken as the whole screen (the
// program sets none other).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int Columns = 80;
int Rows = 25;

struct Colours {
  bool fgSet = false;
  bool bgSet = false;
};

void ApplySgr(const std::vector<int>& p, Colours& c) {
  if (p.empty()) c = Colours{};
  for (size_t i = 0; i < p.size(); ++i) {
    const int n = p[i];
    if (n == 0) c = Colours{};
    else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) c.fgSet = true;
    else if (n == 39) c.fgSet = false;
    else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) c.bgSet = true;
    else if (n == 49) c.bgSet = false;
    else if (n == 38 || n == 48) {
      (n == 38 ? c.fgSet : c.bgSet) = true;
      i += (i + 1 < p.size() && p[i + 1] == 2) ? 4 : 2;
    }
  }
}

class Grid {
 public:
  Grid() : explicit_(Rows, std::vector<bool>(Columns, false)) {}

  void Paint(bool isExplicit) {
    if (pendingWrap_) {
      column_ = 0;
      LineFeed();
      pendingWrap_ = false;
    }
    explicit_[row_][column_] = isExplicit;
    if (column_ == Columns - 1) pendingWrap_ = true;
    else ++column_;
  }
  void Erase(int row, int from, int to, bool isExplicit) {
    for (int c = std::max(0, from); c < std::min(Columns, to); ++c) explicit_[row][c] = isExplicit;
  }
  void EraseLine(int mode, bool e) {
    if (mode == 0) Erase(row_, column_, Columns, e);
    else if (mode == 1) Erase(row_, 0, column_ + 1, e);
    else Erase(row_, 0, Columns, e);
  }
  void EraseDisplay(int mode, bool e) {
    if (mode == 0) {
      EraseLine(0, e);
      for (int r = row_ + 1; r < Rows; ++r) Erase(r, 0, Columns, e);
    } else if (mode == 1) {
      EraseLine(1, e);
      for (int r = 0; r < row_; ++r) Erase(r, 0, Columns, e);
    } else {
      for (int r = 0; r < Rows; ++r) Erase(r, 0, Columns, e);
    }
  }
  // Insert (n > 0) or delete (n < 0) cells at the cursor; the new blank
  // cells take the background in force.
  void ShiftCells(int n, bool e) {
    std::vector<bool>& line = explicit_[row_];
    if (n > 0) {
      line.insert(line.begin() + column_, static_cast<size_t>(std::min(n, Columns - column_)), e);
      line.resize(Columns);
    } else {
      const int count = std::min(-n, Columns - column_);
      line.erase(line.begin() + column_, line.begin() + column_ + count);
      line.resize(Columns, e);
    }
  }
  // Insert (n > 0) or delete (n < 0) lines at row `at`.
  void ShiftLines(int at, int n, bool e) {
    if (n > 0) {
      for (int k = 0; k < std::min(n, Rows - at); ++k)
        explicit_.insert(explicit_.begin() + at, std::vector<bool>(Columns, e));
      explicit_.resize(Rows);
    } else {
      const int count = std::min(-n, Rows - at);
      explicit_.erase(explicit_.begin() + at, explicit_.begin() + at + count);
      while (static_cast<int>(explicit_.size()) < Rows) explicit_.push_back(std::vector<bool>(Columns, e));
    }
  }
  void Move(int row, int column) {
    row_ = std::clamp(row, 0, Rows - 1);
    column_ = std::clamp(column, 0, Columns - 1);
    pendingWrap_ = false;
  }
  void LineFeed() {
    if (row_ < Rows - 1) {
      ++row_;
      return;
    }
    explicit_.erase(explicit_.begin());
    explicit_.push_back(std::vector<bool>(Columns, false));
  }
  int Row() const { return row_; }
  int Column() const { return column_; }
  bool At(int r, int c) const { return explicit_[r][c]; }

 private:
  std::vector<std::vector<bool>> explicit_;
  int row_ = 0, column_ = 0;
  bool pendingWrap_ = false;
};

std::vector<int> Numbers(const std::string& text) {
  std::vector<int> p;
  if (text.empty()) return p;
  int value = 0;
  bool any = false;
  for (char ch : text + ";") {
    if (ch == ';' || ch == ':') {
      p.push_back(any ? value : -1);
      value = 0;
      any = false;
    } else if (ch >= '0' && ch <= '9') {
      value = value * 10 + (ch - '0');
      any = true;
    }
  }
  return p;
}

int Arg(const std::vector<int>& p, size_t i, int fallback) {
  return i < p.size() && p[i] >= 0 ? p[i] : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  if (argc == 4 && std::string(argv[1]) == "--size") {
    if (std::sscanf(argv[2], "%dx%d", &Columns, &Rows) != 2 || Columns < 1 || Rows < 1 || Columns > 1000 ||
        Rows > 1000) {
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
  Grid grid;
  Colours colours;
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(out[i]);
    if (b == 0x1B && i + 1 < out.size()) {
      const char kind = out[i + 1];
      if (kind == '[') {
        size_t j = i + 2;
        while (j < out.size() && !(out[j] >= 0x40 && out[j] <= 0x7E)) ++j;
        if (j >= out.size()) break;
        const std::string text = out.substr(i + 2, j - i - 2);
        const bool privateMode = !text.empty() && (text[0] == '?' || text[0] == '>');
        const std::vector<int> p = Numbers(privateMode ? text.substr(1) : text);
        const bool e = colours.bgSet;
        if (!privateMode) {
          switch (out[j]) {
            case 'm': ApplySgr(p, colours); break;
            case 'H': case 'f': grid.Move(Arg(p, 0, 1) - 1, Arg(p, 1, 1) - 1); break;
            case 'd': grid.Move(Arg(p, 0, 1) - 1, grid.Column()); break;
            case 'G': case '`': grid.Move(grid.Row(), Arg(p, 0, 1) - 1); break;
            case 'A': grid.Move(grid.Row() - Arg(p, 0, 1), grid.Column()); break;
            case 'B': grid.Move(grid.Row() + Arg(p, 0, 1), grid.Column()); break;
            case 'C': grid.Move(grid.Row(), grid.Column() + Arg(p, 0, 1)); break;
            case 'D': grid.Move(grid.Row(), grid.Column() - Arg(p, 0, 1)); break;
            case 'K': grid.EraseLine(Arg(p, 0, 0), e); break;
            case 'J': grid.EraseDisplay(Arg(p, 0, 0), e); break;
            case 'X': grid.Erase(grid.Row(), grid.Column(), grid.Column() + Arg(p, 0, 1), e); break;
            case 'r': grid.Move(0, 0); break;  // a scroll region over the whole screen
            case 'h': case 'l': case 't': break;  // modes, window reports
            case '@': grid.ShiftCells(Arg(p, 0, 1), e); break;
            case 'P': grid.ShiftCells(-Arg(p, 0, 1), e); break;
            case 'L': grid.ShiftLines(grid.Row(), Arg(p, 0, 1), e); break;
            case 'M': grid.ShiftLines(grid.Row(), -Arg(p, 0, 1), e); break;
            case 'S': grid.ShiftLines(0, -Arg(p, 0, 1), e); break;
            case 'T': grid.ShiftLines(0, Arg(p, 0, 1), e); break;
            default: break;
          }
        }
        i = j;
      } else if (kind == ']') {  // up to BEL or ESC backslash
        size_t j = i + 2;
        while (j < out.size() && out[j] != '\a' && !(out[j] == 0x1B && j + 1 < out.size() && out[j + 1] == '\\')) ++j;
        i = (j < out.size() && out[j] == 0x1B) ? j + 1 : j;
      } else if (kind == '(' || kind == ')' || kind == '#') {
        i += 2;
      } else if (kind == 'c') {
        std::printf("cannot replay a terminal reset\n");
        return 2;
      } else {
        i += 1;  // ESC = and ESC > (keypad modes), ESC 7 and ESC 8
      }
    } else if (b == '\r') {
      grid.Move(grid.Row(), 0);
    } else if (b == '\n') {
      grid.LineFeed();
    } else if (b == '\b') {
      grid.Move(grid.Row(), grid.Column() - 1);
    } else if (b >= 0x20 && b != 0x7F && !(b >= 0x80 && b < 0xC0)) {
      grid.Paint(colours.bgSet && colours.fgSet);
    }
  }
  int rowsWithDefault = 0;
  for (int r = 0; r < Rows; ++r) {
    std::string row;
    bool any = false;
    for (int c = 0; c < Columns; ++c) {
      row += grid.At(r, c) ? '.' : 'D';
      any = any || !grid.At(r, c);
    }
    if (any) {
      ++rowsWithDefault;
      std::printf("row %2d: %s\n", r + 1, row.c_str());
    }
  }
  if (rowsWithDefault > 0) std::printf("D: a cell in the terminal's default colours\n");
  return rowsWithDefault > 0 ? 1 : 0;
}
