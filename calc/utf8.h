#pragma once
// UTF-8: the one decoder of a character, for the texts that check or show
// what a user typed, and the one encoder.

#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

// The length of the well-formed UTF-8 sequence that starts `s` (0 when it
// is not one: a stray continuation byte, an overlong form, a surrogate, a
// value past U+10FFFF, a cut sequence), with its code point in `code`.
//   "A" -> 1, 'A'   "\u066B" -> 2, U+066B   "\xC0\x80" -> 0   "" -> 0
inline std::size_t Utf8SequenceLength(std::string_view s, char32_t& code) {
  if (s.empty()) return 0;
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  code = lead;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

// Appends the UTF-8 bytes of `code` (a scalar value, not a surrogate).
//   U+0041 -> "A"   U+066B -> "\xD9\xAB"   U+1F600 -> four bytes
inline void AppendUtf8(char32_t code, std::string& out) {
  const auto byte = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

}  // namespace calc
