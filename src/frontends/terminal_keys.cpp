#include "frontends/terminal_keys.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/key_table.h"

namespace {

constexpr uint8_t Esc = 0x1B;

// ESC [ 200 ~ starts a bracketed paste and ESC [ 201 ~ ends it: marks
// around what was pasted, no keys of their own.
constexpr int PasteStartParameter = 200;
constexpr int PasteEndParameter = 201;

void Extended(std::vector<uint8_t>& codes, uint8_t scan) {
  codes.push_back(KeyExtended);
  codes.push_back(scan);
}

// --- What a complete sequence stands for -----------------------------------

// The modifier of a sequence, from its xterm-style parameter (1 + Shift 1,
// Alt 2, Ctrl 4, Meta 8).
enum class Modifier { None, Ctrl, Other };

Modifier ModifierFrom(int parameter) {
  if (parameter <= 1) return Modifier::None;
  return parameter == 5 ? Modifier::Ctrl : Modifier::Other;
}

// The scan code of an unmodified key with its modifier applied: the keys
// whose Ctrl variant the program knows keep it, every other modified key is
// the other key.
uint8_t WithModifier(uint8_t scan, Modifier modifier) {
  if (scan == 0) return ScanOtherKey;
  if (modifier == Modifier::None) return scan;
  if (modifier == Modifier::Ctrl && scan == ScanEnd) return ScanCtrlEnd;
  if (modifier == Modifier::Ctrl && scan == ScanUp) return ScanCtrlUp;
  return ScanOtherKey;
}

// The key of ESC [ n ~ (vt220 style; rxvt also 7 Home, 8 End).
uint8_t TildeKey(int n) {
  switch (n) {
    case 1: case 7: return ScanHome;
    case 2: return ScanInsert;
    case 3: return ScanDelete;
    case 4: case 8: return ScanEnd;
    case 5: return ScanPgUp;
    case 6: return ScanPgDn;
    case 11: case 12: case 13: case 14: case 15: return static_cast<uint8_t>(ScanF1 + n - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<uint8_t>(ScanF6 + n - 17);
    case 23: return ScanF11;
    case 24: return ScanF12;
    default: return 0;
  }
}

// The key of a CSI or SS3 sequence ending in a letter.
uint8_t LetterKey(char final) {
  switch (final) {
    case 'A': return ScanUp;
    case 'B': return ScanDown;
    case 'C': return ScanRight;
    case 'D': return ScanLeft;
    case 'E': case 'G': return ScanKeypadCentre;
    case 'F': return ScanEnd;
    case 'H': return ScanHome;
    case 'P': case 'Q': case 'R': case 'S': return static_cast<uint8_t>(ScanF1 + final - 'P');
    default: return 0;
  }
}

// The numeric parameters of a sequence ("1;5" -> {1, 5}; a sub-parameter
// after ":" is not needed); false when they are not plain numbers.
bool Parameters(const std::string& text, std::vector<int>& numbers) {
  numbers.clear();
  if (text.empty()) return true;
  int value = -1;  // -1: empty so far
  bool inSub = false;
  for (char c : text + ";") {
    if (c == ';') {
      numbers.push_back(value);
      value = -1;
      inSub = false;
    } else if (c == ':') {
      inSub = true;
    } else if (c >= '0' && c <= '9') {
      if (inSub) continue;
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 100000) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The modifier of a sequence with a letter: "1;5" or, in the old style,
// a single "5". False when the parameters name no modifier.
bool LetterModifier(const std::vector<int>& numbers, Modifier& modifier) {
  if (numbers.empty()) {
    modifier = Modifier::None;
  } else if (numbers.size() == 1) {
    modifier = ModifierFrom(numbers[0]);
  } else if (numbers.size() == 2 && numbers[0] <= 1) {
    modifier = ModifierFrom(numbers[1]);
  } else {
    return false;
  }
  return true;
}

// The codes of a complete CSI sequence: ESC [ parameters final.
void CsiKey(const std::string& body, std::vector<uint8_t>& codes) {
  const char final = body.back();
  const std::string parameters = body.substr(0, body.size() - 1);
  std::vector<int> numbers;
  if (!Parameters(parameters, numbers)) return Extended(codes, ScanOtherKey);
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    if (numbers.empty() || numbers.size() > 2 || numbers[0] < 0)
      return Extended(codes, ScanOtherKey);
    // The end mark of a bracketed paste is no key: after a pasted route it
    // would be the key that starts a new entry and blanks the route.
    if (final == '~' && numbers.size() == 1 &&
        (numbers[0] == PasteStartParameter || numbers[0] == PasteEndParameter))
      return;
    Modifier modifier = numbers.size() == 2 ? ModifierFrom(numbers[1]) : Modifier::None;
    // rxvt: ^ is Ctrl, $ Shift, @ Ctrl+Shift.
    if (final != '~') {
      if (modifier != Modifier::None) return Extended(codes, ScanOtherKey);
      modifier = final == '^' ? Modifier::Ctrl : Modifier::Other;
    }
    return Extended(codes, WithModifier(TildeKey(numbers[0]), modifier));
  }
  Modifier modifier;
  if (!LetterModifier(numbers, modifier)) return Extended(codes, ScanOtherKey);
  if (final == 'Z') return Extended(codes, modifier == Modifier::None ? uint8_t{ScanShiftTab} : uint8_t{ScanOtherKey});
  Extended(codes, WithModifier(LetterKey(final), modifier));
}

// The codes of a complete SS3 sequence: ESC O parameters final. In
// application mode the keypad sends these.
void Ss3Key(const std::string& body, std::vector<uint8_t>& codes) {
  const char final = body.back();
  std::vector<int> numbers;
  Modifier modifier;
  if (!Parameters(body.substr(0, body.size() - 1), numbers) || !LetterModifier(numbers, modifier))
    return Extended(codes, ScanOtherKey);
  if (modifier == Modifier::None) {
    if (final >= 'p' && final <= 'y') {  // keypad 0..9
      codes.push_back(static_cast<uint8_t>('0' + final - 'p'));
      return;
    }
    if (final == 'M') {  // keypad Enter
      codes.push_back(KeyEnter);
      return;
    }
    if (final == 'a') return Extended(codes, ScanCtrlUp);  // rxvt's Ctrl+Up
  }
  // Keypad operators (j k l m n o X ...) and the rest: the other key.
  Extended(codes, WithModifier(LetterKey(final), modifier));
}

// --- Bytes outside sequences -----------------------------------------------

int Utf8Length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

char32_t Utf8Value(const uint8_t* bytes, int count) {
  char32_t value = bytes[0] & (0x7F >> count);
  for (int i = 1; i < count; ++i) value = (value << 6) | (bytes[i] & 0x3F);
  return value;
}

bool IsParameterByte(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediateByte(uint8_t b) { return b >= 0x20 && b <= 0x2F && b != '$'; }
bool IsFinalByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || b == '$'; }

// The longest sequence the decoder reads; anything longer is no key.
constexpr size_t LongestSequence = 32;

}  // namespace

int EscDelayFrom(const char* value) {
  if (value == nullptr || *value == '\0') return DefaultEscDelayMs;
  char* end = nullptr;
  const long ms = std::strtol(value, &end, 10);
  if (*end != '\0' || ms < 0 || ms > 10000) return DefaultEscDelayMs;
  return static_cast<int>(ms);
}

std::vector<NamedSequence> KeyStringsOf(const std::function<const char*(const char*)>& capability) {
  struct Capability {
    const char* name;
    std::vector<uint8_t> codes;
  };
  std::vector<Capability> capabilities;
  for (const KeyEntry& key : KeyTable())
    for (const char* name : key.Capabilities)
      if (name) capabilities.push_back({name, {key.Codes, key.Codes + key.CodeCount}});
  std::vector<NamedSequence> named;
  for (const Capability& entry : capabilities) {
    const char* value = capability(entry.name);
    if (value == nullptr) continue;
    // Only escape sequences: a single byte is decoded as that byte.
    if (value[0] != '\033' || value[1] == '\0') continue;
    // The keypad's application-mode keys stay keypad keys (vt100 calls its
    // keypad digits F5..F10 and its corners Home, PgUp, ...).
    if (value[1] == 'O' && value[2] != '\0' && value[3] == '\0' &&
        std::strchr("pqrstuvwxyMjklmnoX", value[2]) != nullptr)
      continue;
    named.push_back({value, entry.codes});
  }
  return named;
}

namespace {

// TERM is `name` or starts with `name` and a dash.
bool TermIs(const char* term, const char* name) {
  const size_t length = std::strlen(name);
  return term != nullptr && std::strncmp(term, name, length) == 0 &&
         (term[length] == '\0' || term[length] == '-');
}

}  // namespace

bool KeypadSendsPositions(const char* term) {
  for (const char* name : {"rxvt", "rxvt-unicode", "mlterm", "st", "stterm", "screen", "tmux"})
    if (TermIs(term, name)) return true;
  // rxvt-unicode-256color, screen.xterm-256color, tmux-direct, ...
  return term != nullptr && (std::strncmp(term, "rxvt", 4) == 0 ||
                             std::strncmp(term, "screen.", 7) == 0);
}

bool KeypadNamedRightByTerminfo(const char* term) { return !TermIs(term, "mlterm"); }

std::vector<NamedSequence> KeypadPositions(
    const std::function<const char*(const char*)>& capability) {
  // The layout of the keys below the digits, ESC O p (0) to ESC O y (9),
  // and ESC O n, the point.
  const uint8_t below[10] = {ScanInsert, ScanEnd,  ScanDown,  ScanPgDn, ScanLeft,
                             ScanKeypadCentre, ScanRight, ScanHome, ScanUp, ScanPgUp};
  std::vector<NamedSequence> keys;
  for (int digit = 0; digit < 10; ++digit)
    keys.push_back({std::string("\033O") + static_cast<char>('p' + digit), {0, below[digit]}});
  keys.push_back({"\033On", {0, ScanDelete}});
  // The corners and the centre as the description names them.
  const struct {
    const char* name;
    uint8_t scan;
  } named[] = {{"ka1", ScanHome}, {"ka3", ScanPgUp}, {"kb2", ScanKeypadCentre},
               {"kc1", ScanEnd},  {"kc3", ScanPgDn}};
  for (const auto& key : named) {
    const char* value = capability(key.name);
    if (value == nullptr || value[0] != '\033' || value[1] != 'O' || value[2] < 'n' ||
        value[2] > 'y' || value[3] != '\0')
      continue;
    for (NamedSequence& k : keys)
      if (k.Bytes == value) k.Codes = {0, key.scan};
  }
  return keys;
}

std::vector<NamedSequence> NamedSequencesFor(
    const char* term, const std::function<const char*(const char*)>& capability) {
  std::vector<NamedSequence> named = KeyStringsOf(capability);
  if (!KeypadSendsPositions(term)) return named;
  const auto none = [](const char*) -> const char* { return nullptr; };
  const std::vector<NamedSequence> keypad =
      KeypadPositions(KeypadNamedRightByTerminfo(term) ? capability : std::function<const char*(const char*)>(none));
  named.insert(named.end(), keypad.begin(), keypad.end());
  return named;
}


KeyDecoder::KeyDecoder(KeyDecoderSettings settings) : settings_(std::move(settings)) {}

long long KeyDecoder::Deadline() const { return state_ == State::Ground ? -1 : deadline_; }

void KeyDecoder::Feed(uint8_t byte, long long nowMs, std::vector<uint8_t>& codes) {
  switch (state_) {
    case State::Ground: return FeedGround(byte, nowMs, codes);
    case State::Escape:
    case State::EscapeEscape: return FeedEscape(byte, nowMs, codes);
    case State::Csi:
    case State::Ss3:
    case State::LinuxFunction: return FeedSequence(byte, nowMs, codes);
  }
}

void KeyDecoder::Expire(long long nowMs, std::vector<uint8_t>& codes) {
  if (state_ == State::Ground || nowMs < deadline_) return;
  if (state_ == State::Escape || state_ == State::EscapeEscape) {
    codes.push_back(KeyEsc);
    if (state_ == State::EscapeEscape) codes.push_back(KeyEsc);
    state_ = State::Ground;
    tailUntil_ = nowMs + SequenceWaitMs;
    return;
  }
  Abandon(codes);
}

void KeyDecoder::StartSequence(State state, uint8_t introducer, long long nowMs) {
  state_ = state;
  overlong_ = false;
  sequence_ = std::string{static_cast<char>(Esc), static_cast<char>(introducer)};
  deadline_ = nowMs + SequenceWaitMs;
}

void KeyDecoder::FeedGround(uint8_t byte, long long nowMs, std::vector<uint8_t>& codes) {
  // The rest of a key whose ESC was taken for Esc: read it whole and drop it.
  const bool tail = tailUntil_ >= nowMs && pendingCount_ == 0 && (byte == '[' || byte == 'O');
  tailUntil_ = -1;
  if (tail) {
    altSequence_ = false;
    dropSequence_ = true;
    StartSequence(byte == '[' ? State::Csi : State::Ss3, byte, nowMs);
    return;
  }
  if (swallow_ > 0 && byte >= 0x80 && byte < 0xC0) {
    --swallow_;
    return;
  }
  swallow_ = 0;
  if (byte >= 0x80) {
    if (!settings_.Utf8) {
      codes.push_back(UnknownCharacterCode);
      return;
    }
    return FeedHighByte(byte, codes);
  }
  FlushBrokenCharacter(codes);
  if (byte == Esc) {
    state_ = State::Escape;
    altSequence_ = false;
    dropSequence_ = false;
    deadline_ = nowMs + settings_.EscDelayMs;
  } else if (byte == 0) {
    Extended(codes, ScanCtrlSpace);
  } else if (byte == 127 || byte == 8) {
    codes.push_back(KeyBackspace);
  } else if (byte == '\n') {
    // Keypad Enter outside application mode (tmux) and Enter in newline
    // mode send a line feed.
    codes.push_back(KeyEnter);
  } else {
    codes.push_back(byte);
  }
}

void KeyDecoder::FeedEscape(uint8_t byte, long long nowMs, std::vector<uint8_t>& codes) {
  const bool second = state_ == State::EscapeEscape;
  if (byte == '[' || byte == 'O') {
    altSequence_ = second;  // ESC ESC [ A: Alt with a key
    StartSequence(byte == '[' ? State::Csi : State::Ss3, byte, nowMs);
    return;
  }
  if (second) {
    // ESC ESC and something that starts no sequence: the first is Esc, the
    // second ESC goes on with this byte.
    codes.push_back(KeyEsc);
    state_ = State::Escape;
    return FeedEscape(byte, nowMs, codes);
  }
  if (byte == Esc) {
    state_ = State::EscapeEscape;
    deadline_ = nowMs + settings_.EscDelayMs;
    return;
  }
  state_ = State::Ground;
  // Alt with a digit: the function key of that number (Alt+0 F10).
  if (byte >= '1' && byte <= '9') return Extended(codes, static_cast<uint8_t>(ScanF1 + byte - '1'));
  if (byte == '0') return Extended(codes, ScanF10);
  // Alt with another character: one key; a UTF-8 character is taken whole.
  Extended(codes, ScanOtherKey);
  if (settings_.Utf8 && byte >= 0x80) swallow_ = Utf8Length(byte) > 0 ? Utf8Length(byte) - 1 : 0;
}

void KeyDecoder::FeedSequence(uint8_t byte, long long nowMs, std::vector<uint8_t>& codes) {
  deadline_ = nowMs + SequenceWaitMs;
  if (state_ == State::LinuxFunction) {
    if (!IsFinalByte(byte)) {
      Abandon(codes);
      return FeedGround(byte, nowMs, codes);
    }
    sequence_ += static_cast<char>(byte);
    return Complete(codes);
  }
  if (state_ == State::Csi && sequence_.size() == 2 && byte == '[') {
    state_ = State::LinuxFunction;
    sequence_ += '[';
    return;
  }
  const bool more = IsParameterByte(byte) || (state_ == State::Csi && IsIntermediateByte(byte));
  if (more) {
    // An overlong sequence is read to its end all the same, and is no key.
    if (sequence_.size() < LongestSequence) sequence_ += static_cast<char>(byte);
    else overlong_ = true;
    return;
  }
  if (IsFinalByte(byte)) {
    sequence_ += static_cast<char>(byte);
    return Complete(codes);
  }
  // A byte no sequence holds: the unfinished sequence is one key, the byte
  // is read afresh.
  Abandon(codes);
  FeedGround(byte, nowMs, codes);
}

void KeyDecoder::Complete(std::vector<uint8_t>& codes) {
  const State state = state_;
  state_ = State::Ground;
  if (dropSequence_) return;
  if (altSequence_ || overlong_) return Extended(codes, ScanOtherKey);
  for (const NamedSequence& named : settings_.Named) {
    if (named.Bytes != sequence_) continue;
    codes.insert(codes.end(), named.Codes.begin(), named.Codes.end());
    return;
  }
  const std::string body = sequence_.substr(2);
  if (state == State::LinuxFunction) {
    const char final = body[1];
    return Extended(codes, final >= 'A' && final <= 'E' ? static_cast<uint8_t>(ScanF1 + final - 'A')
                                                        : uint8_t{ScanOtherKey});
  }
  // Parameters first, then intermediates; private markers (< = > ?) and
  // intermediates belong to no key.
  for (char c : body.substr(0, body.size() - 1))
    if (c == '<' || c == '=' || c == '>' || c == '?' || IsIntermediateByte(static_cast<uint8_t>(c)))
      return Extended(codes, ScanOtherKey);
  if (state == State::Csi) return CsiKey(body, codes);
  Ss3Key(body, codes);
}

void KeyDecoder::Abandon(std::vector<uint8_t>& codes) {
  state_ = State::Ground;
  if (!dropSequence_) Extended(codes, ScanOtherKey);
}

void KeyDecoder::FlushBrokenCharacter(std::vector<uint8_t>& codes) {
  if (pendingCount_ == 0) return;
  pendingCount_ = 0;
  expected_ = 0;
  codes.push_back(UnknownCharacterCode);
}

void KeyDecoder::FeedHighByte(uint8_t byte, std::vector<uint8_t>& codes) {
  if (byte < 0xC0) {  // a continuation byte
    if (pendingCount_ == 0) {
      codes.push_back(UnknownCharacterCode);
      return;
    }
    pending_[pendingCount_++] = byte;
    if (pendingCount_ < expected_) return;
    const char32_t c = Utf8Value(pending_, pendingCount_);
    const char32_t minimum = expected_ == 2 ? 0x80 : expected_ == 3 ? 0x800 : 0x10000;
    pendingCount_ = 0;
    expected_ = 0;
    const uint8_t code = c >= minimum ? Cp437ByteOf(c) : 0;
    codes.push_back(code ? code : UnknownCharacterCode);
    return;
  }
  FlushBrokenCharacter(codes);
  const int length = Utf8Length(byte);
  if (length == 0) {
    codes.push_back(UnknownCharacterCode);
    return;
  }
  pending_[0] = byte;
  pendingCount_ = 1;
  expected_ = length;
}
