// The terminal backend on ncursesw: the only code that talks to a real
// terminal. It shows the in-memory screen cell by cell (code page 437 glyphs
// as Unicode, or plain ASCII where the locale is not UTF-8), decodes keys
// into the program's codes (terminal_keys), maps colours (terminal_colours)
// and hands the terminal back on every way out.
//
// Ways out: EndProgram and FatalIoError call Release (curses ended) and then
// Shutdown (the picture kept). SIGINT (Ctrl+C), SIGTERM, SIGHUP and SIGQUIT
// are caught (end_signals); the key wait returns at once and the program ends
// through EndProgram with status 128 + signal number (a calculation looks at
// the pending signal as it goes). SIGWINCH and SIGTSTP stay with curses.
#include "console/terminal_backend.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/cp437.h"
#include "console/end_signals.h"
#include "console/message_text.h"
#include "console/program_end.h"
#include "console/terminal_colours.h"
#include "console/terminal_keys.h"

namespace {

constexpr int EscDelayMilliseconds = 25;

// A terminfo string capability, or nullptr when the terminal lacks it.
const char* Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0') return nullptr;
  return value;
}

// A capability string without its padding marks ("$<5>"), for writing
// directly to the terminal.
std::string WithoutPadding(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = p + 2;
      while (*close && *close != '>') ++close;
      if (*close == '>') {
        p = close;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

// True when the cell shows nothing: a blank on black.
bool BlankCell(const Cell& cell) {
  return (cell.Char == ' ' || cell.Char == 0) && BackgroundOf(cell.Attr) == Black;
}

class Terminal final : public ConsoleBackend {
 public:
  // Sets the terminal up; false (with everything undone) when curses cannot
  // drive it.
  bool Start();

  void Present(const ScreenBuffer& screen, int column, int row) override;
  int ReadCode() override;
  bool CodeAvailable() override;
  void Release(const ScreenBuffer& screen, int column, int row) override;
  void Shutdown(const ScreenBuffer& screen, int column, int row) override;

 private:
  bool TooSmall() const { return LINES < ScreenRows || COLS < ScreenColumns; }
  void Draw();
  void DrawTooSmall();
  void Redraw();
  void DefineKeys();
  short PairFor(int text, int background);
  void Take(int input);
  bool WaitForInput();
  void WritePictureToNormalScreen(const ScreenBuffer& screen);

  SCREEN* screen_ = nullptr;
  bool utf8_ = true;
  bool colours_ = false;
  bool released_ = false;
  bool ended_ = false;
  bool tooSmallShown_ = false;
  ScreenBuffer shown_{};
  int column_ = 0, row_ = 0;
  TerminalKeyDecoder decoder_;
  short pairs_[16][8] = {};
  short nextPair_ = 1;
  uint8_t queue_[4] = {};
  int queueHead_ = 0, queueCount_ = 0;
};

bool Terminal::Start() {
  std::setlocale(LC_ALL, "");
  // Numbers are always written with a decimal point.
  std::setlocale(LC_NUMERIC, "C");
  utf8_ = LocaleIsUtf8();
  decoder_.Utf8 = utf8_;

  // Ours before curses starts, so that curses installs none of its own for
  // these (its handler would end the process without our shutdown).
  CatchEndSignals();

  if (!std::getenv("ESCDELAY")) set_escdelay(EscDelayMilliseconds);
  screen_ = newterm(nullptr, stdout, stdin);
  // A terminal without cursor addressing cannot show the screen.
  if (screen_ && !Capability("cup")) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  if (!screen_) {
    ReleaseEndSignals();
    const char* term = std::getenv("TERM");
    if (!term || !*term)
      std::fprintf(stderr, "Cat's-Claw: TERM is not set; set it to the terminal's type.\n");
    else
      std::fprintf(stderr, "Cat's-Claw: unusable terminal type \"%s\"; set TERM to yours.\n",
                   EscapedForMessage(term).c_str());
    return false;
  }
  if (!std::getenv("ESCDELAY")) set_escdelay(EscDelayMilliseconds);
  cbreak();
  noecho();
  nonl();
  // Ctrl+S and Ctrl+Q are keys like any other, not flow control that would
  // freeze the screen; curses keeps this as its program mode.
  struct termios mode;
  if (tcgetattr(STDIN_FILENO, &mode) == 0) {
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &mode) == 0) def_prog_mode();
  }
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // No meta(): curses passes 8-bit input on an 8-bit line already, and
  // meta() would send xterm's "meta sets the eighth bit" mode, which stays
  // after the end and breaks Alt keys in the shell.
  nodelay(stdscr, TRUE);  // the wait for a key is our own poll()
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  curs_set(1);
  if (has_colors() && start_color() == OK) colours_ = true;
  DefineKeys();
  return true;
}

