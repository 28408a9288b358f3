#include "tools/field_entry.h"

#include "screen/console.h"

namespace {

constexpr char ErrorLine[] = "      Error! Please reenter or press ESC!    ";
// The error line's row is blanked this far before the line is written.
constexpr int MessageRowBlanks = 45;
// Backspace blanks the field's four columns and the one after them.
constexpr int FieldBlanks = FieldEntryDigits + 1;

void WriteBlanks(int count) {
  for (int i = 0; i < count; ++i) WriteChar(' ');
}

}  // namespace

FieldEntry::FieldEntry(int16_t previousValue, const FieldEntryLook& look)
    : look_(look),
      column_(CursorColumn()),
      row_(CursorRow()),
      previous_(previousValue),
      result_(previousValue) {}

int16_t FieldEntry::Run(const std::function<void(uint8_t scan)>& onExtendedKey) {
  ReturnToField();
  while (Open()) {
    const uint8_t key = GetCoordinateFieldKey();
    if (key == KeyExtended)
      onExtendedKey(GetKey());
    else
      TakeKey(key);
  }
  return state_ == State::EndedWithTyped ? typed_ : result_;
}

void FieldEntry::TakeKey(uint8_t key) {
  if (key >= '0' && key <= '9') {
    TakeDigit(key - '0');
  } else if (key == KeyTab || key == KeyEnter) {
    result_ = HasDigits() ? typed_ : previous_;
    // The cursor stays behind the number written.
    ShowValue(result_);
    state_ = State::EndedWithValue;
  } else if (key == KeyBackspace) {
    MoveCursor(column_ - (FieldEntryDigits - 1), row_);
    WriteBlanks(FieldBlanks);
    StartAgain();
    ReturnToField();
  } else if (key == KeyEsc) {
    left_ = true;
    MoveCursor(column_ - (FieldEntryDigits - 1), row_);
    WriteInt(previous_, look_.EscapeWidth);
    result_ = previous_;
    state_ = State::EndedWithValue;
  } else {
    MoveCursor(1, look_.MessageRow);
    WriteBlanks(MessageRowBlanks);
    MoveCursor(1, look_.MessageRow);
    Write(ErrorLine);
    StartAgain();
    ShowValue(previous_);
    ReturnToField();
  }
}

void FieldEntry::TakeDigit(int digit) {
  // After 319 a 9 gives 3199 and is taken; after 320 a 0 would give 3200, so the entry ends with
  // 320. Leading zeros count as digits: 0012 ends the entry with 12.
  const int next = typed_ * 10 + digit;
  if (next >= FieldEntryLimit) {
    // The digit is dropped; the field already shows the number typed.
    state_ = State::EndedWithTyped;
    return;
  }
  typed_ = static_cast<int16_t>(next);
  ++digits_;
  state_ = digits_ == FieldEntryDigits ? State::EndedWithTyped : State::Typing;
  ShowValue(typed_);
  ReturnToField();
}

void FieldEntry::ShowValue(int16_t value) const {
  MoveCursor(column_ - (FieldEntryDigits - 1), row_);
  WriteInt(value, FieldEntryDigits);
}

// Leaves previous_ alone, so Enter straight after Backspace brings the old value back.
void FieldEntry::StartAgain() {
  typed_ = 0;
  digits_ = 0;
  state_ = State::Empty;
}

void FieldEntry::ReturnToField() const { MoveCursor(column_, row_); }

void FieldEntry::EndWithPick(int16_t picked, int16_t storedValue) {
  if (picked != 0) previous_ = picked;
  ShowValue(previous_);
  result_ = picked != 0 ? picked : storedValue;
  state_ = State::EndedWithValue;
}
