#include "decimal_separator.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "utf8.h"

namespace calc {
namespace {

struct Range {
  char32_t first, last;
  SeparatorRefusal refusal;
};

// Marks, format characters, separators, controls and decimal digits of the
// Unicode Character Database, sorted; generated into the build tree.
constexpr Range kRefused[] = {
#include "unicode_classes.inc"
};

static_assert(std::size(kRefused) > 100, "the generated table of Unicode classes is empty");

// The characters of the number syntax that no Unicode class covers.
SeparatorRefusal SyntaxRefusal(char32_t code) {
  if (code == '+' || code == '-') return SeparatorRefusal::kSign;
  if (code == 'E' || code == 'e') return SeparatorRefusal::kExponent;
  return SeparatorRefusal::kNone;
}

}  // namespace

SeparatorRefusal RefusalOf(char32_t code) {
  if (const SeparatorRefusal syntax = SyntaxRefusal(code); syntax != SeparatorRefusal::kNone) return syntax;
  const auto after = std::upper_bound(std::begin(kRefused), std::end(kRefused), code,
                                      [](char32_t c, const Range& range) { return c < range.first; });
  if (after == std::begin(kRefused)) return SeparatorRefusal::kNone;
  const Range& range = *std::prev(after);
  return code <= range.last ? range.refusal : SeparatorRefusal::kNone;
}

SeparatorRefusal DecimalSeparator::Refusal(std::string_view utf8) {
  if (utf8.empty()) return SeparatorRefusal::kNotOneCharacter;
  char32_t code = 0;
  const std::size_t length = Utf8SequenceLength(utf8, code);
  if (length == 0) return SeparatorRefusal::kNotUtf8;
  if (length != utf8.size()) {
    char32_t next = 0;
    // More than one character, unless what follows is not UTF-8 at all.
    return Utf8SequenceLength(utf8.substr(length), next) == 0 ? SeparatorRefusal::kNotUtf8
                                                              : SeparatorRefusal::kNotOneCharacter;
  }
  return RefusalOf(code);
}

std::optional<DecimalSeparator> DecimalSeparator::FromCharacter(std::string_view utf8) {
  if (Refusal(utf8) != SeparatorRefusal::kNone) return std::nullopt;
  return DecimalSeparator(utf8);
}

DecimalSeparator DecimalSeparator::FromSetting(std::string_view utf8) {
  return FromCharacter(utf8).value_or(DecimalSeparator());
}

}  // namespace calc