void Terminal::DefineKeys() {
  int ctrlEnd = 0;
  if (const char* sequence = Capability("kEND5")) {
    const int key = key_defined(sequence);
    if (key > 0) ctrlEnd = key;
  }
  for (int i = 0; i < ExtraSequenceTableSize && ctrlEnd == 0; ++i) {
    if (ExtraSequenceTable[i].Key != SequenceKey::CtrlEnd) continue;
    const int key = key_defined(ExtraSequenceTable[i].Sequence);
    if (key > 255) ctrlEnd = key;
  }
  if (ctrlEnd == 0) ctrlEnd = OwnCtrlEndKey;
  decoder_.CtrlEndKey = ctrlEnd;
  for (int i = 0; i < ExtraSequenceTableSize; ++i) {
    const ExtraSequenceRow& row = ExtraSequenceTable[i];
    const int key = CursesKeyFor(row.Key, ctrlEnd);
    if (key_defined(row.Sequence) != key) define_key(row.Sequence, key);
  }
}

short Terminal::PairFor(int text, int background) {
  if (!colours_) return 0;
  short& pair = pairs_[text & 15][background & 7];
  if (pair != 0) return pair;
  if (nextPair_ >= COLOR_PAIRS) return 0;
  const TerminalColour colour = MapTextColour(text, COLORS);
  if (init_pair(nextPair_, colour.Index, MapBackground(background)) != OK) return 0;
  pair = nextPair_++;
  return pair;
}

void Terminal::Draw() {
  if (TooSmall()) {
    DrawTooSmall();
    return;
  }
  if (tooSmallShown_) {
    werase(stdscr);
    tooSmallShown_ = false;
  }
  cchar_t line[ScreenColumns];
  for (int r = 0; r < ScreenRows; ++r) {
    for (int c = 0; c < ScreenColumns; ++c) {
      const Cell& cell = shown_.Cells[r][c];
      const int text = TextColourOf(cell.Attr);
      const int background = BackgroundOf(cell.Attr);
      attr_t attributes = A_NORMAL;
      if (colours_) {
        if (MapTextColour(text, COLORS).Bold) attributes |= A_BOLD;
      } else {
        // Without colours: bright text bold, coloured background reversed.
        if (text & 8) attributes |= A_BOLD;
        if (background != Black) attributes |= A_REVERSE;
      }
      wchar_t glyph[2] = {utf8_ ? static_cast<wchar_t>(Cp437ToUnicode(cell.Char))
                                : static_cast<wchar_t>(Cp437ToAscii(cell.Char)),
                          L'\0'};
      setcchar(&line[c], glyph, attributes, PairFor(text, background), nullptr);
    }
    // Written without moving the cursor, so the last cell of an 80x25
    // terminal raises no wrap error.
    mvwadd_wchnstr(stdscr, r, 0, line, ScreenColumns);
  }
  wmove(stdscr, row_, column_);
  wrefresh(stdscr);
}

void Terminal::DrawTooSmall() {
  // Short lines, so that the message reads well in a narrow window too.
  char size[40];
  std::snprintf(size, sizeof size, "(now %d x %d).", COLS, LINES);
  werase(stdscr);
  mvwaddstr(stdscr, 0, 0, "Cat's-Claw needs a window");
  mvwaddstr(stdscr, 1, 0, "of at least 80 x 25.");
  mvwaddstr(stdscr, 2, 0, "Please make it larger");
  mvwaddstr(stdscr, 3, 0, size);
  wrefresh(stdscr);
  tooSmallShown_ = true;
}

void Terminal::Redraw() {
  werase(stdscr);
  clearok(curscr, TRUE);
  Draw();
}

void Terminal::Present(const ScreenBuffer& screen, int column, int row) {
  shown_ = screen;
  column_ = column;
  row_ = row;
  Draw();
}

