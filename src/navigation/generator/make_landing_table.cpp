// Build step: computes the exact-landing table with the number model and
// writes it as a C++ source file defining BuiltInLandingTable, compiled into
// the navigation library. On a cross build this runs on the target (through
// the emulator), so the table is the target's own computation.
//
// Usage: make_landing_table <output.cpp>
#include <cstdio>
#include <memory>

#include "navigation/landing_table.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
    return 2;
  }
  auto table = std::make_unique<LandingTable>();
  ComputeLandingTable(*table);

  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  // Most offsets have no landing: the file lists the others, and a constant
  // expression lays them into the table at compile time.
  std::fprintf(out,
               "// Made by make_landing_table at build time; do not edit.\n"
               "#include \"navigation/landing_table.h\"\n\n"
               "namespace {\n\n"
               "struct Landing {\n"
               "  int16_t X, Y;\n"
               "  uint16_t FirstCandidate;\n"
               "};\n\n"
               "constexpr Landing Landings[] = {\n");
  long count = 0;
  for (int x = 0; x < LandingLimit; ++x)
    for (int y = 0; y < LandingLimit; ++y)
      if (const uint16_t first = table->FirstCandidate[x][y]; first != 0) {
        std::fprintf(out, "    {%d, %d, %u},\n", x, y, first);
        ++count;
      }
  std::fprintf(out,
               "};\n\n"
               "constexpr LandingTable Lay() {\n"
               "  LandingTable table;\n"
               "  table.Complete = %s;\n"
               "  for (const Landing& l : Landings) table.FirstCandidate[l.X][l.Y] = l.FirstCandidate;\n"
               "  return table;\n"
               "}\n\n"
               "}  // namespace\n\n"
               "constinit const LandingTable BuiltInLandingTable = Lay();\n",
               table->Complete ? "true" : "false");
  if (std::fclose(out) != 0 || count == 0) {
    std::fprintf(stderr, "%s: writing the table failed\n", argv[1]);
    return 1;
  }
  return 0;
}
