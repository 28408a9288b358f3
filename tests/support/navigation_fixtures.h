// Small jump-vector tables written by the tests themselves, and a clean
// course for every case.
#pragma once
#include <string>
#include <vector>

#include "navigation/navigation.h"
#include "support/course.h"

// Course and Shell reset, a fresh console with no keys.
void ResetNavigation();

// The 6-byte little-endian file layout of the records, back to back.
std::string TableBytes(const std::vector<JumpVectorRecord>& records);

// Writes `bytes` as catsclaw.dat into the tests' temporary folder and binds
// JumpVectorFilePath to it; returns the path.
std::string UseTableFile(const std::string& bytes);
std::string UseTable(const std::vector<JumpVectorRecord>& records);

// A placeholder first record, never compared.
inline constexpr JumpVectorRecord Placeholder{0, 0, 0, 0};
