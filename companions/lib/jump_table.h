// Our jump-vector table catsclaw.dat: its file layout, the generator and the
// checker of its rules.
//
// Rules of a sound table (records counted from 1):
// - the file is not empty and its length is a multiple of 6;
// - record 1 is a placeholder (written as zeros, never read);
// - there is at least one record after it;
// - records 2 on have LandingOffsetX of 1 or more and strictly falling ratio
//   LandingOffsetY / LandingOffsetX, and the last has ratio 0;
// - each waypoint offset is within the direct jump's limits, and its landing
//   offset is exactly where the jump model lands, with no rounding doubt: the
//   exact-landing search's reading and the direct jump's reading from every
//   16-bit start agree, and no landing product lies within LandingMargin of
//   a half.
// The generated table also has one record per landing direction that some
// waypoint offset reaches soundly, with the landing length nearest 350.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/jump_vector_record.h"

constexpr int JumpRecordSize = 6;

void EncodeJumpRecord(const JumpVectorRecord& record, uint8_t out[JumpRecordSize]);
JumpVectorRecord DecodeJumpRecord(const uint8_t in[JumpRecordSize]);

// The file's bytes for the given records (record 1 included).
std::string EncodeJumpTable(const std::vector<JumpVectorRecord>& records);

// Which starts the direct jump's reading is tried from. Every start of the
// 16-bit range is the full proof (a few seconds for our table). A sample of
// both parities at the ends and the middle of the range suffices as well:
// k x offset is exact in extended (a 40-bit k times an 8-bit offset) and so is
// start + k x offset (at most 55 significant bits), so the rounded landing
// moves with the start unless the product is an exact half, whose tie goes
// by the start's parity; the margin refuses those. The generator samples.
enum class StartRange { Every, Sample };

// Whether the waypoint offset of `record` lands soundly on its landing
// offset (limits, the search's reading, margin, the direct jump from the
// starts). On failure *rule and *detail say why.
bool RecordLandsSoundly(const JumpVectorRecord& record, std::string* rule = nullptr,
                        std::string* detail = nullptr, StartRange starts = StartRange::Every);

// Our table: the placeholder record 1 and one sound record per direction,
// steepest first, ending with ratio 0.
std::vector<JumpVectorRecord> BuildJumpTable();

struct TableProblem {
  long Record = 0;   // record number (1-based); 0 for the file as a whole
  std::string Rule;  // "empty", "length", "no records", "LandingOffsetX 0",
                     // "LandingOffsetX negative", "out of order",
                     // "waypoint limits", "wrong landing offset",
                     // "rounding doubt", "last ratio not 0"
  std::string Detail;
};

// Every broken rule of the table held in `bytes`, in record order.
std::vector<TableProblem> CheckJumpTable(const std::string& bytes,
                                         StartRange starts = StartRange::Every);

// "record 5: out of order: ..." or "file: length: ..." for one problem.
std::string DescribeProblem(const TableProblem& problem);

// Whole-file reading and writing; false with a message in *error on failure.
bool ReadFileBytes(const std::string& path, std::string* bytes, std::string* error);
bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string* error);
