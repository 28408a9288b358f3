// The tables of the terminal backend, walked row by row: key decoding (the
// byte sequences each terminal family sends, with the terminal description
// of each TERM loaded; the timing of Esc and of split sequences; UTF-8
// input) and the colour mapping.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "screen/console.h"
#include "screen/cp437.h"
#include "frontends/terminal_backend.h"
#include "frontends/terminal_colours.h"
#include "frontends/terminal_keys.h"
#include "screen/key_table.h"

namespace {

using Codes = std::vector<int>;

std::string Show(const Codes& codes) {
  std::string text;
  for (int c : codes) text += std::to_string(c) + " ";
  return text;
}

std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) text += c == 0x1B ? std::string("ESC") : c < 32 ? "^" + std::string(1, char(c + 64)) : std::string(1, char(c));
  return text;
}

// Bytes arriving `AtMs` after the start, all in one read.
struct Arrival {
  long long AtMs;
  std::string Bytes;
};

// Feeds the arrivals to a fresh decoder, letting time pass between them as
// the backend does (Expire whenever a deadline passes before the next
// bytes), and at the end waits until nothing is pending.
Codes DecodeTimed(const std::vector<Arrival>& arrivals, KeyDecoderSettings settings = {}) {
  KeyDecoder decoder(std::move(settings));
  std::vector<uint8_t> codes;
  for (const Arrival& a : arrivals) {
    while (decoder.Deadline() >= 0 && decoder.Deadline() <= a.AtMs) decoder.Expire(decoder.Deadline(), codes);
    for (unsigned char c : a.Bytes) decoder.Feed(c, a.AtMs, codes);
  }
  while (decoder.Deadline() >= 0) decoder.Expire(decoder.Deadline(), codes);
  return Codes(codes.begin(), codes.end());
}

// The bytes arrive at once, as the terminal sends one key.
Codes Decode(const std::string& bytes, KeyDecoderSettings settings = {}) {
  return DecodeTimed({{0, bytes}}, std::move(settings));
}

const Codes Other = {0, ScanOtherKey};

// The key strings of the description of `term`; false when it is not
// installed.
bool LoadTerminfo(const char* term, std::vector<NamedSequence>& named) {
  return TerminfoKeyStrings(term, named);
}

struct KeyRow {
  const char* name;
  std::string bytes;
  Codes codes;
};

