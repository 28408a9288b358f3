// The terminal backend on ncursesw: the only code that talks to a real
// terminal. It shows the in-memory screen cell by cell (code page 437 glyphs
// as Unicode, or plain ASCII where the locale is not UTF-8), decodes keys
// into the program's codes (terminal_keys: curses' own key recognition is
// off, every byte goes through that decoder), maps colours (terminal_colours),
// always drawn explicitly, and hands the terminal back on every way out.
//
// Ways out: EndProgram and FatalIoError call Release (curses ended) and then
// Shutdown (the picture kept). SIGINT (Ctrl+C), SIGTERM, SIGHUP and SIGQUIT
// are caught (os/platform.h); the key wait returns at once and the program ends
// through EndProgram with status 128 + signal number (a calculation looks at
// the pending signal as it goes). SIGWINCH and SIGTSTP stay with curses
// (its Ctrl+Z handler wrapped to give the keyboard modes back for the stop).
#include "frontends/terminal_backend.h"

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

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "os/platform.h"
#include "os/message_text.h"
#include "os/program_end.h"
#include "screen/small_window_message.h"
#include "frontends/default_backend.h"
#include "frontends/terminal_colours.h"
#include "frontends/terminal_keys.h"

// Last: its capability names (lines, columns, ...) are macros.
#include <term.h>

// terminal_colours numbers the colours as curses does.
static_assert(AnsiBlack == COLOR_BLACK && AnsiRed == COLOR_RED && AnsiGreen == COLOR_GREEN &&
              AnsiYellow == COLOR_YELLOW && AnsiBlue == COLOR_BLUE && AnsiMagenta == COLOR_MAGENTA &&
              AnsiCyan == COLOR_CYAN && AnsiWhite == COLOR_WHITE);

namespace {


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

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The keyboard modes the keys depend on, asked of the terminal for the run
// and given back at the end: each saved (XTSAVE), then set, and restored
// (XTRESTORE) as it was. A terminal that does not know them ignores them.
//  - 1036, metaSendsEscape, on: Alt with a key sends ESC and the key (one
//    ignored key), not the key's character with the eighth bit set, which
//    would be a typed letter and clear the field;
//  - 1035, xterm's numLock, off: the keypad sends its application-mode
//    sequences with NumLock on as well, so that its operators and point
//    are the same ignored keys in both NumLock states (the digits stay
//    digits, Enter stays Enter);
//  - 2004, bracketed paste, off (another program may have left it on): a
//    paste arrives as the keys it holds, without marks around it.
constexpr char KeyboardModesForTheRun[] = "\033[?1035;1036;2004s\033[?1035l\033[?1036h\033[?2004l";
constexpr char KeyboardModesAsBefore[] = "\033[?1035;1036;2004r";

// Writes `text` straight to the terminal with write() alone, so that a
// signal handler may call it too.
void WriteRaw(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, text, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone: nothing to give back
    text += n;
    left -= static_cast<size_t>(n);
  }
}

// Writes `text` straight to the terminal after what stdio still holds.
void WriteToTerminal(const char* text) {
  std::fflush(stdout);
  WriteRaw(text);
}

// Ctrl+Z: curses' own handler hands the terminal back, stops the program
// and takes the terminal again after fg. Wrapped, it gives the keyboard
// modes back for the shell too and asks for them again on the way back.
struct sigaction CursesSuspend {};
volatile sig_atomic_t KeyboardModesInForce = 0;

void SuspendWithKeyboardModesGivenBack(int signal) {
  const int savedErrno = errno;
  const bool modes = KeyboardModesInForce != 0;
  if (modes) WriteRaw(KeyboardModesAsBefore);
  CursesSuspend.sa_handler(signal);
  if (modes && KeyboardModesInForce != 0) WriteRaw(KeyboardModesForTheRun);
  errno = savedErrno;
}

