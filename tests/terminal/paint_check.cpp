// A check for the terminal tests: reads the bytes a program wrote to the
// terminal (a tmux pipe-pane log) and finds every cell painted in the
// terminal's default colours once the program has set colours of its own:
// a character written, or cells erased (EL, ED, ECH and the line and
// character inserts and deletes, which fill with the background), while
// the text or background colour in force is the default (SGR 0, 39, 49).
// tmux's pane capture cannot show this: it leaves erased cells out.
//
//   catsclaw-paintcheck LOGFILE
// Prints one line per finding (at most 10) and ends with status 1 when
// there is any, 2 when the program set no colours at all, 0 otherwise.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Colours {
  bool fgSet = false;
  bool bgSet = false;
};

void ApplySgr(const std::string& parameters, Colours& c) {
  std::vector<int> p;
  int value = 0;
  bool any = false;
  for (char ch : parameters + ";") {
    if (ch == ';' || ch == ':') {
      p.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else if (ch >= '0' && ch <= '9') {
      value = value * 10 + (ch - '0');
      any = true;
    }
  }
  for (size_t i = 0; i < p.size(); ++i) {
    const int n = p[i];
    if (n == 0) c = Colours{};
    else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) c.fgSet = true;
    else if (n == 39) c.fgSet = false;
    else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) c.bgSet = true;
    else if (n == 49) c.bgSet = false;
    else if (n == 38 || n == 48) {
      (n == 38 ? c.fgSet : c.bgSet) = true;
      i += (i + 1 < p.size() && p[i + 1] == 2) ? 4 : 2;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: catsclaw-paintcheck LOGFILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Colours colours;
  bool started = false;
  int findings = 0;
  auto finding = [&](size_t at, const char* what, bool needsText) {
    if (!started) return;
    if (colours.bgSet && (colours.fgSet || !needsText)) return;
    if (++findings <= 10)
      std::printf("byte %zu: %s with the default %s colour\n", at, what,
                  colours.bgSet ? "text" : "background");
  };
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(out[i]);
    if (b == 0x1B && i + 1 < out.size()) {
      const char kind = out[i + 1];
      if (kind == '[') {
        size_t j = i + 2;
        while (j < out.size() && !(out[j] >= 0x40 && out[j] <= 0x7E)) ++j;
        if (j >= out.size()) break;
        const std::string parameters = out.substr(i + 2, j - i - 2);
        const char final = out[j];
        if (final == 'm') {
          ApplySgr(parameters, colours);
          if (colours.fgSet && colours.bgSet) started = true;
        } else if (std::string("KJX@LMPST").find(final) != std::string::npos) {
          finding(i, "an erase", false);
        }
        i = j;
      } else if (kind == ']') {  // up to BEL or ESC backslash
        size_t j = i + 2;
        while (j < out.size() && out[j] != '\a' && !(out[j] == 0x1B && j + 1 < out.size() && out[j + 1] == '\\')) ++j;
        i = (j < out.size() && out[j] == 0x1B) ? j + 1 : j;
      } else if (kind == '(' || kind == ')' || kind == '#') {
        i += 2;
      } else {
        i += 1;
      }
    } else if (b >= 0x20 && b != 0x7F && !(b >= 0x80 && b < 0xC0)) {
      finding(i, "a character", true);
    }
  }
  if (!started) {
    std::printf("the program set no text and background colour\n");
    return 2;
  }
  if (findings > 0) std::printf("%d finding(s)\n", findings);
  return findings > 0 ? 1 : 0;
}
