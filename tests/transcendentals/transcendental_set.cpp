// The proof that the portable path's atan, cos and sin give the same 64-bit
// results from either source, over every input the program gives them.
//
// The program calls these functions in one place: the double jump's apex
// (numbers/rules.h, DoubleJumpApexSteps), for every course of 1 to 731 LY
// (the double jump's 1..701 and the enhanced search's 5..731), in every
// direction. The test runs that computation over the whole domain with an
// arithmetic that notes each argument, which gives the finite set of
// inputs of each function. Then, for each source this build has:
//   - GNU MPFR at 64 bits, correctly rounded;
//   - the binary128 functions rounded once to 64 bits
//     (numbers/binary128_transcendentals.h);
// it computes every input's result and a digest of the (input, result)
// pairs, and compares the digest with the one stored from MPFR. Where both
// sources exist it also compares them input by input and lists the
// differences.
//
//   test_transcendental_set --digest FILE        check against FILE
//   test_transcendental_set --write-digest FILE  write FILE (needs MPFR)
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "numbers/portable_arithmetic.h"
#include "numbers/rules.h"

#if CATSCLAW_TEST_MPFR
#include <mpfr.h>
#endif
#if CATSCLAW_TEST_BINARY128
#include "numbers/binary128_transcendentals.h"
#endif