// Puts the wrapper around the SIGTSTP handler curses installed (none when
// the shell has no job control and ignores the signal).
void WrapCursesSuspend() {
  struct sigaction current {};
  if (sigaction(SIGTSTP, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN ||
      current.sa_handler == SuspendWithKeyboardModesGivenBack)
    return;
  CursesSuspend = current;
  struct sigaction wrapped = current;
  wrapped.sa_handler = SuspendWithKeyboardModesGivenBack;
  sigaction(SIGTSTP, &wrapped, nullptr);
}

// What the wait for the keyboard found.
enum class Wait { Input, TimedOut, Ended };

// True when the cell shows nothing: a blank on black.
bool BlankCell(const Cell& cell) {
  return (cell.Char == ' ' || cell.Char == 0) && BackgroundOf(cell.Attr) == Black;
}

// The columns and rows from the top-left corner that hold every cell of
// the picture that shows something: the window the picture needs.
struct PictureSize {
  int Columns = 0, Rows = 0;
};
PictureSize SizeOfPicture(const ScreenBuffer& screen) {
  PictureSize size;
  for (int r = 0; r < ScreenRows; ++r)
    for (int c = 0; c < ScreenColumns; ++c)
      if (!BlankCell(screen.Cells[r][c])) {
        size.Rows = r + 1;
        size.Columns = std::max(size.Columns, c + 1);
      }
  return size;
}

// How to get a larger window in the terminal in use, for the small-window
// message; empty where there is nothing to say beyond "make it larger".
std::string HowToGetALargerWindow() {
  const char* term = std::getenv("TERM");
  if (term && (std::strncmp(term, "tmux", 4) == 0 ||
               (std::getenv("TMUX") != nullptr && std::strncmp(term, "screen", 6) == 0)))
    return "In tmux, the status line takes a row: tmux set status off.";
  if (std::getenv("XTERM_VERSION") != nullptr && term && std::strncmp(term, "xterm", 5) == 0)
    return "Start xterm with -geometry 80x25.";
  return "";
}

// XTWINOPS: asks the terminal for a text area of `rows` x `columns`. Those
// that honour it (rxvt, mlterm, the VTE terminals) resize the window; the
// others ignore it.
std::string WindowSizeRequest(int height, int width) {
  return "\033[8;" + std::to_string(height) + ";" + std::to_string(width) + "t";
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
  bool ShowsScreenWhileRunning() const override { return true; }

 private:
  // The window cannot show every cell of the picture that shows something.
  bool TooSmall() const {
    const PictureSize need = SizeOfPicture(shown_);
    return LINES < need.Rows || COLS < need.Columns;
  }
  void AskForALargerWindow();
  void Draw();
  void DrawInDosRgb(int shownRows, int shownColumns);
  void DrawTooSmall();
  void Redraw();
  short PairFor(int text, int background);
  void Take(int input);
  void Queue(const std::vector<uint8_t>& codes);
  void ExpireKeys();
  Wait WaitForInput(int timeoutMs);
  void WritePictureToNormalScreen(const ScreenBuffer& screen);

  SCREEN* screen_ = nullptr;
  bool utf8_ = true;
  bool colours_ = false;
  // DOS RGB colours: the picture is written by the backend itself in direct
  // colour (curses knows no RGB on these descriptions); curses draws only
  // the small-window message. `written_` is what the terminal shows of it,
  // `writtenValid_` false when that is unknown (after the message, a
  // resize).
  bool dosRgb_ = false;
  ScreenBuffer written_{};
  bool writtenValid_ = false;
  bool released_ = false;
  bool ended_ = false;
  bool tooSmallShown_ = false;
  bool keyboardModesSet_ = false;
  bool sizeAsked_ = false;         // a larger window was asked for
  int askedFromColumns_ = 0, askedFromRows_ = 0;  // the size before
  ScreenBuffer shown_{};
  int column_ = 0, row_ = 0;
  KeyDecoder decoder_;
  short pairs_[16][8] = {};
  short nextPair_ = 1;
  std::deque<uint8_t> queue_;
};

bool Terminal::Start() {
  std::setlocale(LC_ALL, "");
  // Numbers are always written with a decimal point.
  std::setlocale(LC_NUMERIC, "C");
  utf8_ = LocaleIsUtf8();

  // Ours before curses starts, so that curses installs none of its own for
  // these (its handler would end the process without our shutdown).
  CatchEndSignals();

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
  WriteToTerminal(KeyboardModesForTheRun);
  keyboardModesSet_ = true;
  KeyboardModesInForce = 1;
  WrapCursesSuspend();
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
  // curses keeps the terminal's keypad mode (switched on here, off at the
  // end and around a suspension), but reads no key itself: it would take
  // the sequences it knows and hand every other one over as Esc and loose
  // characters. With every key code disabled each byte reaches the decoder.
  keypad(stdscr, TRUE);
  for (int code = KEY_MIN; code < KEY_MAX + 1024; ++code) keyok(code, FALSE);
  // Nor does it wait after an ESC (it would, ESCDELAY or a second long):
  // the decoder keeps the Esc delay.
  set_escdelay(0);
  // No meta(): curses passes 8-bit input on an 8-bit line already, and
  // meta() would send xterm's "meta sets the eighth bit" mode, which stays
  // after the end and breaks Alt keys in the shell.
  nodelay(stdscr, TRUE);  // the wait for a key is our own poll()
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  curs_set(1);
  if (has_colors() && start_color() == OK) {
    colours_ = true;
    // The terminal's own colours become pair 0, so that light grey on
    // black is a pair of its own, drawn in explicit colours like every
    // other (curses takes white on black for pair 0 otherwise and draws it
    // in the terminal's default colours, which are not black on a light
    // terminal).
    use_default_colors();
    // Every cell the picture leaves free (the margins of a window larger
    // than 80x25, the lines around the small-window message) is light grey
    // on black as well, never the terminal's own background.
    wbkgd(stdscr, static_cast<chtype>(' ') | static_cast<chtype>(COLOR_PAIR(PairFor(LightGrey, Black))));
  }
  dosRgb_ = colours_ && UseDosRgb(std::getenv("COLORTERM"), tigetflag("RGB") > 0,
                                  TerminalPaletteKept() ? "terminal" : std::getenv("CATSCLAW_COLOURS"));
  // curses' first refresh clears the screen: it goes out now, before the
  // first picture, which curses then never writes over.
  if (dosRgb_) wrefresh(stdscr);
  KeyDecoderSettings keys;
  keys.Utf8 = utf8_;
  keys.EscDelayMs = EscDelayFrom(std::getenv("ESCDELAY"));
  keys.Named = NamedSequencesFor(std::getenv("TERM"), Capability);
  decoder_ = KeyDecoder(std::move(keys));
  return true;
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
    AskForALargerWindow();
    DrawTooSmall();
    return;
  }
  if (tooSmallShown_) {
    werase(stdscr);
    if (dosRgb_) wrefresh(stdscr);
    tooSmallShown_ = false;
  }
  // A window smaller than the screen shows its top-left part, which holds
  // all of the picture (the rest is blank).
  const int shownRows = std::min(LINES, static_cast<int>(ScreenRows));
  const int shownColumns = std::min(COLS, static_cast<int>(ScreenColumns));
  if (dosRgb_) return DrawInDosRgb(shownRows, shownColumns);
  cchar_t line[ScreenColumns];
  for (int r = 0; r < shownRows; ++r) {
    for (int c = 0; c < shownColumns; ++c) {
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
    mvwadd_wchnstr(stdscr, r, 0, line, shownColumns);
  }
  // The cursor where the window has its cell (a blank one beyond the
  // picture otherwise: its last corner).
  wmove(stdscr, std::min(row_, shownRows - 1), std::min(column_, shownColumns - 1));
  wrefresh(stdscr);
}

// The picture in DOS RGB, written straight to the terminal: the rows that
// changed since the last picture (every row when that is unknown), each
// cell with its colours, the margins of a larger window black.
void Terminal::DrawInDosRgb(int shownRows, int shownColumns) {
  std::string out;
  int current = -1;
  const auto colours = [&](int attr) {
    if (attr == current) return;
    current = attr;
    out += DosRgbSgr(TextColourOf(attr), BackgroundOf(attr));
  };
  for (int r = 0; r < shownRows; ++r) {
    bool same = writtenValid_;
    for (int c = 0; c < shownColumns && same; ++c)
      same = written_.Cells[r][c].Char == shown_.Cells[r][c].Char &&
             written_.Cells[r][c].Attr == shown_.Cells[r][c].Attr;
    if (same) continue;
    out += "\033[" + std::to_string(r + 1) + ";1H";
    for (int c = 0; c < shownColumns; ++c) {
      const Cell& cell = shown_.Cells[r][c];
      colours(cell.Attr);
      out += utf8_ ? Cp437ToUtf8(cell.Char) : std::string(1, Cp437ToAscii(cell.Char));
    }
    if (COLS > shownColumns) {
      colours(AttrOf(LightGrey, Black));
      out += "\033[K";
    }
  }
  if (!writtenValid_ && LINES > shownRows) {
    colours(AttrOf(LightGrey, Black));
    out += "\033[" + std::to_string(shownRows + 1) + ";1H\033[J";
  }
  written_ = shown_;
  writtenValid_ = true;
  out += "\033[" + std::to_string(std::min(row_, shownRows - 1) + 1) + ";" +
         std::to_string(std::min(column_, shownColumns - 1) + 1) + "H";
  WriteToTerminal(out.c_str());
}

// Once, when the picture does not fit: the window grown to the 80 x 25 of
// the screen, in each direction where it is smaller, and the old size given
// back at the end.
void Terminal::AskForALargerWindow() {
  if (sizeAsked_) return;
  sizeAsked_ = true;
  askedFromColumns_ = COLS;
  askedFromRows_ = LINES;
  WriteToTerminal(WindowSizeRequest(std::max(LINES, static_cast<int>(ScreenRows)),
                                    std::max(COLS, static_cast<int>(ScreenColumns)))
                      .c_str());
}

void Terminal::DrawTooSmall() {
  werase(stdscr);
  const PictureSize need = SizeOfPicture(shown_);
  const std::vector<std::string> message =
      SmallWindowMessage(COLS, LINES, need.Columns, need.Rows, HowToGetALargerWindow());
  for (size_t i = 0; i < message.size(); ++i) mvwaddstr(stdscr, static_cast<int>(i), 0, message[i].c_str());
  // Over a picture curses did not write, everything is drawn afresh.
  if (dosRgb_) clearok(curscr, TRUE);
  wrefresh(stdscr);
  writtenValid_ = false;
  tooSmallShown_ = true;
}

void Terminal::Redraw() {
  werase(stdscr);
  clearok(curscr, TRUE);
  // Whatever curses still has to write goes out before the picture.
  if (dosRgb_) wrefresh(stdscr);
  writtenValid_ = false;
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
  if (input < 0 || input > 255) return;
  std::vector<uint8_t> codes;
  decoder_.Feed(static_cast<uint8_t>(input), NowMs(), codes);
  Queue(codes);
}

void Terminal::Queue(const std::vector<uint8_t>& codes) {
  // Keys typed while the picture cannot be shown are dropped.
  if (TooSmall()) return;
  queue_.insert(queue_.end(), codes.begin(), codes.end());
}

// Gives the decoder the time that has passed: a pending Esc whose delay is
// over becomes the Esc key.
void Terminal::ExpireKeys() {
  const long long deadline = decoder_.Deadline();
  if (deadline < 0) return;
  const long long now = NowMs();
  if (now < deadline) return;
  std::vector<uint8_t> codes;
  decoder_.Expire(now, codes);
  Queue(codes);
}

// Blocks until the keyboard or a signal has something, or `timeoutMs` (-1:
// no limit) has passed; Ended when the terminal will deliver nothing more
// (hung up).
Wait Terminal::WaitForInput(int timeoutMs) {
  const EndSignalWake wake = EndSignalWakeUp();
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0},
                   {wake.Present ? static_cast<int>(wake.Value) : -1, POLLIN, 0}};
  const int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeoutMs);
  if (ready == 0) return Wait::TimedOut;
  if (ready < 0) return Wait::Input;  // a signal (a resize among them): look again
  if (fds[1].revents & POLLIN) DrainEndSignalWake();
  if (fds[0].revents & (POLLERR | POLLNVAL)) return Wait::Ended;
  if (fds[0].revents & (POLLIN | POLLHUP)) {
    int waiting = 0;
    if (::ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) return Wait::Ended;
  }
  return Wait::Input;
}

