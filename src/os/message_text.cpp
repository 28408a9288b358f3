#include "os/message_text.h"

#include <cstdint>
#include <cstdio>

namespace {

void AppendEscape(std::string& out, uint8_t byte) {
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\x%02x", byte);
  out += hex;
}

// Length of the valid UTF-8 character that starts `text`, or 0.
size_t Utf8Length(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(0);
  size_t length = 0;
  uint32_t code = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3f);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  const bool c1Control = code >= 0x80 && code <= 0x9f;
  if (overlong || surrogate || c1Control || code > 0x10ffff) return 0;
  return length;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A backslash: doubled, so that the escapes read back unambiguously. On
// Windows it is the folder separator and stays single, unless it is
// followed by what reads as an escape (x and two hex digits).
const char* BackslashShown(std::string_view rest) {
#ifdef _WIN32
  const bool readsAsEscape =
      rest.size() >= 4 && rest[1] == 'x' && IsHexDigit(rest[2]) && IsHexDigit(rest[3]);
  return readsAsEscape ? "\\\\" : "\\";
#else
  (void)rest;
  (void)IsHexDigit;
  return "\\\\";
#endif
}

}  // namespace

std::string EscapedForMessage(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const uint8_t byte = static_cast<uint8_t>(text[i]);
    if (byte == '\\') {
      out += BackslashShown(text.substr(i));
      ++i;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += static_cast<char>(byte);
      ++i;
    } else if (const size_t length = byte >= 0x80 ? Utf8Length(text.substr(i)) : 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      AppendEscape(out, byte);
      ++i;
    }
  }
  return out;
}