namespace {

enum Function { AtanFunction, CosFunction, SinFunction, FunctionCount };
const char* const FunctionNames[FunctionCount] = {"atan", "cos", "sin"};

using Unary = SoftExtended (*)(const SoftExtended&);

struct Source {
  const char* Name;
  Unary Of[FunctionCount];
};

#if CATSCLAW_TEST_MPFR
// Our own MPFR reference: the value at 64 bits of precision, to nearest.
SoftExtended WithMpfr(const SoftExtended& x, int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  mpfr_t in, out;
  mpfr_init2(in, 64);
  mpfr_init2(out, 64);
  if (x.GetKind() == SoftExtended::Kind::Zero) {
    mpfr_set_zero(in, 1);
  } else {
    mpfr_set_uj_2exp(in, x.Significand(), x.Exponent(), MPFR_RNDN);
    if (x.Negative()) mpfr_neg(in, in, MPFR_RNDN);
  }
  function(out, in, MPFR_RNDN);
  SoftExtended result;
  if (!mpfr_zero_p(out)) {
    const bool negative = mpfr_sgn(out) < 0;
    const mpfr_exp_t e = mpfr_get_exp(out);  // |out| = m x 2^e, m in [1/2, 1)
    mpfr_abs(out, out, MPFR_RNDN);
    mpfr_mul_2si(out, out, 64 - e, MPFR_RNDN);  // exact: a whole number of 64 bits
    result = SoftExtended::FromParts(mpfr_get_uj(out, MPFR_RNDN), static_cast<int>(e) - 64,
                                     negative);
  }
  mpfr_clear(in);
  mpfr_clear(out);
  return result;
}
SoftExtended MpfrAtan(const SoftExtended& x) { return WithMpfr(x, mpfr_atan); }
SoftExtended MpfrCos(const SoftExtended& x) { return WithMpfr(x, mpfr_cos); }
SoftExtended MpfrSin(const SoftExtended& x) { return WithMpfr(x, mpfr_sin); }
#endif

std::vector<Source> Sources() {
  std::vector<Source> sources;
#if CATSCLAW_TEST_MPFR
  sources.push_back({"GNU MPFR", {MpfrAtan, MpfrCos, MpfrSin}});
#endif
#if CATSCLAW_TEST_BINARY128
  sources.push_back({"binary128", {binary128::Atan, binary128::Cos, binary128::Sin}});
#endif
  return sources;
}

// ---- The set of inputs

struct Bits {
  uint8_t Kind = 0, Negative = 0;
  uint64_t Significand = 0;
  int32_t Exponent = 0;
  static Bits Of(const SoftExtended& x) {
    Bits b;
    b.Kind = static_cast<uint8_t>(x.GetKind());
    b.Negative = x.Negative();
    if (x.GetKind() == SoftExtended::Kind::Finite) {
      b.Significand = x.Significand();
      b.Exponent = x.Exponent();
    }
    return b;
  }
  SoftExtended Value() const {
    if (Kind == static_cast<uint8_t>(SoftExtended::Kind::Zero)) return SoftExtended();
    return SoftExtended::FromParts(Significand, Exponent, Negative != 0);
  }
  auto Key() const { return std::tuple(Kind, Negative, Exponent, Significand); }
  bool operator<(const Bits& o) const { return Key() < o.Key(); }
  bool operator==(const Bits& o) const { return Key() == o.Key(); }
};

struct BitsHash {
  size_t operator()(const Bits& b) const {
    const uint64_t mixed =
        (b.Significand ^ static_cast<uint64_t>(static_cast<uint32_t>(b.Exponent)) << 32 ^
         static_cast<uint64_t>(b.Kind) << 8 ^ b.Negative) *
        0x9e3779b97f4a7c15ULL;
    return static_cast<size_t>(mixed ^ mixed >> 29);
  }
};

std::vector<Bits> Noted[FunctionCount];
const Source* Computing = nullptr;
// The walking source's result of each input noted: computed once, where the
// input first comes (most come several times: the four quadrants of a
// course share its angles), and taken again for its digest.
std::unordered_map<Bits, SoftExtended, BitsHash> WalkResults[FunctionCount];

// The portable arithmetic with atan, cos and sin from the source being
// enumerated with, noting every argument.
struct NotingArithmetic : PortableArithmetic {
  static E Note(Function f, const E& x) {
    const Bits input = Bits::Of(x);
    const auto [known, added] = WalkResults[f].try_emplace(input);
    if (added) {
      Noted[f].push_back(input);
      known->second = Computing->Of[f](x);
    }
    return known->second;
  }
  static E Atan(const E& x) { return Note(AtanFunction, x); }
  static E Cos(const E& x) { return Note(CosFunction, x); }
  static E Sin(const E& x) { return Note(SinFunction, x); }
};
using Noting = number_rules::Rules<NotingArithmetic>;

constexpr int LongestApexCourse = 731;

// Every apex the program can compute, as the equivalence test's apex routine
// walks them; the inputs sorted, each once.
void NoteEveryInput(const Source& source) {
  Computing = &source;
  for (int dx = -LongestApexCourse; dx <= LongestApexCourse; ++dx) {
    for (int dy = -LongestApexCourse; dy <= LongestApexCourse; ++dy) {
      const int ox = std::abs(dx), oy = std::abs(dy);
      const Real d = Noting::CourseDistance(ox, oy);
      if (d > LongestApexCourse || d < 1) continue;
      Noting::DoubleJumpApexSteps(d, ox, oy, dx < 0 ? -1 : 1, dy < 0 ? -1 : 1);
    }
  }
  for (auto& inputs : Noted) {
    std::sort(inputs.begin(), inputs.end());
    inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
  }
}

// ---- Results and digests

struct Digest {
  uint64_t Value = 1469598103934665603ULL;  // FNV-1a
  void Add(const Bits& b) {
    unsigned char bytes[1 + 1 + 8 + 4];
    bytes[0] = b.Kind;
    bytes[1] = b.Negative;
    std::memcpy(bytes + 2, &b.Significand, 8);
    std::memcpy(bytes + 10, &b.Exponent, 4);
    for (unsigned char c : bytes) Value = (Value ^ c) * 1099511628211ULL;
  }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, Value);
    return text;
  }
};

std::vector<Bits> Results(const Source& source, Function f) {
  std::vector<Bits> results;
  results.reserve(Noted[f].size());
  for (const Bits& input : Noted[f]) {
    results.push_back(Bits::Of(&source == Computing ? WalkResults[f].at(input)
                                                    : source.Of[f](input.Value())));
  }
  return results;
}

std::string DigestOf(Function f, const std::vector<Bits>& results) {
  Digest d;
  for (size_t i = 0; i < results.size(); ++i) {
    d.Add(Noted[f][i]);
    d.Add(results[i]);
  }
  return d.Hex();
}