int Terminal::ReadCode() {
  for (;;) {
    if (!queue_.empty()) {
      const uint8_t code = queue_.front();
      queue_.pop_front();
      return code;
    }
    EndOnPendingSignal();
    const int input = wgetch(stdscr);
    if (input != ERR) {
      Take(input);
      continue;
    }
    ExpireKeys();
    if (!queue_.empty()) continue;
    const long long deadline = decoder_.Deadline();
    const int timeout = deadline < 0 ? -1 : static_cast<int>(std::max(1LL, deadline - NowMs()));
    if (WaitForInput(timeout) == Wait::Ended) {
      EndOnPendingSignal();
      return -1;
    }
  }
}

bool Terminal::CodeAvailable() {
  for (;;) {
    if (!queue_.empty()) return true;
    EndOnPendingSignal();
    const int input = wgetch(stdscr);
    if (input == ERR) {
      ExpireKeys();
      return !queue_.empty();
    }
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
      if (cell.Attr != current && dosRgb_) {
        current = cell.Attr;
        out += DosRgbSgr(TextColourOf(cell.Attr), BackgroundOf(cell.Attr));
      } else if (cell.Attr != current && foreground && background) {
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
  KeyboardModesInForce = 0;
  if (keyboardModesSet_) WriteToTerminal(KeyboardModesAsBefore);
}

void Terminal::Shutdown(const ScreenBuffer& screen, int column, int row) {
  if (ended_) return;
  ended_ = true;
  Release(screen, column, row);
  if (Capability("smcup") != nullptr || TooSmall()) WritePictureToNormalScreen(screen);
  // The window as it was, where it was grown for the picture.
  if (sizeAsked_ && (COLS != askedFromColumns_ || LINES != askedFromRows_))
    WriteToTerminal(WindowSizeRequest(askedFromRows_, askedFromColumns_).c_str());
  ReleaseEndSignals();
}

}  // namespace

bool TerminfoKeyStrings(const char* term, std::vector<NamedSequence>& named) {
  TERMINAL* const inUse = cur_term;
  int error = 0;
  const bool found = setupterm(const_cast<char*>(term), -1, &error) == OK;
  if (found) {
    named = NamedSequencesFor(term, Capability);
    del_curterm(cur_term);
  }
  set_curterm(inUse);
  return found;
}

ConsoleBackend* TerminalBackend() {
  static Terminal terminal;
  static const bool started = terminal.Start();
  return started ? &terminal : nullptr;
}
