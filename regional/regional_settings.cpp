#include "regional/regional_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <string>

#include "calc/utf8.h"

namespace regional {
namespace {

// A text in the locale's multibyte encoding, as UTF-8; empty when it is
// not valid in that encoding.
std::string ToUtf8(const char* s) {
  std::mbstate_t state{};
  std::string out;
  for (std::size_t left = std::strlen(s); left > 0;) {
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, s, left, &state);
    if (used == 0 || used > left) return {};  // a NUL, or not valid
    calc::AppendUtf8(static_cast<char32_t>(wide), out);
    s += used;
    left -= used;
  }
  return out;
}

// The decimal point of the locale the environment names for LC_NUMERIC, in
// that locale's encoding; "" when the locale cannot be loaded.
std::string LocaleDecimalPoint() {
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return {};
  // Read as the thread's locale for a moment: in a statically linked
  // program (formulas-cli) glibc's nl_langinfo_l answers from the C locale.
  const locale_t before = uselocale(numeric);
  const char* point = nl_langinfo(RADIXCHAR);
  std::string text = point ? point : "";
  uselocale(before);
  freelocale(numeric);
  return text;
}

}  // namespace

RegionalSettings ReadRegionalSettings() {
  // Only what is read here, and the character set to read it in: messages
  // such as strerror's stay as they were. LC_NUMERIC is read, not set, so
  // that no printf or strtod anywhere in the process follows it.
  for (const int category : {LC_CTYPE, LC_TIME}) std::setlocale(category, "");
  RegionalSettings settings;
  settings.separator = calc::DecimalSeparator::FromSetting(ToUtf8(LocaleDecimalPoint().c_str()));
  // ABDAY_1 is Sunday.
  for (int day = 0; day < 7; ++day) {
    settings.short_weekdays[static_cast<std::size_t>(day)] = ToUtf8(nl_langinfo(ABDAY_1 + (day + 1) % 7));
  }
  // ALTMON_n is the stand-alone form; the C library gives MON_n's text for
  // a locale that has no separate one.
  for (int month = 0; month < 12; ++month) {
    settings.month_names[static_cast<std::size_t>(month)] = ToUtf8(nl_langinfo(ALTMON_1 + month));
  }
  return settings;
}

}  // namespace regional
