#include "frontends/stream_backend.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "screen/cp437.h"
#include "os/files.h"
#include "os/platform.h"
#include "os/program_end.h"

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
    // From here on a further signal acts as it would without us: a final
    // screen stuck on a pipe nobody reads can still be stopped.
    ReleaseEndSignals();
    const std::string text = ScreenAsUtf8Text(screen);
    error_ = WriteAllToStandardOutput(text);
  }

  int FinalScreenError() const override { return error_; }

 private:
  // Makes at least one byte available; false at the end of the input. An
  // end signal ends the program here, also while it waits for input.
  bool Fill() {
    EndOnPendingSignal();
    if (position_ < length_) return true;
    if (ended_) return false;
    const size_t n = ReadStandardInput(buffer_, sizeof buffer_);
    if (n == 0) {
      ended_ = true;
      return false;
    }
    length_ = n;
    position_ = 0;
    return true;
  }

  char buffer_[4096];
  size_t length_ = 0, position_ = 0;
  bool ended_ = false;
  int error_ = 0;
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
