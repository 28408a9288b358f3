// The jump-vector table: choosing the vector for a course's slope from
// catsclaw.dat, and placing the last jump of a route with it.
#include <cstring>

#include "os/platform.h"
#include "os/files.h"
#include "os/program_end.h"
#include "navigation/jump_vector_scan.h"
#include "navigation/navigation.h"
#include "numbers/course_rules.h"
#include "numbers/jump_rules.h"

namespace {

constexpr std::size_t RecordSize = 6;
// Records are read from the file in blocks; the scan itself still goes one
// record at a time and stops where it stops.
constexpr std::size_t BlockRecords = 512;

JumpVectorRecord DecodeRecord(const unsigned char* bytes) {
  JumpVectorRecord record;
  record.WaypointOffsetX = bytes[0];
  record.WaypointOffsetY = bytes[1];
  record.LandingOffsetX = static_cast<int16_t>(bytes[2] | (bytes[3] << 8));
  record.LandingOffsetY = static_cast<int16_t>(bytes[4] | (bytes[5] << 8));
  return record;
}

// The table file read in sequence, record by record, with the program's
// failure rule: a record that runs past the end of the file is error 100,
// at the moment the scan asks for it.
struct RecordReader {
  FileHandle File;
  long long BytesLeft = 0;  // in the file, not yet taken into the block
  unsigned char Block[BlockRecords * RecordSize];
  std::size_t BlockFill = 0, BlockUsed = 0;

  bool AtEnd() const { return BlockUsed == BlockFill && BytesLeft == 0; }

  JumpVectorRecord Next() {
    if (BlockFill - BlockUsed < RecordSize) {
      // A table can be huge: an end signal must not wait for its end.
      EndOnPendingSignal();
      const std::size_t carried = BlockFill - BlockUsed;
      std::memmove(Block, Block + BlockUsed, carried);
      const long long room = static_cast<long long>(sizeof Block - carried);
      const std::size_t take =
          static_cast<std::size_t>(BytesLeft < room ? BytesLeft : room);
      ReadExact(File, Block + carried, take);
      BytesLeft -= static_cast<long long>(take);
      BlockFill = carried + take;
      BlockUsed = 0;
      if (BlockFill < RecordSize) FatalIoError(ReadPastEndError, File.Path);
    }
    const JumpVectorRecord record = DecodeRecord(Block + BlockUsed);
    BlockUsed += RecordSize;
    return record;
  }
};

// The program's rules, as the scan takes them.
struct ProgramRules {
  static SlopeOrder CompareSlopeWithRatio(Real slope, int landingOffsetY, int landingOffsetX) {
    return ::CompareSlopeWithRatio(slope, landingOffsetY, landingOffsetX);
  }
};

}  // namespace

void LookupJumpVector(CourseState& course) {
  RecordReader reader;
  reader.File = OpenExisting(JumpVectorFilePath);
  reader.BytesLeft = FileSize(reader.File);
  // Record 1 is read (an empty file fails here) and never compared; when
  // nothing is found, ChosenVector stays as it was.
  ScanJumpVectors<ProgramRules>(course.Slope, reader, course.ChosenVector);
  CloseFile(reader.File);
}

void PlaceLastJump(CourseState& course) {
  const JumpVectorRecord& v = course.ChosenVector;
  course.JumpPointX = static_cast<int16_t>(
      course.NegativeX ? course.DestinationX + v.LandingOffsetX
                       : course.DestinationX - v.LandingOffsetX);
  course.JumpPointY = static_cast<int16_t>(
      course.NegativeY ? course.DestinationY + v.LandingOffsetY
                       : course.DestinationY - v.LandingOffsetY);
  course.WaypointX = static_cast<int16_t>(
      course.NegativeX ? course.JumpPointX - v.WaypointOffsetX
                       : course.JumpPointX + v.WaypointOffsetX);
  course.WaypointY = static_cast<int16_t>(
      course.NegativeY ? course.JumpPointY - v.WaypointOffsetY
                       : course.JumpPointY + v.WaypointOffsetY);
}
