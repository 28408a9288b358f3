#include "screen/wait_notice.h"

#include <cstdio>

#include "screen/backend.h"
#include "screen/console.h"
#include "os/message_text.h"
#include "screen/screen.h"

namespace {

bool OnScreen() {
  const ConsoleBackend* backend = InstalledBackend();
  return backend && backend->ShowsScreenWhileRunning();
}

}  // namespace

void ShowWaitNotice(const std::string& text) {
  const std::string shown = EscapedForMessage(text);
  if (!OnScreen()) {
    std::fprintf(stderr, "Cat's-Claw: %s\n", shown.c_str());
    std::fflush(stderr);
    return;
  }
  static ScreenBuffer picture;
  picture = Screen();
  Cell* row = picture.Cells[ScreenRows - 1];
  for (int column = 0; column < ScreenColumns; ++column) {
    const size_t at = static_cast<size_t>(column);
    row[column].Char = at < shown.size() ? static_cast<uint8_t>(shown[at]) : ' ';
    row[column].Attr = AttrOf(Black, LightGrey);
  }
  InstalledBackend()->Present(picture, AbsoluteCursorColumn(), AbsoluteCursorRow());
}

void ClearWaitNotice() {
  if (OnScreen()) InstalledBackend()->Present(Screen(), AbsoluteCursorColumn(), AbsoluteCursorRow());
}
