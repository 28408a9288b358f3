#include "support/navigation_fixtures.h"

#include "support/tool_context.h"
#include "support/run_program.h"
#include "support/script_backend.h"
#include "support/course.h"

void ResetNavigation() {
  Course = {};
  Context = {};
  StartConsole();
}

std::string TableBytes(const std::vector<JumpVectorRecord>& records) {
  std::string bytes;
  for (const JumpVectorRecord& r : records) {
    bytes += static_cast<char>(r.WaypointOffsetX);
    bytes += static_cast<char>(r.WaypointOffsetY);
    // The unsigned cast makes the shift below yield the plain high byte for negative offsets too;
    // 350 becomes 5E 01.
    bytes += static_cast<char>(static_cast<uint16_t>(r.LandingOffsetX) & 0xFF);
    bytes += static_cast<char>(static_cast<uint16_t>(r.LandingOffsetX) >> 8);
    bytes += static_cast<char>(static_cast<uint16_t>(r.LandingOffsetY) & 0xFF);
    bytes += static_cast<char>(static_cast<uint16_t>(r.LandingOffsetY) >> 8);
  }
  return bytes;
}

std::string UseTableFile(const std::string& bytes) {
  // One folder for the whole test program; each table replaces the last.
  static const std::string folder = MakeTempFolder();
  const std::string path = folder + "/catsclaw.dat";
  WriteFile(path, bytes);
  JumpVectorFilePath = path;
  return path;
}

std::string UseTable(const std::vector<JumpVectorRecord>& records) {
  return UseTableFile(TableBytes(records));
}
