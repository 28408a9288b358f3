// The key table every front end takes its keys from: each name the
// terminal description, the Win32 console or the browser gives a key leads
// to one key only, and the Win32 decoder delivers what the table says (the
// terminal's: terminal_tables_test.cpp).
#include "screen/key_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "frontends/win32_console_keys.h"

namespace {

std::vector<uint8_t> CodesOf(const KeyEntry& key) {
  return {key.Codes, key.Codes + key.CodeCount};
}

}  // namespace

TEST(KeyTable, EveryNameOfAKeyLeadsToOneKey) {
  std::set<std::string> capabilities, browserNames;
  std::set<std::vector<uint8_t>> codes;
  std::map<uint16_t, int> virtualKeys;
  for (const KeyEntry& key : KeyTable()) {
    EXPECT_TRUE(codes.insert(CodesOf(key)).second) << "two keys give " << int(key.Codes[1]);
    for (const char* name : key.Capabilities)
      if (name) {
        EXPECT_TRUE(capabilities.insert(name).second) << name;
      }
    if (key.BrowserName) {
      const std::string name = (key.Group == KeyGroup::Modified ? "Ctrl+" : "") +
                               std::string(key.BrowserName);
      EXPECT_TRUE(browserNames.insert(name).second) << name;
      EXPECT_EQ(KeyOfBrowserName(key.BrowserName, key.Group == KeyGroup::Modified), &key) << name;
    }
    if (key.Group == KeyGroup::Function || key.Group == KeyGroup::Cursor) {
      EXPECT_EQ(++virtualKeys[key.VirtualKey], 1) << key.VirtualKey;
      EXPECT_EQ(KeyOfVirtualKey(key.VirtualKey), &key);
    }
  }
  // Keys the page leaves to the browser.
  EXPECT_EQ(KeyOfBrowserName("F11", false), nullptr);
  EXPECT_EQ(KeyOfBrowserName("Enter", true), nullptr);
  EXPECT_EQ(KeyOfBrowserName("Shift", false), nullptr);
}

// The Win32 console's decoder delivers the table's codes for the virtual
// key of every Function and Cursor key pressed alone.
TEST(KeyTable, TheWin32DecoderDeliversTheTablesCodes) {
  for (const KeyEntry& key : KeyTable()) {
    if (key.Group != KeyGroup::Function && key.Group != KeyGroup::Cursor) continue;
    ConsoleKeyDecoder decoder;
    std::vector<uint8_t> codes;
    ConsoleKeyEvent event;
    event.VirtualKey = key.VirtualKey;
    decoder.Feed(event, codes);
    EXPECT_EQ(codes, CodesOf(key)) << key.VirtualKey;
  }
}
