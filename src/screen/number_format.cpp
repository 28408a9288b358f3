#include "screen/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string FormatText(std::string_view text, int width) {
  std::string out;
  if (width > static_cast<int>(text.size())) out.assign(width - text.size(), ' ');
  out.append(text);
  return out;
}

std::string FormatInt(long long value, int width) {
  return FormatText(std::to_string(value), width);
}

namespace {

// Adds one to a string of decimal digits.
void IncrementDigits(std::string& digits) {
  for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
    if (digits[i] < '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatReal(long double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  // A stored real is infinite when its value lay above the stored range,
  // and an extended intermediate can be infinite or undefined; each is
  // written as a word rather than as garbage.
  if (std::isnan(value)) return FormatText("NAN", width);
  if (std::isinf(value)) return FormatText(value < 0 ? "-INF" : "INF", width);
  const bool negative = value < 0;
  // 18 significant digits, correctly rounded: d.ddddddddddddddddde+XX
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
  std::string significant;
  significant += buffer[0];
  significant.append(buffer + 2, 17);
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);

  // The value is significant x 10^(exponent - 17); scale it by 10^decimals
  // and round half up to a whole number of the last shown decimal.
  std::string scaled;
  const int shift = exponent - 17 + decimals;
  if (value == 0) {
    scaled = "0";
  } else if (shift >= 0) {
    scaled = significant + std::string(shift, '0');
  } else {
    const int kept = static_cast<int>(significant.size()) + shift;
    if (kept < 0) {
      scaled = "0";
    } else {
      scaled = kept == 0 ? "0" : significant.substr(0, kept);
      if (significant[kept] >= '5') IncrementDigits(scaled);
    }
  }
  while (scaled.size() > 1 && scaled[0] == '0') scaled.erase(0, 1);
  if (static_cast<int>(scaled.size()) <= decimals)
    scaled.insert(0, decimals + 1 - scaled.size(), '0');

  std::string text = negative ? "-" : "";
  text.append(scaled, 0, scaled.size() - decimals);
  if (decimals > 0) {
    text += '.';
    text.append(scaled, scaled.size() - decimals, decimals);
  }
  return FormatText(text, width);
}