// What every terminal of the families below sends alike (tmux and screen
// pass on what the outer terminal sends for the modified keys).
const KeyRow CommonRows[] = {
    {"digit", "7", {'7'}},            {"Enter", "\r", {13}},
    {"keypad Enter outside application mode", "\n", {13}},          {"Tab", "\t", {9}},
    {"Backspace (DEL)", "\x7f", {8}}, {"Ctrl+H", "\b", {8}},          {"Ctrl+Space", std::string(1, '\0'), {0, 3}},
    {"Esc alone", "\033", {27}},
    {"Up", "\033[A", {0, 72}},       {"Down", "\033[B", {0, 80}},     {"Right", "\033[C", {0, 77}},
    {"Left", "\033[D", {0, 75}},     {"Up (cursor mode)", "\033OA", {0, 72}},
    {"Down (cursor mode)", "\033OB", {0, 80}}, {"PgUp", "\033[5~", {0, 73}}, {"PgDn", "\033[6~", {0, 81}},
    {"Insert", "\033[2~", {0, 82}},  {"Delete", "\033[3~", {0, 83}},
    {"F1", "\033OP", {0, 59}},       {"F2", "\033OQ", {0, 60}},       {"F3", "\033OR", {0, 61}},
    {"F4", "\033OS", {0, 62}},       {"F5", "\033[15~", {0, 63}},     {"F6", "\033[17~", {0, 64}},
    {"F7", "\033[18~", {0, 65}},     {"F8", "\033[19~", {0, 66}},     {"F9", "\033[20~", {0, 67}},
    {"F10", "\033[21~", {0, 68}},    {"F11", "\033[23~", {0, 133}},   {"F12", "\033[24~", {0, 134}},
    // Modified keys.
    {"Ctrl+Up", "\033[1;5A", {0, 141}}, {"Ctrl+End", "\033[1;5F", {0, 117}},
    {"Ctrl+End (vt220 style)", "\033[4;5~", {0, 117}},
    {"Shift+Up", "\033[1;2A", Other}, {"Alt+Up", "\033[1;3A", Other}, {"Ctrl+Shift+Up", "\033[1;6A", Other},
    {"Ctrl+Down", "\033[1;5B", Other}, {"Ctrl+Left", "\033[1;5D", Other}, {"Shift+Right", "\033[1;2C", Other},
    {"Ctrl+Home", "\033[1;5H", Other}, {"Shift+End", "\033[1;2F", Other}, {"Alt+Home", "\033[1;3H", Other},
    {"Ctrl+PgUp", "\033[5;5~", Other}, {"Shift+PgDn", "\033[6;2~", Other}, {"Ctrl+Delete", "\033[3;5~", Other},
    {"Shift+F1", "\033[1;2P", Other}, {"Ctrl+F1", "\033[1;5P", Other}, {"Ctrl+F5", "\033[15;5~", Other},
    {"Shift+F10", "\033[21;2~", Other}, {"Alt+F6", "\033[17;3~", Other}, {"Meta+F2", "\033[1;9Q", Other},
    {"Ctrl+F1 (old style)", "\033O5P", Other},
    // Alt with a character; with a digit, the function key of that number.
    {"Alt+x", "\033x", Other},        {"Alt+1", "\0331", {0, 59}},    {"Alt+[", "\033[", Other},
    {"Alt+5", "\0335", {0, 63}},      {"Alt+9", "\0339", {0, 67}},    {"Alt+0", "\0330", {0, 68}},
    {"Alt+O", "\033O", Other},        {"Alt+Enter", "\033\r", Other}, {"Alt+Backspace", "\033\x7f", Other},
    {"Alt+é", "\033\xC3\xA9", Other},  {"Alt+Up (Esc prefix)", "\033\033[A", Other},
    {"Alt+F1 (Esc prefix)", "\033\033OP", Other},
    // The keypad in application mode: Enter and the operators (the digits
    // and the point by family, below).
    {"keypad Enter", "\033OM", {13}}, {"keypad +", "\033Ok", Other},
    {"keypad -", "\033Om", Other},   {"keypad *", "\033Oj", Other},   {"keypad /", "\033Oo", Other},
    {"keypad ,", "\033Ol", Other},   {"keypad =", "\033OX", Other},
    {"Ctrl+keypad 1", "\033O5q", Other},
    // Sequences that are no key of a keyboard.
    {"focus in", "\033[I", Other},
    {"device attributes", "\033[?1;2c", Other}, {"modified other key", "\033[27;5;49~", Other},
    {"SGR mouse", "\033[<0;10;5M", Other}, {"intermediate", "\033[1 q", Other},
    {"overlong", "\033[" + std::string(60, '1') + "~", Other},
};

struct Family {
  std::vector<const char*> terms;
  std::vector<KeyRow> rows;
};

// The keypad's ESC O p..y and ESC O n: in xterm (NumLock on, the program
// asks for them then) and the vt100 family the digits and the point ...
const KeyRow KeypadDigits[] = {
    {"keypad 0", "\033Op", {'0'}},   {"keypad 1", "\033Oq", {'1'}},   {"keypad 5", "\033Ou", {'5'}},
    {"keypad 7", "\033Ow", {'7'}},   {"keypad 8", "\033Ox", {'8'}},   {"keypad 9", "\033Oy", {'9'}},
    {"keypad .", "\033On", Other},
};
// ... and in the terminals that send them with NumLock off, and tmux and
// screen passing them on, the keys below the digits.
const KeyRow KeypadPositions[] = {
    {"keypad 0 (Insert)", "\033Op", {0, 82}}, {"keypad 1 (End)", "\033Oq", {0, 79}},
    {"keypad 2 (Down)", "\033Or", {0, 80}},   {"keypad 3 (PgDn)", "\033Os", {0, 81}},
    {"keypad 4 (Left)", "\033Ot", {0, 75}},   {"keypad 5 (centre)", "\033Ou", {0, 76}},
    {"keypad 6 (Right)", "\033Ov", {0, 77}},  {"keypad 7 (Home)", "\033Ow", {0, 71}},
    {"keypad 8 (Up)", "\033Ox", {0, 72}},     {"keypad 9 (PgUp)", "\033Oy", {0, 73}},
    {"keypad . (Delete)", "\033On", {0, 83}},
};