std::string Describe(const Bits& b) {
  char text[64];
  std::snprintf(text, sizeof text, "%s0x%016" PRIx64 " x 2^%d", b.Negative ? "-" : "",
                b.Significand, b.Exponent);
  return text;
}

// "atan 373817 <hex>" a line.
bool ReadDigests(const std::string& path, std::map<std::string, std::string>& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, count, hex;
    if (words >> name >> count >> hex) out[name] = count + " " + hex;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string digestPath, writePath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--digest" && i + 1 < argc) {
      digestPath = argv[++i];
    } else if (arg == "--write-digest" && i + 1 < argc) {
      writePath = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s --digest FILE | --write-digest FILE\n", argv[0]);
      return 2;
    }
  }
  const std::vector<Source> sources = Sources();
  if (sources.empty()) {
    std::printf("This build has no source of atan, cos and sin to test.\n");
    return 77;
  }
  if (!writePath.empty() && std::strcmp(sources[0].Name, "GNU MPFR") != 0) {
    std::fprintf(stderr, "The digest is written from GNU MPFR, which this build lacks.\n");
    return 2;
  }
  std::map<std::string, std::string> stored;
  if (!digestPath.empty() && !ReadDigests(digestPath, stored)) {
    std::fprintf(stderr, "Cannot read the digest %s\n", digestPath.c_str());
    return 2;
  }

  // The set, walked with the first source (MPFR where it exists).
  NoteEveryInput(sources[0]);
  std::printf("The inputs of the double jump's apex, every course of 1 to %d LY:\n",
              LongestApexCourse);
  for (int f = 0; f < FunctionCount; ++f)
    std::printf("  %s: %zu inputs\n", FunctionNames[f], Noted[f].size());

  bool failed = false;
  std::map<std::string, std::string> written;
  std::vector<std::vector<Bits>> first(FunctionCount);
  for (size_t s = 0; s < sources.size(); ++s) {
    const Source& source = sources[s];
    std::printf("%s:\n", source.Name);
    for (int f = 0; f < FunctionCount; ++f) {
      const Function function = static_cast<Function>(f);
      const std::vector<Bits> results = Results(source, function);
      const std::string line = std::to_string(results.size()) + " " + DigestOf(function, results);
      written[FunctionNames[f]] = line;
      std::string verdict;
      if (!digestPath.empty()) {
        const auto it = stored.find(FunctionNames[f]);
        const bool same = it != stored.end() && it->second == line;
        verdict = same ? ", the stored digest" : ", NOT the stored digest";
        failed |= !same;
      }
      std::printf("  %s: digest %s%s\n", FunctionNames[f], line.c_str(), verdict.c_str());
      if (s == 0) {
        first[f] = results;
        continue;
      }
      long long differences = 0;
      for (size_t i = 0; i < results.size(); ++i) {
        if (results[i] == first[f][i]) continue;
        if (++differences <= 20)
          std::printf("    %s(%s): %s, %s %s\n", FunctionNames[f], Describe(Noted[f][i]).c_str(),
                      Describe(results[i]).c_str(), sources[0].Name,
                      Describe(first[f][i]).c_str());
      }
      std::printf("    %lld differences from %s\n", differences, sources[0].Name);
      failed |= differences != 0;
    }
  }

  if (!writePath.empty()) {
    std::ofstream out(writePath);
    out << "# The inputs the program gives atan, cos and sin, with GNU MPFR's 64-bit results:\n"
           "# function, count of inputs, FNV-1a digest of the (input, result) pairs.\n"
           "# Made by: test_transcendental_set --write-digest "
           "tests/transcendentals/digest.txt\n";
    for (int f = 0; f < FunctionCount; ++f)
      out << FunctionNames[f] << " " << written[FunctionNames[f]] << "\n";
    std::printf("Digest written to %s\n", writePath.c_str());
    return out ? 0 : 1;
  }
  std::printf(failed ? "FAILED\n" : "Every source gives MPFR's result for every input.\n");
  return failed ? 1 : 0;
}
