// The web backend. The page (web/page/runs.js) hands each module instance an
// object `catsclawPage` with show(cells, column, row, inField), nextCode()
// (a promise of the next key code) and ended(status); this
// file is all the program knows of it.
#include "frontends/web_backend.h"

#include <emscripten.h>

#include <cstdlib>

#include "screen/console.h"

namespace {

// The 80x25 cells (code page 437 byte, colour attribute) as 4000 bytes.
EM_JS(void, PageShow, (const void* cells, int column, int row, int inField), {
  Module.catsclawPage.show(HEAPU8.slice(cells, cells + 4000), column, row, inField != 0);
});

// Awaits the page's next key code; the browser runs on meanwhile (ASYNCIFY).
EM_ASYNC_JS(int, PageNextCode, (), { return await Module.catsclawPage.nextCode(); });

EM_JS(void, PageEnded, (int status), { Module.catsclawPage.ended(status); });

// The run is over: the page starts a new instance for the next one, and
// this one waits for good.
EM_ASYNC_JS(void, PageParkForever, (), { await new Promise(() => {}); });

class Web final : public ConsoleBackend {
 public:
  void Present(const ScreenBuffer& screen, int column, int row) override {
    static_assert(sizeof screen.Cells == ScreenRows * ScreenColumns * 2);
    PageShow(&screen.Cells[0][0], column, row, KeyWaitInCoordinateField() ? 1 : 0);
  }

  int ReadCode() override {
    if (held_ >= 0) {
      const int code = held_;
      held_ = -1;
      return code;
    }
    return PageNextCode();
  }

  // As for a stream, asking waits for the next key: the program asks only
  // where it would wait for one anyway.
  bool CodeAvailable() override {
    if (held_ < 0) held_ = PageNextCode();
    return held_ >= 0;
  }

  void Shutdown(const ScreenBuffer& screen, int column, int row) override {
    Present(screen, column, row);
  }

  [[noreturn]] void Exit(int status) override {
    PageEnded(status);
    PageParkForever();
    std::abort();
  }

 private:
  int held_ = -1;
};

}  // namespace

ConsoleBackend* WebBackend() {
  static Web web;
  return &web;
}
