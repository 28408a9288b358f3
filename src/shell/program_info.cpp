#include "shell/program_info.h"

#include <cstdio>
#include <cstring>

#include "os/platform.h"
#include "services/version.h"

namespace {

// Where the table is found and where the rest is told: the installation's
// share/catsclaw/ and the manual page, or on Windows the folder of
// catsclaw.exe and the player's guide beside it.
const char* const WindowsTableAndGuide =
    "table catsclaw.dat from the folder of catsclaw.exe).\n"
    "  -f, -F [NAME]  append every result to the report file NAME\n"
    "                 (default Catsclaw.txt in the current folder)\n"
    "  --help         show this text and exit\n"
    "  --version      show the version and exit\n"
    "On the main screen F10 lists the keys; Esc quits. README.txt beside\n"
    "catsclaw.exe tells the rest.\n";
const char* const InstalledTableAndGuide =
    "table from share/catsclaw/ of the installation).\n"
    "  -f, -F [NAME]  append every result to the report file NAME\n"
    "                 (default Catsclaw.txt in the current folder)\n"
    "  --terminal-colours\n"
    "                 before -f: the terminal's own palette, not the DOS\n"
    "                 colours, where it takes direct colour\n"
    "  --help         show this text and exit\n"
    "  --version      show the version and exit\n"
    "On the main screen F10 lists the keys; Esc quits. See catsclaw(1).\n";

void WriteUsage() {
  std::fputs(
      "usage: catsclaw [--terminal-colours] [-f [NAME]]\n"
      "       catsclaw --help | --version\n"
      "An interactive hyperjump calculator on an 80x25 text screen. Run it in a\n"
      "game folder that holds xyplan.dat, planet.nm and catsclaw.dat (copy the\n",
      stdout);
  std::fputs(ThisPlatform() == Platform::Windows ? WindowsTableAndGuide : InstalledTableAndGuide,
             stdout);
}

}  // namespace

bool WriteProgramInfo(int argc, char** argv, int* status) {
  // Without a first argument there is nothing to compare. Both false returns leave *status
  // untouched.
  if (argc < 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    WriteUsage();
  } else if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("catsclaw (Cat's-Claw) %s\n", CatsClawVersion);
  } else {
    return false;
  }
  *status = 0;
  // The text may still sit in the stdio buffer, so a failed write can first show at this flush;
  // ferror also catches one that failed earlier.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("catsclaw: standard output");
    *status = 1;
  }
  return true;
}
