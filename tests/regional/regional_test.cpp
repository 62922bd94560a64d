// The regional settings read from locales compiled into the build tree:
// the names are written out by hand from glibc's locale sources
// (/usr/share/i18n/locales), code point by code point.

#include "regional/regional_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Weekdays = std::array<std::string, 7>;
using Months = std::array<std::string, 12>;

struct LocaleCase {
  const char* locale;
  const char* separator;
  Weekdays weekdays;  // Monday first
  Months months;      // January first, the form that names a month alone
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.locale; }

regional::RegionalSettings SettingsIn(const std::string& locale) {
  setenv("LOCPATH", FORMULAS_TEST_LOCALE_DIR, 1);
  setenv("LC_ALL", locale.c_str(), 1);
  return regional::ReadRegionalSettings();
}

class RegionalTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(RegionalTest, NamesAndSeparatorAsTheLocaleHasThem) {
  const LocaleCase& c = GetParam();
  const regional::RegionalSettings settings = SettingsIn(c.locale);
  EXPECT_EQ(settings.separator.text(), c.separator);
  for (std::size_t day = 0; day < 7; ++day) {
    EXPECT_EQ(settings.short_weekdays[day], c.weekdays[day]) << "weekday " << day + 1 << " (Monday is 1)";
  }
  for (std::size_t month = 0; month < 12; ++month) {
    EXPECT_EQ(settings.month_names[month], c.months[month]) << "month " << month + 1;
  }
}

// Reading the settings leaves the process's locale as it was: the names of
// its categories, and what printf writes for a fraction.
TEST(RegionalSettings, LeaveTheProcesssLocaleAlone) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const regional::RegionalSettings settings = SettingsIn("de_DE.UTF-8");
  ASSERT_EQ(settings.separator.text(), ",");
  ASSERT_EQ(settings.short_weekdays[0], "Mo");
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 0.5);
  EXPECT_STREQ(text, "0.5");
}

const Months kRussianMonths = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                               "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
// U+6708 (月) after the month's number: three bytes, E6 9C 88.
const Months kJapaneseMonths = {"1\u6708", "2\u6708", "3\u6708", "4\u6708",  "5\u6708",  "6\u6708",
                                "7\u6708", "8\u6708", "9\u6708", "10\u6708", "11\u6708", "12\u6708"};
// 日 U+65E5 is Sunday; 月 火 水 木 金 土 are Monday to Saturday.
const Weekdays kJapaneseWeekdays = {"\u6708", "\u706B", "\u6C34", "\u6728", "\u91D1", "\u571F", "\u65E5"};

INSTANTIATE_TEST_SUITE_P(
    Locales, RegionalTest,
    testing::Values(
        LocaleCase{"C",
                   ".",
                   {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
                   {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                    "October", "November", "December"}},
        // The nominative "Декабрь", as a calendar's caption has it, not the
        // genitive "декабря" of a date.
        LocaleCase{"ru_RU.UTF-8", ",", {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"}, kRussianMonths},
        LocaleCase{"de_DE.UTF-8",
                   ",",
                   {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
                   {"Januar", "Februar", "M\u00E4rz", "April", "Mai", "Juni", "Juli", "August", "September",
                    "Oktober", "November", "Dezember"}},
        LocaleCase{"ja_JP.UTF-8", ".", kJapaneseWeekdays, kJapaneseMonths},
        // The same names from a locale whose encoding is not UTF-8: they
        // come out in UTF-8 all the same.
        LocaleCase{"ja_JP.EUC-JP", ".", kJapaneseWeekdays, kJapaneseMonths},
        // 一 二 三 四 五 六 for Monday to Saturday, 日 for Sunday; the
        // months 一月 to 十二月.
        LocaleCase{"zh_CN.UTF-8",
                   ".",
                   {"\u4E00", "\u4E8C", "\u4E09", "\u56DB", "\u4E94", "\u516D", "\u65E5"},
                   {"\u4E00\u6708", "\u4E8C\u6708", "\u4E09\u6708", "\u56DB\u6708", "\u4E94\u6708", "\u516D\u6708",
                    "\u4E03\u6708", "\u516B\u6708", "\u4E5D\u6708", "\u5341\u6708", "\u5341\u4E00\u6708",
                    "\u5341\u4E8C\u6708"}}));

}  // namespace