template <size_t N>
std::vector<KeyRow> With(std::vector<KeyRow> rows, const KeyRow (&more)[N]) {
  rows.insert(rows.end(), more, more + N);
  return rows;
}

const Family Families[] = {
    {{"xterm-256color", "xterm"},
     With({{"Home", "\033[H", {0, 71}}, {"End", "\033[F", {0, 79}}, {"Home (cursor mode)", "\033OH", {0, 71}},
           {"End (cursor mode)", "\033OF", {0, 79}}, {"Shift+Tab", "\033[Z", {0, 15}},
           {"keypad 5", "\033[E", {0, 76}}},
          KeypadDigits)},
    {{"tmux-256color", "tmux", "screen-256color", "screen"},
     With({{"Home", "\033[1~", {0, 71}}, {"End", "\033[4~", {0, 79}}, {"Shift+Tab", "\033[Z", {0, 15}}},
          KeypadPositions)},
    // rxvt-unicode and st send ESC O p..y with NumLock off; mlterm too,
    // whose description names the corners of another layout.
    {{"rxvt-unicode-256color", "rxvt-unicode", "mlterm"},
     With({{"Home", "\033[7~", {0, 71}}, {"End", "\033[8~", {0, 79}}}, KeypadPositions)},
    {{"st-256color", "st"}, With({{"Home (st)", "\033[1~", {0, 71}}, {"End (st)", "\033[4~", {0, 79}}}, KeypadPositions)},
    {{"linux"},
     {{"F1", "\033[[A", {0, 59}}, {"F3", "\033[[C", {0, 61}}, {"F5", "\033[[E", {0, 63}},
      {"Home", "\033[1~", {0, 71}}, {"End", "\033[4~", {0, 79}}, {"keypad 5", "\033[G", {0, 76}},
      {"Shift+F1 (F13)", "\033[25~", Other}, {"Alt+F1 (Esc prefix)", "\033\033[[A", Other},
      {"unknown function key", "\033[[Z", Other}}},
    {{"vt100"},
     With({{"PF1", "\033OP", {0, 59}}, {"PF4", "\033OS", {0, 62}}, {"Up", "\033OA", {0, 72}}},
          KeypadDigits)},
    // rxvt's keys, which terminals calling themselves xterm may send.
    {{"xterm"},
     {{"Home", "\033[7~", {0, 71}}, {"End", "\033[8~", {0, 79}}, {"Ctrl+End", "\033[8^", {0, 117}},
      {"Ctrl+Up", "\033Oa", {0, 141}}, {"Shift+Up", "\033[a", Other}, {"Shift+Insert", "\033[2$", Other},
      {"Ctrl+Shift+End", "\033[8@", Other}, {"F1", "\033[11~", {0, 59}}, {"F4", "\033[14~", {0, 62}}}},
};

}  // namespace

TEST(TerminalKeys, EveryFamilysKeysAreOneKeyEachUnderEveryTerm) {
  int loaded = 0;
  for (const Family& family : Families) {
    for (const char* term : family.terms) {
      KeyDecoderSettings settings;
      if (!LoadTerminfo(term, settings.Named)) {
        ADD_FAILURE() << "no terminal description for " << term << " (ncurses-term is needed)";
        continue;
      }
      ++loaded;
      std::vector<KeyRow> rows(std::begin(CommonRows), std::end(CommonRows));
      rows.insert(rows.end(), family.rows.begin(), family.rows.end());
      for (const KeyRow& row : rows) {
        const Codes codes = Decode(row.bytes, settings);
        EXPECT_EQ(codes, row.codes) << term << ", " << row.name << " (" << Printable(row.bytes) << "): " << Show(codes);
      }
    }
  }
  EXPECT_GT(loaded, 0);
}