void Terminal::Take(int input) {
  if (input == KEY_RESIZE) {
    Redraw();
    return;
  }
  // Keys typed while the picture cannot be shown are dropped.
  if (TooSmall()) return;
  uint8_t codes[3];
  const int count = DecodeTerminalInput(decoder_, input, codes);
  for (int i = 0; i < count && queueCount_ < 4; ++i)
    queue_[(queueHead_ + queueCount_++) % 4] = codes[i];
}

// Blocks until the keyboard or a signal has something; false when the
// terminal will deliver nothing more (hung up).
bool Terminal::WaitForInput() {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {EndSignalWakeDescriptor(), POLLIN, 0}};
  const int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1);
  if (ready < 0) return true;  // a signal (a resize among them): look again
  if (fds[1].revents & POLLIN) DrainEndSignalWake();
  if (fds[0].revents & (POLLERR | POLLNVAL)) return false;
  if (fds[0].revents & (POLLIN | POLLHUP)) {
    int waiting = 0;
    if (::ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) return false;
  }
  return true;
}

int Terminal::ReadCode() {
  for (;;) {
    if (queueCount_ > 0) {
      const uint8_t code = queue_[queueHead_];
      queueHead_ = (queueHead_ + 1) % 4;
      --queueCount_;
      return code;
    }
    EndOnPendingSignal();
    const int input = wgetch(stdscr);
    if (input != ERR) {
      Take(input);
      continue;
    }
    if (!WaitForInput()) {
      EndOnPendingSignal();
      return -1;
    }
  }
}

bool Terminal::CodeAvailable() {
  for (;;) {
    if (queueCount_ > 0) return true;
    EndOnPendingSignal();
    const int input = wgetch(stdscr);
    if (input == ERR) return false;
    Take(input);
  }
}

void Terminal::WritePictureToNormalScreen(const ScreenBuffer& screen) {
  int lastRow = -1;
  for (int r = 0; r < ScreenRows; ++r)
    for (int c = 0; c < ScreenColumns; ++c)
      if (!BlankCell(screen.Cells[r][c])) lastRow = r;

  const char* reset = Capability("sgr0");
  const char* foreground = colours_ ? Capability("setaf") : nullptr;
  const char* background = colours_ ? Capability("setab") : nullptr;
  const char* bold = Capability("bold");
  const std::string resetText = reset ? WithoutPadding(reset) : "";

  std::string out;
  for (int r = 0; r <= lastRow; ++r) {
    int end = 0;
    for (int c = 0; c < ScreenColumns; ++c)
      if (!BlankCell(screen.Cells[r][c])) end = c + 1;
    int current = -1;
    for (int c = 0; c < end; ++c) {
      const Cell& cell = screen.Cells[r][c];
      if (cell.Attr != current && foreground && background) {
        current = cell.Attr;
        const TerminalColour text = MapTextColour(TextColourOf(cell.Attr), COLORS);
        out += resetText;
        if (text.Bold && bold) out += WithoutPadding(bold);
        out += WithoutPadding(tiparm(foreground, text.Index));
        out += WithoutPadding(tiparm(background, MapBackground(BackgroundOf(cell.Attr))));
      }
      out += utf8_ ? Cp437ToUtf8(cell.Char) : std::string(1, Cp437ToAscii(cell.Char));
    }
    out += resetText;
    out += "\r\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

void Terminal::Release(const ScreenBuffer& screen, int column, int row) {
  if (released_) return;
  released_ = true;
  // Without an alternate screen the curses picture stays where it is;
  // otherwise endwin() takes it away and Shutdown writes it again below.
  if (Capability("smcup") == nullptr) {
    shown_ = screen;
    column_ = column;
    row_ = row;
    Draw();
  }
  endwin();
}

void Terminal::Shutdown(const ScreenBuffer& screen, int column, int row) {
  if (ended_) return;
  ended_ = true;
  Release(screen, column, row);
  if (Capability("smcup") != nullptr || TooSmall()) WritePictureToNormalScreen(screen);
  ReleaseEndSignals();
}

}  // namespace

ConsoleBackend* TerminalBackend() {
  static Terminal terminal;
  static const bool started = terminal.Start();
  return started ? &terminal : nullptr;
}
