#include "console/stream_backend.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "console/cp437.h"

namespace {

class Stream final : public ConsoleBackend {
 public:
  void Present(const ScreenBuffer&, int, int) override {}

  int ReadCode() override {
    if (!Fill()) return -1;
    return static_cast<uint8_t>(buffer_[position_++]);
  }

  bool CodeAvailable() override { return Fill(); }

  void Shutdown(const ScreenBuffer& screen, int, int) override {
    std::string text = ScreenAsUtf8Text(screen);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

 private:
  // Makes at least one byte available; false at the end of the input.
  bool Fill() {
    if (position_ < length_) return true;
    if (ended_) return false;
    for (;;) {
      ssize_t n = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
      if (n > 0) {
        length_ = static_cast<size_t>(n);
        position_ = 0;
        return true;
      }
      if (n < 0 && errno == EINTR) continue;
      ended_ = true;
      return false;
    }
  }

  char buffer_[4096];
  size_t length_ = 0, position_ = 0;
  bool ended_ = false;
};

}  // namespace

ConsoleBackend* StreamBackend() {
  static Stream stream;
  return &stream;
}

std::string ScreenAsUtf8Text(const ScreenBuffer& screen) {
  std::string text;
  for (int r = 0; r < ScreenRows; ++r) {
    std::string line;
    size_t keep = 0;
    for (int c = 0; c < ScreenColumns; ++c) {
      uint8_t b = screen.Cells[r][c].Char;
      line += Cp437ToUtf8(b);
      if (b != ' ' && b != 0) keep = line.size();
    }
    line.resize(keep);
    text += line;
    text += '\n';
  }
  return text;
}