TEST(TerminalKeys, TheDescriptionsKeyStringsAgreeWithTheGeneralRules) {
  // Each key string of each description decodes the same with and without
  // the description: a TERM changes no key.
  for (const char* term : {"tmux-256color", "tmux", "screen-256color", "screen", "xterm-256color", "xterm", "linux", "vt100"}) {
    KeyDecoderSettings settings;
    ASSERT_TRUE(LoadTerminfo(term, settings.Named)) << term;
    EXPECT_FALSE(settings.Named.empty()) << term;
    for (const NamedSequence& named : settings.Named) {
      // The linux console's Shift+Tab is ESC Tab, Alt+Tab by the rules.
      if (std::string(term) == "linux" && named.Bytes == "\033\t") continue;
      // The keypad's positions are what tmux and screen pass on for the
      // keys below the digits, where the rules read xterm's digits.
      if (KeypadSendsPositions(term) && named.Bytes.size() == 3 && named.Bytes[1] == 'O') continue;
      EXPECT_EQ(Decode(named.Bytes), Codes(named.Codes.begin(), named.Codes.end()))
          << term << ": " << Printable(named.Bytes);
    }
  }
}

TEST(TerminalKeys, ANamedSequenceOutsideTheGeneralRulesIsItsKey) {
  KeyDecoderSettings settings;
  settings.Named = {{"\033[224z", {0, ScanF1}}, {"\033[1;5A", {0, ScanUp}}};
  EXPECT_EQ(Decode("\033[224z", settings), (Codes{0, 59}));
  EXPECT_EQ(Decode("\033[224z"), Other);
  EXPECT_EQ(Decode("\033[1;5A", settings), (Codes{0, 72}));  // the description first
}

TEST(TerminalKeys, EveryModifierOfEveryKeyIsOneKeyAndNeverEsc) {
  const std::string letters = "ABCDFHPQRS";
  const int tildes[] = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  for (int modifier = 2; modifier <= 16; ++modifier) {
    const std::string m = std::to_string(modifier);
    for (char letter : letters) {
      const bool known = modifier == 5 && (letter == 'A' || letter == 'F');
      const Codes expected = known ? Codes{0, letter == 'A' ? ScanCtrlUp : ScanCtrlEnd} : Other;
      for (const std::string& bytes : {"\033[1;" + m + letter, "\033O" + m + letter})
        EXPECT_EQ(Decode(bytes), expected) << Printable(bytes);
    }
    for (int n : tildes) {
      const std::string bytes = "\033[" + std::to_string(n) + ";" + m + "~";
      const bool known = modifier == 5 && n == 4;
      const Codes expected = known ? Codes{0, ScanCtrlEnd} : Other;
      EXPECT_EQ(Decode(bytes), expected) << Printable(bytes);
    }
  }
}

