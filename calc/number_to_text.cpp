#include "number_to_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace calc {
namespace {

constexpr int kShownDigits = 15;
constexpr int kExactDigits = 18;

// The significant digits D (no trailing zeros, first not zero) and the
// exponent X of a positive value 0.D * 10^X.
struct Decimal {
  char digits[kExactDigits + 1];
  int count = 0;
  int exponent = 0;
};

// Splits to_chars' scientific form "d.ddde[+-]xx" into digits and exponent.
void Split(const char* begin, const char* end, Decimal& out) {
  out.count = 0;
  const char* p = begin;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') out.digits[out.count++] = *p;
  }
  int e10 = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, e10);
  out.exponent = e10 + 1;
}

void DropTrailingZeros(Decimal& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// Keeps 15 of 18 digits, rounding half up on the sixteenth.
void RoundToShown(Decimal& d) {
  const bool up = d.count > kShownDigits && d.digits[kShownDigits] >= '5';
  if (d.count > kShownDigits) d.count = kShownDigits;
  if (up) {
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits[0] = '1';  // the carry ran out of the first digit
      d.count = 1;
      ++d.exponent;
    }
  }
  DropTrailingZeros(d);
}

Decimal ToDecimal(double magnitude) {
  Decimal d;
  char buffer[32];
  // For a normal double whose shortest round-trip form has at most 15 digits,
  // the exact value lies within half a unit in the last place of it, which is
  // less than 1.12 units of the sixteenth digit: rounding the 18 exact digits
  // at the sixteenth gives back those same digits. So the cheap form suffices.
  if (magnitude >= std::numeric_limits<double>::min()) {
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific);
    Split(buffer, r.ptr, d);
    if (d.count <= kShownDigits) {
      DropTrailingZeros(d);
      return d;
    }
  }
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                               std::chars_format::scientific, kExactDigits - 1);
  Split(buffer, r.ptr, d);
  RoundToShown(d);
  return d;
}

void AppendExponent(std::string& out, int exponent) {
  char buffer[8];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, exponent);
  out.append(buffer, r.ptr);
}

void AppendFixed(std::string& out, const Decimal& d, std::string_view separator) {
  const std::string_view digits(d.digits, d.count);
  if (d.exponent <= 0) {
    out += '0';
    out += separator;
    out.append(-d.exponent, '0');
    out += digits;
    return;
  }
  const auto whole = static_cast<std::size_t>(d.exponent);
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
    return;
  }
  out += digits.substr(0, whole);
  out += separator;
  out += digits.substr(whole);
}

void AppendScientific(std::string& out, const Decimal& d, std::string_view separator) {
  out += d.digits[0];
  if (d.count > 1) {
    out += separator;
    out.append(d.digits + 1, d.count - 1);
  }
  out += 'E';
  AppendExponent(out, d.exponent - 1);
}

}  // namespace

std::string NumberToText(double value, const DecimalSeparator& separator) {
  if (value == 0) return "0";
  const Decimal d = ToDecimal(std::fabs(value));
  std::string out;
  out.reserve(32);
  if (std::signbit(value)) out += '-';
  if (d.exponent >= -3 && d.exponent <= 15) {
    AppendFixed(out, d, separator.text());
  } else {
    AppendScientific(out, d, separator.text());
  }
  return out;
}

}  // namespace calc
