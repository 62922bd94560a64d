#include "regional/regional_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "calc/utf8.h"

namespace regional {
namespace {

// The locale the environment names, category by category: LC_CTYPE (the
// encoding the names are in), LC_NUMERIC and, when asked, LC_TIME. A category whose
// locale cannot be loaded stays "C", as setlocale would leave it. The
// process's own locale is left alone.
class EnvironmentLocale {
 public:
  explicit EnvironmentLocale(bool with_time) : locale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
    for (const int mask : {LC_CTYPE_MASK, LC_NUMERIC_MASK, with_time ? LC_TIME_MASK : 0}) {
      if (mask == 0) continue;
      if (locale_ == static_cast<locale_t>(0)) return;
      // On failure newlocale returns 0 and leaves the base as it was.
      if (const locale_t next = newlocale(mask, "", locale_); next != static_cast<locale_t>(0)) locale_ = next;
    }
  }
  ~EnvironmentLocale() {
    if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
  }
  EnvironmentLocale(const EnvironmentLocale&) = delete;
  EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;

  // An item of nl_langinfo in this locale, as UTF-8; empty when it is not
  // valid in the locale's encoding, or when no locale could be made. Read
  // with the locale as this thread's for a moment: in a statically linked
  // program (formulas-cli) glibc's nl_langinfo_l answers from the C locale.
  std::string Item(nl_item item) const {
    if (locale_ == static_cast<locale_t>(0)) return {};
    const locale_t before = uselocale(locale_);
    const char* text = nl_langinfo(item);
    std::string utf8 = text ? ToUtf8(text) : std::string();
    uselocale(before);
    return utf8;
  }

 private:
  // Decoded with the thread's LC_CTYPE.
  static std::string ToUtf8(const char* s) {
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

  locale_t locale_;
};

}  // namespace

calc::DecimalSeparator ReadDecimalSeparator() {
  return calc::DecimalSeparator::FromSetting(EnvironmentLocale(false).Item(RADIXCHAR));
}

RegionalSettings ReadRegionalSettings() {
  const EnvironmentLocale locale(true);
  RegionalSettings settings;
  settings.separator = calc::DecimalSeparator::FromSetting(locale.Item(RADIXCHAR));
  // ABDAY_1 is Sunday.
  for (int day = 0; day < 7; ++day) {
    settings.short_weekdays[static_cast<std::size_t>(day)] = locale.Item(ABDAY_1 + (day + 1) % 7);
  }
  // ALTMON_n is the stand-alone form; the C library gives MON_n's text for
  // a locale that has no separate one.
  for (int month = 0; month < 12; ++month) {
    settings.month_names[static_cast<std::size_t>(month)] = locale.Item(ALTMON_1 + month);
  }
  return settings;
}

}  // namespace regional
