#include "screen/key_table.h"

namespace {

using namespace console_keys;

constexpr KeyEntry Function(uint8_t scan, const char* browser, const char* capability, int n) {
  return {KeyGroup::Function, {KeyExtended, scan}, 2, browser, {capability, nullptr},
          static_cast<uint16_t>(F1 + n - 1)};
}
constexpr KeyEntry Cursor(uint8_t scan, const char* browser, const char* capability,
                          const char* alias, uint16_t virtualKey) {
  return {KeyGroup::Cursor, {KeyExtended, scan}, 2, browser, {capability, alias}, virtualKey};
}
constexpr KeyEntry Typing(uint8_t code, const char* browser, const char* capability,
                          uint16_t virtualKey) {
  return {KeyGroup::Typing, {code, 0}, 1, browser, {capability, nullptr}, virtualKey};
}
constexpr KeyEntry Modified(uint8_t scan, const char* browser, const char* capability,
                            uint16_t virtualKey) {
  return {KeyGroup::Modified, {KeyExtended, scan}, 2, browser, {capability, nullptr}, virtualKey};
}

constexpr KeyEntry Keys[] = {
    Function(ScanF1, "F1", "kf1", 1),
    Function(ScanF2, "F2", "kf2", 2),
    Function(ScanF3, "F3", "kf3", 3),
    Function(ScanF4, "F4", "kf4", 4),
    Function(ScanF5, "F5", "kf5", 5),
    Function(ScanF6, "F6", "kf6", 6),
    Function(ScanF7, "F7", "kf7", 7),
    Function(ScanF8, "F8", "kf8", 8),
    Function(ScanF9, "F9", "kf9", 9),
    Function(ScanF10, "F10", "kf10", 10),
    // F11 and F12 are the browser's (full screen, its tools).
    Function(ScanF11, nullptr, "kf11", 11),
    Function(ScanF12, nullptr, "kf12", 12),
    Cursor(ScanHome, "Home", "khome", "kfnd", Home),
    Cursor(ScanEnd, "End", "kend", "kslt", End),
    Cursor(ScanUp, "ArrowUp", "kcuu1", nullptr, Up),
    Cursor(ScanDown, "ArrowDown", "kcud1", nullptr, Down),
    Cursor(ScanLeft, "ArrowLeft", "kcub1", nullptr, Left),
    Cursor(ScanRight, "ArrowRight", "kcuf1", nullptr, Right),
    Cursor(ScanPgUp, "PageUp", "kpp", nullptr, Prior),
    Cursor(ScanPgDn, "PageDown", "knp", nullptr, Next),
    Cursor(ScanInsert, "Insert", "kich1", nullptr, Insert),
    Cursor(ScanDelete, "Delete", "kdch1", nullptr, Delete),
    Cursor(ScanKeypadCentre, nullptr, nullptr, nullptr, Clear),
    Typing(KeyEnter, "Enter", "kent", Return),
    Typing(KeyTab, "Tab", nullptr, Tab),
    Typing(KeyBackspace, "Backspace", nullptr, Back),
    Typing(KeyEsc, "Escape", nullptr, Escape),
    Modified(ScanCtrlEnd, "End", "kEND5", End),
    Modified(ScanCtrlUp, "ArrowUp", "kUP5", Up),
    Modified(ScanShiftTab, nullptr, "kcbt", Tab),
    Modified(ScanCtrlSpace, nullptr, nullptr, Space),
};

}  // namespace

std::span<const KeyEntry> KeyTable() { return Keys; }

const KeyEntry* KeyOfVirtualKey(uint16_t virtualKey) {
  for (const KeyEntry& key : Keys)
    if ((key.Group == KeyGroup::Function || key.Group == KeyGroup::Cursor) &&
        key.VirtualKey == virtualKey)
      return &key;
  return nullptr;
}

const KeyEntry* KeyOfBrowserName(std::string_view name, bool ctrl) {
  for (const KeyEntry& key : Keys)
    if (key.BrowserName && name == key.BrowserName && (key.Group == KeyGroup::Modified) == ctrl)
      return &key;
  return nullptr;
}
