// The replay of what a program wrote to a terminal, for the terminal tests'
// checks of a log (a tmux pipe-pane log, an xterm -l log): the bytes are
// played on a grid of cells that keeps, for each cell, its character and
// whether it was last painted with an explicit background (and, for a
// character, an explicit text colour) or in the terminal's default colours
// (SGR 0, 39, 49, or never painted since the screen was cleared).
//
// What curses sends is understood: cursor moves, erases, insert and delete
// of cells and lines, repeats, SGR colours, the alternate screen (1049,
// 1047, 47), scroll regions, UTF-8 characters (one cell each); other
// sequences are read and skipped.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace replay {

struct Colours {
  bool fgSet = false;
  bool bgSet = false;
};

inline void ApplySgr(const std::vector<int>& p, Colours& c) {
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

struct Cell {
  std::string Text = " ";  // one UTF-8 character
  bool Explicit = false;
};

class Grid {
 public:
  Grid(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(rows, std::vector<Cell>(columns)), saved_(cells_),
        bottom_(rows - 1) {}

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  void Paint(const std::string& text, bool isExplicit) {
    if (pendingWrap_) {
      column_ = 0;
      LineFeed();
      pendingWrap_ = false;
    }
    cells_[row_][column_] = Cell{text, isExplicit};
    last_ = text;
    if (column_ == columns_ - 1) pendingWrap_ = true;
    else ++column_;
  }
  // The last character painted, for a repeat (CSI n b).
  const std::string& LastPainted() const { return last_; }
  void Erase(int row, int from, int to, bool isExplicit) {
    for (int c = std::max(0, from); c < std::min(columns_, to); ++c) cells_[row][c] = Cell{" ", isExplicit};
  }
  void EraseLine(int mode, bool e) {
    if (mode == 0) Erase(row_, column_, columns_, e);
    else if (mode == 1) Erase(row_, 0, column_ + 1, e);
    else Erase(row_, 0, columns_, e);
  }
  void EraseDisplay(int mode, bool e) {
    if (mode == 0) {
      EraseLine(0, e);
      for (int r = row_ + 1; r < rows_; ++r) Erase(r, 0, columns_, e);
    } else if (mode == 1) {
      EraseLine(1, e);
      for (int r = 0; r < row_; ++r) Erase(r, 0, columns_, e);
    } else {
      for (int r = 0; r < rows_; ++r) Erase(r, 0, columns_, e);
    }
  }
  // Insert (n > 0) or delete (n < 0) cells at the cursor; the new blank
  // cells take the background in force.
  void ShiftCells(int n, bool e) {
    std::vector<Cell>& line = cells_[row_];
    if (n > 0) {
      line.insert(line.begin() + column_, static_cast<size_t>(std::min(n, columns_ - column_)), Cell{" ", e});
      line.resize(columns_);
    } else {
      const int count = std::min(-n, columns_ - column_);
      line.erase(line.begin() + column_, line.begin() + column_ + count);
      line.resize(columns_, Cell{" ", e});
    }
  }
  // Insert (n > 0) or delete (n < 0) lines at row `at`, within the scroll
  // region (nothing happens outside it); the new lines take the background
  // in force.
  void ShiftLines(int at, int n, bool e) {
    if (at < top_ || at > bottom_) return;
    const int span = bottom_ - at + 1;
    const int count = std::min(n > 0 ? n : -n, span);
    const auto first = cells_.begin() + at;
    const auto end = cells_.begin() + bottom_ + 1;
    const std::vector<Cell> blank(columns_, Cell{" ", e});
    if (n > 0) {
      std::move_backward(first, end - count, end);
      std::fill(first, first + count, blank);
    } else {
      std::move(first + count, end, first);
      std::fill(end - count, end, blank);
    }
  }
  // The scroll region: rows `top` to `bottom` (0-based), the cursor home.
  void Region(int top, int bottom) {
    if (top < 0 || bottom >= rows_ || top >= bottom) top = 0, bottom = rows_ - 1;
    top_ = top;
    bottom_ = bottom;
    Move(0, 0);
  }
  int Top() const { return top_; }
  void Move(int row, int column) {
    row_ = std::clamp(row, 0, rows_ - 1);
    column_ = std::clamp(column, 0, columns_ - 1);
    pendingWrap_ = false;
  }
  // A line feed: at the bottom of the scroll region its lines move up.
  void LineFeed(bool e = false) {
    if (row_ == bottom_) ShiftLines(top_, -1, e);
    else if (row_ < rows_ - 1) ++row_;
  }
  // A reverse line feed: at the top of the scroll region its lines move down.
  void ReverseLineFeed(bool e) {
    pendingWrap_ = false;
    if (row_ == top_) ShiftLines(top_, 1, e);
    else if (row_ > 0) --row_;
  }
  // The alternate screen on (a fresh screen, the normal one kept) or off
  // (the normal screen back).
  void Alternate(bool on) {
    if (on == alternate_) return;
    alternate_ = on;
    if (on) {
      saved_ = cells_;
      savedRow_ = row_;
      savedColumn_ = column_;
      cells_.assign(rows_, std::vector<Cell>(columns_));
    } else {
      cells_ = saved_;
      Move(savedRow_, savedColumn_);
    }
  }
  int Row() const { return row_; }
  int Column() const { return column_; }
  const Cell& At(int r, int c) const { return cells_[r][c]; }

 private:
  int columns_, rows_;
  std::vector<std::vector<Cell>> cells_, saved_;
  int row_ = 0, column_ = 0, savedRow_ = 0, savedColumn_ = 0;
  int top_ = 0, bottom_;
  bool pendingWrap_ = false;
  bool alternate_ = false;
  std::string last_ = " ";
};

inline std::vector<int> Numbers(const std::string& text) {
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

inline int Arg(const std::vector<int>& p, size_t i, int fallback) {
  return i < p.size() && p[i] >= 0 ? p[i] : fallback;
}

// Plays `out` on `grid`; false when it holds a terminal reset (ESC c),
// which cannot be replayed.
inline bool Replay(const std::string& out, Grid& grid) {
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
        if (privateMode && text[0] == '?' && (out[j] == 'h' || out[j] == 'l')) {
          for (int mode : p)
            if (mode == 1049 || mode == 1047 || mode == 47) grid.Alternate(out[j] == 'h');
        } else if (!privateMode) {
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
            case 'r': grid.Region(Arg(p, 0, 1) - 1, Arg(p, 1, grid.Rows()) - 1); break;
            case 'h': case 'l': case 't': break;  // modes, window reports
            case '@': grid.ShiftCells(Arg(p, 0, 1), e); break;
            case 'P': grid.ShiftCells(-Arg(p, 0, 1), e); break;
            case 'L': grid.ShiftLines(grid.Row(), Arg(p, 0, 1), e); break;
            case 'M': grid.ShiftLines(grid.Row(), -Arg(p, 0, 1), e); break;
            case 'S': grid.ShiftLines(grid.Top(), -Arg(p, 0, 1), e); break;
            case 'T': grid.ShiftLines(grid.Top(), Arg(p, 0, 1), e); break;
            case 'b': {
              const std::string last = grid.LastPainted();
              for (int k = Arg(p, 0, 1); k > 0; --k) grid.Paint(last, colours.bgSet && colours.fgSet);
              break;
            }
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
        return false;
      } else if (kind == 'M') {
        grid.ReverseLineFeed(colours.bgSet);
        i += 1;
      } else if (kind == 'D' || kind == 'E') {  // index, next line
        if (kind == 'E') grid.Move(grid.Row(), 0);
        grid.LineFeed(colours.bgSet);
        i += 1;
      } else {
        i += 1;  // ESC = and ESC > (keypad modes), ESC 7 and ESC 8
      }
    } else if (b == '\r') {
      grid.Move(grid.Row(), 0);
    } else if (b == '\n') {
      grid.LineFeed(colours.bgSet);
    } else if (b == '\b') {
      grid.Move(grid.Row(), grid.Column() - 1);
    } else if (b >= 0x20 && b != 0x7F && !(b >= 0x80 && b < 0xC0)) {
      // A character with its UTF-8 continuation bytes.
      size_t end = i + 1;
      while (b >= 0xC0 && end < out.size() && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) ++end;
      grid.Paint(out.substr(i, end - i), colours.bgSet && colours.fgSet);
      i = end - 1;
    }
  }
  return true;
}

}  // namespace replay
