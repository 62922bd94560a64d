#include "regional/regional_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>

#include "calc/utf8.h"

namespace regional {
namespace {

// The locale the environment names, for the categories loaded: LC_CTYPE
// (the encoding the items are in), LC_NUMERIC, LC_TIME. A category not
// loaded, or whose locale cannot be loaded, stays "C", as setlocale would
// leave it. The process's own locale is left alone.
class EnvironmentLocale {
 public:
  explicit EnvironmentLocale(std::initializer_list<int> masks)
      : locale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
    for (const int mask : masks) Load(mask);
  }
  ~EnvironmentLocale() {
    if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
  }
  EnvironmentLocale(const EnvironmentLocale&) = delete;
  EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;

  // One more category, as the environment names it.
  void Load(int mask) {
    if (locale_ == static_cast<locale_t>(0)) return;
    // On failure newlocale returns 0 and leaves the base as it was.
    if (const locale_t next = newlocale(mask, "", locale_); next != static_cast<locale_t>(0)) locale_ = next;
  }

  // An item of nl_langinfo in this locale, as its bytes.
  std::string Bytes(nl_item item) const { return Read(item, false); }

  // An item of nl_langinfo in this locale, as UTF-8; empty when it is not
  // valid in the locale's encoding, or when no locale could be made.
  std::string Item(nl_item item) const { return Read(item, true); }

 private:
  // Read with the locale as this thread's for a moment: in a statically
  // linked program (formulas-cli) glibc's nl_langinfo_l answers from the C
  // locale.
  std::string Read(nl_item item, bool decoded) const {
    if (locale_ == static_cast<locale_t>(0)) return {};
    const locale_t before = uselocale(locale_);
    const char* text = nl_langinfo(item);
    std::string read = text == nullptr ? std::string() : decoded ? ToUtf8(text) : std::string(text);
    uselocale(before);
    return read;
  }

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

// An ASCII decimal point is the same byte in every encoding a locale may
// have (the C library's locales all extend ASCII), so LC_CTYPE, the largest
// category, is loaded only to decode another: "." in C.UTF-8 and en_US,
// "," in ru_RU and de_DE need it not; U+066B in ps_AF does.
calc::DecimalSeparator ReadDecimalSeparator() {
  EnvironmentLocale locale({LC_NUMERIC_MASK});
  const std::string bytes = locale.Bytes(RADIXCHAR);
  if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) {
    return calc::DecimalSeparator::FromSetting(bytes);
  }
  locale.Load(LC_CTYPE_MASK);
  return calc::DecimalSeparator::FromSetting(locale.Item(RADIXCHAR));
}

RegionalSettings ReadRegionalSettings() {
  const EnvironmentLocale locale({LC_CTYPE_MASK, LC_NUMERIC_MASK, LC_TIME_MASK});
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