TEST(TerminalKeys, EscIsEscOnlyWhenNothingFollowsWithinTheDelay) {
  struct Case { const char* name; std::vector<Arrival> arrivals; Codes codes; };
  const Case cases[] = {
      {"Esc alone", {{0, "\033"}}, {27}},
      {"Esc, then a digit later", {{0, "\033"}, {40, "5"}}, {27, '5'}},
      {"Alt+x in one read", {{0, "\033x"}}, Other},
      {"Alt+x, x within the delay", {{0, "\033"}, {20, "x"}}, Other},
      {"two Esc alone", {{0, "\033\033"}}, {27, 27}},
      {"Esc pressed twice", {{0, "\033"}, {200, "\033"}}, {27, 27}},
      {"Esc, Esc and Alt+x", {{0, "\033\033x"}}, {27, 0, ScanOtherKey}},
      {"Esc then Up", {{0, "\033"}, {2000, "\033[A"}}, {27, 0, 72}},
      {"a key, then Esc", {{0, "\033OP\033"}}, {0, 59, 27}},
      {"Enter breaks a sequence", {{0, "\033[1\r"}}, {0, ScanOtherKey, 13}},
      {"Esc breaks a sequence", {{0, "\033[1;5"}, {10, "\033"}}, {0, ScanOtherKey, 27}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeTimed(c.arrivals), c.codes) << c.name;

  KeyDecoder decoder;
  std::vector<uint8_t> codes;
  decoder.Feed(0x1B, 1000, codes);
  EXPECT_EQ(decoder.Deadline(), 1000 + DefaultEscDelayMs);
  decoder.Expire(1000 + DefaultEscDelayMs - 1, codes);
  EXPECT_TRUE(codes.empty());
  decoder.Expire(1000 + DefaultEscDelayMs, codes);
  EXPECT_EQ(codes, (std::vector<uint8_t>{27}));
  EXPECT_EQ(decoder.Deadline(), -1);

  KeyDecoderSettings slow;
  slow.EscDelayMs = 300;
  EXPECT_EQ(DecodeTimed({{0, "\033"}, {200, "x"}}, slow), Other);
  EXPECT_EQ(DecodeTimed({{0, "\033"}, {400, "x"}}, slow), (Codes{27, 'x'}));
}

TEST(TerminalKeys, AKeySplitOverASlowLinkKeepsTheUsersWork) {
  struct Case { const char* name; std::vector<Arrival> arrivals; Codes codes; };
  const Case cases[] = {
      // After ESC [ or ESC O the rest is waited for.
      {"F1 split after ESC O", {{0, "\033O"}, {400, "P"}}, {0, 59}},
      {"F5 split in its number", {{0, "\033[1"}, {300, "5"}, {900, "~"}}, {0, 63}},
      {"Ctrl+Up split before its letter", {{0, "\033[1;5"}, {950, "A"}}, {0, 141}},
      {"keypad 7 split", {{0, "\033O"}, {500, "w"}}, {'7'}},
      // A sequence left unfinished is one other key; what comes later is new.
      {"unfinished, then a digit", {{0, "\033[1;5"}, {1500, "4"}}, {0, ScanOtherKey, '4'}},
      // Split right after ESC: Esc, and the rest is dropped whole.
      {"F5 split after ESC", {{0, "\033"}, {60, "[15~"}, {100, "7"}}, {27, '7'}},
      {"F1 split after ESC", {{0, "\033"}, {300, "OP"}}, {27}},
      {"Ctrl+Up split after ESC", {{0, "\033"}, {80, "[1;5"}, {200, "A"}}, {27}},
      {"a rest much later is typed", {{0, "\033"}, {3000, "[1"}}, {27, '[', '1'}},
      {"a digit ends the wait for a rest", {{0, "\033"}, {50, "3"}, {60, "[A"}}, {27, '3', '[', 'A'}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeTimed(c.arrivals), c.codes) << c.name;

  KeyDecoder decoder;
  std::vector<uint8_t> codes;
  for (unsigned char c : std::string("\033[1")) decoder.Feed(c, 0, codes);
  EXPECT_EQ(decoder.Deadline(), SequenceWaitMs);
  decoder.Feed(';', 700, codes);
  EXPECT_EQ(decoder.Deadline(), 700 + SequenceWaitMs);  // measured from the last byte
  EXPECT_TRUE(codes.empty());
}

TEST(TerminalKeys, APasteIsTypedAndItsMarksAreNoKeys) {
  const Codes pasted = {'1', '0', '0', '0', '1', '0', '0', '0', '1', '6', '0', '0', '1', '0', '0', '0'};
  struct Case { const char* name; std::string bytes; Codes codes; };
  const Case cases[] = {
      {"a pasted route", "\033[200~1000100016001000\033[201~", pasted},
      {"the start mark alone", "\033[200~", {}},
      {"the end mark alone", "\033[201~", {}},
      {"a modified start mark is a key", "\033[200;2~", Other},
      {"a key right after the paste", "\033[201~\033OP", {0, 59}},
      {"a modified end mark is a key", "\033[201;5~", Other},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.codes) << c.name;
  // Split like any other sequence: still no key.
  EXPECT_EQ(DecodeTimed({{0, "\033[20"}, {300, "1~"}, {400, "7"}}), (Codes{'7'}));
}

// The keypad of an xterm in application mode, key by key, as it sends
// each key with NumLock on (the program asks for the keypad's own
// sequences then as well, xterm's numLock off) and with NumLock off (the
// keys printed below the digits, in cursor-key mode). Every key means one
// thing in both states where the keyboard gives it one: the operators are
// ignored keys, Enter is Enter; the digit keys are digits with NumLock on
// and the cursor and editing keys with it off, as on the keyboard modelled.
TEST(TerminalKeys, EachKeypadKeyMeansOneThingWithNumLockOnAndOff) {
  struct KeypadKey { const char* name; std::string on; Codes onCodes; std::string off; Codes offCodes; };
  const KeypadKey keys[] = {
      {"0", "\033Op", {'0'}, "\033[2~", {0, 82}},     {"1", "\033Oq", {'1'}, "\033OF", {0, 79}},
      {"2", "\033Or", {'2'}, "\033OB", {0, 80}},      {"3", "\033Os", {'3'}, "\033[6~", {0, 81}},
      {"4", "\033Ot", {'4'}, "\033OD", {0, 75}},      {"5", "\033Ou", {'5'}, "\033OE", {0, 76}},
      {"6", "\033Ov", {'6'}, "\033OC", {0, 77}},      {"7", "\033Ow", {'7'}, "\033OH", {0, 71}},
      {"8", "\033Ox", {'8'}, "\033OA", {0, 72}},      {"9", "\033Oy", {'9'}, "\033[5~", {0, 73}},
      {".", "\033On", Other, "\033[3~", {0, 83}},     {"+", "\033Ok", Other, "\033Ok", Other},
      {"-", "\033Om", Other, "\033Om", Other},        {"*", "\033Oj", Other, "\033Oj", Other},
      {"/", "\033Oo", Other, "\033Oo", Other},        {"Enter", "\033OM", {13}, "\033OM", {13}},
  };
  for (const char* term : {"xterm", "xterm-256color"}) {
    KeyDecoderSettings settings;
    ASSERT_TRUE(LoadTerminfo(term, settings.Named)) << term;
    for (const KeypadKey& key : keys) {
      EXPECT_EQ(Decode(key.on, settings), key.onCodes) << term << ", keypad " << key.name << ", NumLock on";
      EXPECT_EQ(Decode(key.off, settings), key.offCodes) << term << ", keypad " << key.name << ", NumLock off";
    }
  }
}

TEST(TerminalKeys, TheEscDelayComesFromEscdelay) {
  struct Case { const char* value; int ms; };
  const Case cases[] = {
      {nullptr, 25}, {"", 25}, {"0", 0}, {"100", 100}, {"10000", 10000},
      {"10001", 25}, {"-5", 25}, {"abc", 25}, {"50ms", 25},
  };
  for (const Case& c : cases) EXPECT_EQ(EscDelayFrom(c.value), c.ms) << (c.value ? c.value : "(unset)");
}

TEST(TerminalKeys, TypedCharactersBeyondAsciiAreOneUnknownCode) {
  struct Case { const char* name; std::string bytes; Codes codes; };
  const Case cases[] = {
      {"é", "é", {130}},
      {"ü then 1", "ü1", {129, '1'}},
      {"a double frame line", "═", {205}},
      {"no-break space", "\u00A0", {255}},
      {"euro sign", "€", {'?'}},
      {"check mark", "✓", {'?'}},
      {"emoji", "😀", {'?'}},
      {"lone continuation byte", "\xA9", {'?'}},
      {"lead byte then ASCII", "\xC3" "a", {'?', 'a'}},
      {"lead byte then lead byte", "\xC3\xC3\xA9", {'?', 130}},
      {"overlong 2 bytes", "\xC0\x80", {'?', '?'}},
      {"overlong 3 bytes", "\xE0\x80\x80", {'?'}},
      {"beyond Unicode", "\xF5\x80", {'?', '?'}},
      {"surrogate", "\xED\xA0\x80", {'?'}},
      {"broken, then a key", "\xC3\033[A", {'?', 0, 72}},
      {"Alt+é, then é", "\033\xC3\xA9\xC3\xA9", {0, ScanOtherKey, 130}},
  };
  for (const Case& c : cases) {
    const Codes codes = Decode(c.bytes);
    EXPECT_EQ(codes, c.codes) << c.name << ": " << Show(codes);
  }
  // Without a UTF-8 locale every byte above 127 is one unknown code.
  KeyDecoderSettings latin;
  latin.Utf8 = false;
  EXPECT_EQ(Decode("é", latin), (Codes{'?', '?'}));
  EXPECT_EQ(Decode("\xE9x", latin), (Codes{'?', 'x'}));
  EXPECT_EQ(Decode("\033\xE9x", latin), (Codes{0, ScanOtherKey, 'x'}));
}

// The terminal's decoder delivers the table's codes for the description's
// string of every key that has one.
TEST(TerminalKeys, TheDescriptionsStringOfEveryKeyOfTheTableIsThatKey) {
  for (const KeyEntry& key : KeyTable())
    for (const char* name : key.Capabilities) {
      if (!name) continue;
      KeyDecoderSettings settings;
      settings.Named = KeyStringsOf([&](const char* asked) {
        return std::string(asked) == name ? "\033[99;9~" : nullptr;
      });
      EXPECT_EQ(Decode("\033[99;9~", settings), Codes(key.Codes, key.Codes + key.CodeCount))
          << name;
    }
}

TEST(TerminalColours, TheProgramsColoursLookRightOnEveryKindOfTerminal) {
  struct Case { int colour, terminalColours; short index; bool bold; };
  const Case cases[] = {
      {Black, 8, AnsiBlack, false},   {Blue, 8, AnsiBlue, false},
      {Red, 8, AnsiRed, false},       {LightGrey, 8, AnsiWhite, false},
      {Yellow, 8, AnsiYellow, true},  {Yellow, 16, 8 + AnsiYellow, false},
      {Yellow, 256, 8 + AnsiYellow, false}, {LightGrey, 256, AnsiWhite, false},
      {Blue, 256, AnsiBlue, false},   {15, 8, AnsiWhite, true},
      {8, 88, 8 + AnsiBlack, false},  {6, 8, AnsiYellow, false},  // brown is dark yellow
      {3, 8, AnsiCyan, false},        {2, 8, AnsiGreen, false}, {5, 8, AnsiMagenta, false},
  };
  for (const Case& c : cases) {
    const TerminalColour t = MapTextColour(c.colour, c.terminalColours);
    EXPECT_EQ(t.Index, c.index) << c.colour << " on " << c.terminalColours;
    EXPECT_EQ(t.Bold, c.bold) << c.colour << " on " << c.terminalColours;
  }
  struct Background { int colour; short index; };
  const Background backgrounds[] = {
      {Black, AnsiBlack}, {Blue, AnsiBlue}, {Red, AnsiRed}, {LightGrey, AnsiWhite},
      {Blue | 8, AnsiBlue},
  };
  for (const Background& b : backgrounds) EXPECT_EQ(MapBackground(b.colour), b.index) << b.colour;
}

TEST(TerminalColours, BrightColoursAreTheirBaseColourMadeBright) {
  for (int colour = 8; colour < 16; ++colour) {
    const TerminalColour base = MapTextColour(colour - 8, 8);
    EXPECT_EQ(MapTextColour(colour, 8).Index, base.Index);
    EXPECT_TRUE(MapTextColour(colour, 8).Bold);
    EXPECT_EQ(MapTextColour(colour, 256).Index, base.Index + 8);
    EXPECT_FALSE(MapTextColour(colour, 256).Bold);
  }
}

TEST(TerminalColours, DirectColourGivesTheDosValuesUnlessThePaletteIsKept) {
  struct Case {
    const char* colorterm;
    bool rgbFlag;
    const char* palette;
    bool dos;
  } cases[] = {
      {"truecolor", false, nullptr, true}, {"24bit", false, nullptr, true},
      {nullptr, true, nullptr, true},      {"truecolor", false, "terminal", false},
      {nullptr, true, "terminal", false},  {nullptr, false, nullptr, false},
      {"yes", false, nullptr, false},      {"", false, nullptr, false},
      {"truecolor", false, "dos", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UseDosRgb(c.colorterm, c.rgbFlag, c.palette), c.dos)
        << (c.colorterm ? c.colorterm : "(unset)") << " " << c.rgbFlag << " "
        << (c.palette ? c.palette : "(unset)");
  // The 16 colours of the text console, and the escape sequence of a cell.
  const unsigned dos[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(DosRgb[colour], dos[colour]) << colour;
  EXPECT_EQ(DosRgbSgr(14, 1), "\033[0;38;2;255;255;85;48;2;0;0;170m");
  EXPECT_EQ(DosRgbSgr(7, 0), "\033[0;38;2;170;170;170;48;2;0;0;0m");
  // The background's blink bit is no colour.
  EXPECT_EQ(DosRgbSgr(0, 9), DosRgbSgr(0, 1));
}
