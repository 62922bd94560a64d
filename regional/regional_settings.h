#pragma once
// The user's regional settings, from the C library's locale, for both
// programs: the window and formulas-cli read them here, and only here, so
// that they agree in every locale. The locale is the one the environment
// names (LC_ALL, then LC_NUMERIC or LC_TIME, then LANG); one that is not
// installed is the "C" locale, as the C library makes it.

#include <array>
#include <string>

#include "calc/decimal_separator.h"

namespace regional {

struct RegionalSettings {
  // LC_NUMERIC's decimal point; "." when it is not exactly one character
  // that a separator may be (calc::DecimalSeparator::FromSetting).
  calc::DecimalSeparator separator;
  // LC_TIME's abbreviated day names in UTF-8, Monday first:
  //   C -> "Mon" ... "Sun"   de_DE -> "Mo" ... "So"
  std::array<std::string, 7> short_weekdays;
  // LC_TIME's month names in UTF-8, January first, in the form that names
  // a month on its own (a calendar's caption), not the form inside a date:
  //   C -> "January"   ru_RU -> "январь" (in a date, "января")
  std::array<std::string, 12> month_names;
};

// Reads the settings of the locale the environment names now, decoded by
// that locale's LC_CTYPE, without setting the process's locale (setlocale):
// no printf, strtod or message anywhere in the process follows it because
// of this. Call it again after the environment changed.
RegionalSettings ReadRegionalSettings();

// The separator alone, as ReadRegionalSettings gives it, without loading
// LC_TIME: what formulas-cli needs of the settings.
calc::DecimalSeparator ReadDecimalSeparator();

}  // namespace regional
