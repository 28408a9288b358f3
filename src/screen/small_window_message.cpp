#include "screen/small_window_message.h"

#include <algorithm>

namespace {

// The widest line: the message reads as four short lines in a wide window.
constexpr int WidestLine = 25;

// The message in units that are kept on one line where the width allows.
std::vector<std::string> Units(int columns, int rows, int neededColumns, int neededRows,
                               const std::string& hint) {
  std::vector<std::string> units = {
      "Cat's-Claw", "needs", "a", "window", "of", "at", "least",
      std::to_string(neededColumns) + " x " + std::to_string(neededRows) + ".",
      "Please", "make", "it", "larger",
      "(now " + std::to_string(columns) + " x " + std::to_string(rows) + ")."};
  size_t start = 0;
  while (start < hint.size()) {
    size_t end = hint.find(' ', start);
    if (end == std::string::npos) end = hint.size();
    if (end > start) units.push_back(hint.substr(start, end - start));
    start = end + 1;
  }
  return units;
}

// A unit split into its words, each cut into pieces of at most `width`.
std::vector<std::string> Pieces(const std::string& unit, int width) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= unit.size()) {
    size_t end = unit.find(' ', start);
    if (end == std::string::npos) end = unit.size();
    const std::string word = unit.substr(start, end - start);
    for (size_t at = 0; at < word.size(); at += static_cast<size_t>(width))
      pieces.push_back(word.substr(at, static_cast<size_t>(width)));
    start = end + 1;
  }
  return pieces;
}

}  // namespace

std::vector<std::string> SmallWindowMessage(int columns, int rows, int neededColumns,
                                            int neededRows, const std::string& hint) {
  const int width = std::max(1, std::min(columns, WidestLine));
  std::vector<std::string> words;
  for (const std::string& unit : Units(columns, rows, neededColumns, neededRows, hint)) {
    if (static_cast<int>(unit.size()) <= width) {
      words.push_back(unit);
    } else {
      for (const std::string& piece : Pieces(unit, width)) words.push_back(piece);
    }
  }
  std::vector<std::string> lines;
  for (const std::string& word : words) {
    if (!lines.empty() && static_cast<int>(lines.back().size() + 1 + word.size()) <= width) {
      lines.back() += " " + word;
    } else {
      lines.push_back(word);
    }
  }
  if (rows >= 1 && static_cast<int>(lines.size()) > rows) lines.resize(static_cast<size_t>(rows));
  return lines;
}
