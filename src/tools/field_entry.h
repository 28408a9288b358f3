// The entry of one coordinate field, shared by the main screen and the tool
// forms: every rule of typing a number is here once; the function keys stay
// with each screen, which hands them in through Run.
#pragma once
#include <cstdint>
#include <functional>

// Typing never reaches this value; the digit that would is dropped.
inline constexpr int FieldEntryLimit = 3200;
inline constexpr int FieldEntryDigits = 4;

// What differs between the screens' fields.
struct FieldEntryLook {
  int MessageRow;   // window row of the error line
  // Columns Esc writes the previous value in, from the field's first column
  // (0: only as many as it needs, so digits typed beyond it stay visible).
  int EscapeWidth;
};

class FieldEntry {
 public:
  enum class State {
    Empty,           // no digit typed: at the start, after Backspace or an error
    Typing,          // one to three digits typed
    EndedWithTyped,  // ended with the typed number: four digits, or the limit
    EndedWithValue,  // ended with a value of its own: Tab, Enter, Esc, F1
  };

  // An entry on the field whose last column is under the cursor now, showing
  // `previousValue` until digits are typed.
  FieldEntry(int16_t previousValue, const FieldEntryLook& look);

  // Reads keys until the entry ends, and returns the field's new value
  // (Left() says whether it ended with Esc). Digits build the number (right-aligned in the field's
  // four columns); a digit that would make it reach FieldEntryLimit is dropped
  // and ends the entry with the number typed; Tab or Enter ends it with the
  // number typed, or the previous value when none was; Backspace blanks the
  // field and starts again; Esc shows the previous value and ends with it,
  // leaving the screen; any other ordinary key shows the error line, shows the
  // previous value and starts again. An extended key is handed to
  // `onExtendedKey` with its scan code.
  int16_t Run(const std::function<void(uint8_t scan)>& onExtendedKey);

  // For the screens' function keys.
  bool HasDigits() const { return digits_ > 0; }
  // The entry ended with Esc: its screen is left.
  bool Left() const { return left_; }
  int16_t Typed() const { return typed_; }
  // The value Tab, Enter, Esc and an error fall back to from now on.
  void SetPrevious(int16_t value) { previous_ = value; }
  // Puts the cursor back on the field (after a screen drew over it).
  void ReturnToField() const;
  // F1's rule: a picked planet's coordinate (0 when the selection was left
  // with Esc) becomes the previous value and is shown; the entry ends with it,
  // or with `storedValue`, the field's variable, when nothing was picked.
  void EndWithPick(int16_t picked, int16_t storedValue);

 private:
  bool Open() const { return state_ == State::Empty || state_ == State::Typing; }
  void TakeKey(uint8_t key);
  void TakeDigit(int digit);
  void ShowValue(int16_t value) const;
  // Nothing typed any more (after Backspace and after an error).
  void StartAgain();

  FieldEntryLook look_;
  int column_, row_;  // the field's last column, where the cursor waits
  int16_t previous_;
  int16_t typed_ = 0;
  int digits_ = 0;
  int16_t result_;
  State state_ = State::Empty;
  bool left_ = false;
};
