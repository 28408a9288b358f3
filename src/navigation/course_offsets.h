// The 16-bit course arithmetic every search and tool shares: the signed
// difference of two coordinates, its magnitude and its direction.
#pragma once
#include <cstdint>

// The coordinate difference to - from, wrapped to 16 bits.
inline int16_t SignedDifference(int16_t to, int16_t from) {
  return static_cast<int16_t>(to - from);
}
// |d|, 0..32768: the magnitude of a 16-bit difference is never negative
// (-32768 gives 32768, which needs more than 16 bits).
inline int AbsoluteOffset(int16_t d) { return d < 0 ? -static_cast<int>(d) : d; }
// The magnitude of the 16-bit difference to - from, 0..32768.
inline int CourseOffset(int16_t to, int16_t from) {
  return AbsoluteOffset(SignedDifference(to, from));
}
// The direction of a difference: -1 when negative, otherwise +1 (zero counts
// as positive). Takes an int so wider candidate offsets keep their sign.
inline int16_t DirectionSign(int d) { return d < 0 ? -1 : 1; }
