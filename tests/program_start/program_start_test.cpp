// The x87 unit at 64-bit precision: set over a 53-bit control word, in the
// main thread and in each new one (on Windows by the program's start).
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "os/program_start.h"

namespace {

uint16_t ControlWord() {
  uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

void LoadControlWord(uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

// 1 + 2^-60 survives a 64-bit significand and not a 53-bit one.
bool SumKeepsTheLowBit() {
  volatile long double one = 1.0L, tiny = 0x1p-60L;
  volatile long double sum = one + tiny;
  return sum != one;
}

}  // namespace

TEST(ProgramStart, SetsSixtyFourBitsOverFiftyThreeAndKeepsTheRest) {
  const uint16_t saved = ControlWord();
  LoadControlWord(static_cast<uint16_t>((saved & ~0x0300) | 0x0200));  // 53 bits, as Windows starts threads
  EXPECT_FALSE(X87AtExtendedPrecision());
  EXPECT_FALSE(SumKeepsTheLowBit());
  SetX87ExtendedPrecision();
  EXPECT_TRUE(X87AtExtendedPrecision());
  EXPECT_TRUE(SumKeepsTheLowBit());
  EXPECT_EQ(ControlWord() & ~0x0300, saved & ~0x0300);  // rounding and masks untouched
  LoadControlWord(saved);
}

TEST(ProgramStart, EveryThreadComputesAtSixtyFourBits) {
  EXPECT_TRUE(X87AtExtendedPrecision());
  bool inThread = false, sumInThread = false;
  std::thread([&] {
    inThread = X87AtExtendedPrecision();
    sumInThread = SumKeepsTheLowBit();
  }).join();
  EXPECT_TRUE(inThread);
  EXPECT_TRUE(sumInThread);
}
