// Key decoding of the terminal backend: the bytes a terminal sends turned
// into the program's key codes. Pure (bytes and times in, codes out), so the
// tests walk it with the byte sequences of each terminal family.
//
// Rules:
//  - one escape sequence is one key. CSI (ESC [ ...) and SS3 (ESC O ...)
//    with any parameters and modifiers, the linux console's ESC [ [ A..E and
//    Alt+character (ESC and a character) each give exactly one key: the key
//    of the program it stands for where there is one, otherwise the extended
//    key ScanOtherKey, which no screen gives a meaning;
//  - keypad keys in application mode: Enter is Enter (13), the operators
//    are ScanOtherKey; ESC O p..y and ESC O n are what the terminal sends
//    them for: in xterm (which the program asks for its keypad sequences
//    with NumLock on as well) and the vt100 family the digits and the point
//    (ScanOtherKey), in the terminals that send them only with NumLock off
//    (rxvt, mlterm, st, and tmux and screen passing on the keys of such a
//    terminal) the keys printed below the digits: 8 Up, 7 Home, 5 the
//    centre, 0 Insert, the point Delete, ...;
//  - Alt with a digit (ESC and the digit) is the function key of that
//    number, Alt+0 F10: where the terminal keeps F1 and F10 for itself, the
//    planet selection and the help screen are still at hand;
//  - modified keys: Ctrl+End is 117 and Ctrl+Up 141 (the first-page keys of
//    the result pages); every other modified key is ScanOtherKey;
//  - bracketed paste: the start mark ESC [ 200 ~ is an other key like any
//    sequence of no key, the end mark ESC [ 201 ~ gives no key at all; what
//    was pasted between them is typed;
//  - Esc is an ESC byte that nothing follows within the Esc delay (25 ms
//    unless ESCDELAY says otherwise); two ESC bytes alone are two Esc keys;
//  - a key split over a slow link: after ESC [ or ESC O the decoder waits up
//    to SequenceWaitMs between bytes for the rest, so the key still counts
//    as one; a sequence left unfinished counts as ScanOtherKey. Only a split
//    right after the first ESC is taken as Esc (nothing can tell it from
//    Esc pressed alone); the rest of such a key, when it follows within
//    SequenceWaitMs, is dropped whole, so none of its characters reaches a
//    field;
//  - the terminal description's key strings are looked up first, so a
//    terminal that sends its own sequences for the program's keys works;
//  - Backspace (127 or 8) is 8, a line feed is Enter (13), the byte 0 (Ctrl+Space) is the extended key
//    0, 3 so that no lone 0 waits for a scan code, other bytes below 128 are
//    passed as they are;
//  - a non-ASCII character (UTF-8) is one code: its code page 437 byte where
//    code page 437 has it (é is 130), "?" otherwise; broken UTF-8 gives "?"
//    per broken piece; without a UTF-8 locale every byte above 127 is "?".
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The code a typed character outside code page 437 arrives as: "?", which
// no screen knows, so it counts as an unknown key everywhere.
inline constexpr uint8_t UnknownCharacterCode = '?';

// The Esc delay when ESCDELAY is not set, and the longest pause between the
// bytes of one sequence after its introducer.
inline constexpr int DefaultEscDelayMs = 25;
inline constexpr int SequenceWaitMs = 1000;

// The Esc delay that the value of ESCDELAY asks for: its milliseconds when
// it is a whole number from 0 to 10000, the default otherwise.
int EscDelayFrom(const char* value);

// A sequence that the terminal description names, and the program's codes
// for it (one code, or 0 and a scan code).
struct NamedSequence {
  std::string Bytes;
  std::vector<uint8_t> Codes;
};

// The key strings of a terminal description for the keys the program
// knows, from `capability`, which gives the string of a capability name
// ("kf1", "kcuu1", ...) or nullptr when the description has none (the
// terminal backend reads them from the description in force). The keypad's
// application-mode sequences (ESC O p..y, M and the operators) are left
// out: they are the keypad's digits, Enter and operators, whatever the
// description calls them.
std::vector<NamedSequence> KeyStringsOf(const std::function<const char*(const char*)>& capability);

// Whether the terminal of type `term` (TERM) sends the keypad's application
// sequences ESC O p..y for the keys below the digits (NumLock off), and
// whether its description names those keys right (ka1 ka3 kb2 kc1 kc3);
// mlterm's names the keys of another layout.
bool KeypadSendsPositions(const char* term);
bool KeypadNamedRightByTerminfo(const char* term);

// The keypad's ESC O p..y and ESC O n as the keys below the digits (Insert,
// End, Down, ..., Delete), the corners and the centre as `capability`
// names them where given.
std::vector<NamedSequence> KeypadPositions(const std::function<const char*(const char*)>& capability);

// The sequences the decoder looks up first for the terminal of type `term`:
// the key strings of its description (KeyStringsOf), and the keypad's
// positions where it sends those (KeypadPositions, its description's
// corners where they are right).
std::vector<NamedSequence> NamedSequencesFor(
    const char* term, const std::function<const char*(const char*)>& capability);

struct KeyDecoderSettings {
  bool Utf8 = true;  // the terminal sends UTF-8
  int EscDelayMs = DefaultEscDelayMs;
  std::vector<NamedSequence> Named;  // looked up before the general rules
};

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyDecoderSettings settings = {});

  // One byte that arrived at `nowMs` (a monotonic clock); the codes it
  // completes are appended to `codes`.
  void Feed(uint8_t byte, long long nowMs, std::vector<uint8_t>& codes);

  // The time at which Expire must be called when no byte has come by then,
  // or -1 when nothing waits.
  long long Deadline() const;

  // No byte came until `nowMs`: a pending Esc becomes the Esc key, an
  // unfinished sequence ScanOtherKey.
  void Expire(long long nowMs, std::vector<uint8_t>& codes);

 private:
  enum class State { Ground, Escape, EscapeEscape, Csi, Ss3, LinuxFunction };

  void FeedGround(uint8_t byte, long long nowMs, std::vector<uint8_t>& codes);
  void FeedEscape(uint8_t byte, long long nowMs, std::vector<uint8_t>& codes);
  void FeedSequence(uint8_t byte, long long nowMs, std::vector<uint8_t>& codes);
  void StartSequence(State state, uint8_t introducer, long long nowMs);
  void Complete(std::vector<uint8_t>& codes);
  void Abandon(std::vector<uint8_t>& codes);
  void FlushBrokenCharacter(std::vector<uint8_t>& codes);
  void FeedHighByte(uint8_t byte, std::vector<uint8_t>& codes);

  KeyDecoderSettings settings_;
  State state_ = State::Ground;
  std::string sequence_;      // the bytes of the sequence being read, ESC first
  bool altSequence_ = false;  // ESC ESC [ ...: Alt with a key
  bool dropSequence_ = false;  // the rest of a key split after its ESC
  bool overlong_ = false;      // more bytes than any key has
  long long deadline_ = -1;
  long long tailUntil_ = -1;  // a sequence rest may come until then
  int swallow_ = 0;           // continuation bytes of an Alt+character left
  uint8_t pending_[4] = {};   // a UTF-8 character not yet whole
  int pendingCount_ = 0;
  int expected_ = 0;
};
