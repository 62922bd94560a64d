#include "locale_separator.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <string>

namespace cli {
namespace {

std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The one character of `s` in the locale's multibyte encoding, as UTF-8;
// empty when `s` is not exactly one character.
std::string SingleCharacterAsUtf8(const char* s) {
  std::mbstate_t state{};
  wchar_t wide = 0;
  const std::size_t length = std::strlen(s);
  const std::size_t used = std::mbrtowc(&wide, s, length, &state);
  if (used == 0 || used != length) return {};  // empty, invalid, or more than one
  return EncodeUtf8(static_cast<char32_t>(wide));
}

}  // namespace

calc::DecimalSeparator LocaleSeparator() {
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_NUMERIC, "");
  const std::lconv* conventions = std::localeconv();
  const char* point = conventions && conventions->decimal_point ? conventions->decimal_point : "";
  return calc::DecimalSeparator::FromSetting(SingleCharacterAsUtf8(point));
}

}  // namespace cli
