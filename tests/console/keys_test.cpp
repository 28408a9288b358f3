// Key reading: GetKey with the extended-key convention, KeyAvailable taking
// nothing, WaitForKey taking a whole key, the wait that leaves its key, and
// the end of the key script ending the program with status 0.
#include <gtest/gtest.h>

#include "screen/console.h"
#include "support/script_backend.h"

TEST(Keys, AnExtendedKeyIsZeroThenItsScanCode) {
  ScriptBackend& script = StartConsole(F(1) + "a" + ExtendedKey(ScanCtrlEnd));
  EXPECT_EQ(GetKey(), KeyExtended);
  EXPECT_TRUE(KeyAvailable());  // the scan code waits
  EXPECT_EQ(GetKey(), ScanF1);
  EXPECT_EQ(GetKey(), 'a');
  EXPECT_EQ(GetKey(), 0);
  EXPECT_EQ(GetKey(), 117);
  EXPECT_EQ(script.CodesRead, 5);
}

TEST(Keys, KeyAvailableTakesNothing) {
  ScriptBackend& script = StartConsole("x");
  EXPECT_TRUE(KeyAvailable());
  EXPECT_TRUE(KeyAvailable());
  EXPECT_EQ(script.CodesRead, 0);
  EXPECT_EQ(GetKey(), 'x');
  EXPECT_FALSE(KeyAvailable());
}

TEST(Keys, WaitForKeyTakesOneWholeKey) {
  struct Case { std::string keys; uint8_t next; };
  const Case cases[] = {
      {F(10) + "n", 'n'}, {"qn", 'n'}, {ExtendedKey(ScanUp) + F(2), 0}, {std::string(1, KeyEsc) + "n", 'n'},
  };
  for (const Case& c : cases) {
    StartConsole(c.keys);
    WaitForKey();
    EXPECT_EQ(GetKey(), c.next);
  }
}

TEST(Keys, TheWaitAfterTheRouteLeavesItsKeyForTheNextReader) {
  ScriptBackend& script = StartConsole("7");
  WaitUntilKeyAvailable();
  EXPECT_TRUE(KeyAvailable());
  EXPECT_EQ(GetKey(), '7');
  EXPECT_EQ(script.CodesRead, 1);

  StartConsole(F(2));
  WaitUntilKeyAvailable();
  WaitUntilKeyAvailable();  // a second wait takes nothing more
  EXPECT_EQ(GetKey(), 0);
  EXPECT_EQ(GetKey(), ScanF2);
}

TEST(Keys, TheScreenIsShownBeforeEveryWait) {
  ScriptBackend& script = StartConsole("ab");
  const int before = script.Presents;
  GetKey();
  EXPECT_GT(script.Presents, before);
}

TEST(Keys, TheEndOfTheKeysWhileWaitingEndsTheProgramWithStatusZero) {
  using Wait = void (*)();
  const Wait waits[] = {
      [] { GetKey(); },
      [] { WaitForKey(); },
      [] { WaitUntilKeyAvailable(); },
  };
  for (Wait wait : waits) {
    ScriptBackend& script = StartConsole();
    try {
      wait();
      ADD_FAILURE() << "the wait returned without a key";
    } catch (const ProgramEnded& end) {
      EXPECT_EQ(end.Status, 0);
    }
    EXPECT_EQ(script.Shutdowns, 1);
  }
  // Half an extended key at the end of the keys: the wait for its scan code
  // ends the program too.
  ScriptBackend& script = StartConsole(std::string(1, '\0'));
  EXPECT_THROW(WaitForKey(), ProgramEnded);
  EXPECT_EQ(script.Shutdowns, 1);
}
