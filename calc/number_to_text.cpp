#include "number_to_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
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
  // p is at 'e', then a sign and two or three digits.
  const bool negative = p[1] == '-';
  int e10 = 0;
  for (p += 2; p != end; ++p) e10 = e10 * 10 + (*p - '0');
  out.exponent = (negative ? -e10 : e10) + 1;
}

void DropTrailingZeros(Decimal& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// Keeps the first 15 digits, one up in the last when `up`.
void KeepShown(Decimal& d, bool up) {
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

// The digits 16 and 17 of a form, as a number 0..99 (0 when it is shorter).
int TailAfterShown(const Decimal& d) {
  const int sixteenth = d.count > kShownDigits ? d.digits[kShownDigits] - '0' : 0;
  const int seventeenth = d.count > kShownDigits + 1 ? d.digits[kShownDigits + 1] - '0' : 0;
  return sixteenth * 10 + seventeenth;
}

// Whether the 15 shown digits of a normal double can be read off its
// shortest round-trip form S, and whether they round up.
//
// S lies within half an ulp of the exact value, and half an ulp of a normal
// double is below 0.112 units of the fifteenth digit. The 15 digits round up
// exactly when the part of the exact value after them is at least 0.4995 of
// a unit (then its 18 digits round to 500 or more at the 16th). So when S's
// part after 15 digits, 0.d16d17, is at most 0.38 or at least 0.62, it
// decides; in between only the 18 exact digits do.
bool DecidedByShortest(const Decimal& shortest, bool& up) {
  const int tail = TailAfterShown(shortest);
  up = tail >= 62;
  return tail <= 38 || tail >= 62;
}

Decimal ToDecimal(double magnitude) {
  Decimal d;
  char buffer[32];
  if (magnitude >= std::numeric_limits<double>::min()) {
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific);
    Split(buffer, r.ptr, d);
    bool up = false;
    if (DecidedByShortest(d, up)) {
      KeepShown(d, up);
      return d;
    }
  }
  // The 18 correctly rounded digits, then half up at the sixteenth.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                               std::chars_format::scientific, kExactDigits - 1);
  Split(buffer, r.ptr, d);
  KeepShown(d, d.count > kShownDigits && d.digits[kShownDigits] >= '5');
  return d;
}

// The text is built in place and copied out once: most answers then fit the
// string's own small buffer and need no allocation.
class Text {
 public:
  void Add(char c) { buffer_[size_++] = c; }
  void Add(std::string_view s) {
    std::memcpy(buffer_ + size_, s.data(), s.size());
    size_ += s.size();
  }
  void AddZeros(std::size_t n) {
    std::memset(buffer_ + size_, '0', n);
    size_ += n;
  }
  void AddInteger(int value) {
    const char* end = std::to_chars(buffer_ + size_, buffer_ + sizeof buffer_, value).ptr;
    size_ = static_cast<std::size_t>(end - buffer_);
  }
  std::string str() const { return std::string(buffer_, size_); }

 private:
  // "-0." + three zeros + 15 digits, or "-d" + separator (at most 4 bytes) +
  // 14 digits + "E-324", fit with room to spare.
  char buffer_[48];
  std::size_t size_ = 0;
};

void AddFixed(Text& out, const Decimal& d, std::string_view separator) {
  const std::string_view digits(d.digits, static_cast<std::size_t>(d.count));
  if (d.exponent <= 0) {
    out.Add('0');
    out.Add(separator);
    out.AddZeros(static_cast<std::size_t>(-d.exponent));
    out.Add(digits);
    return;
  }
  const auto whole = static_cast<std::size_t>(d.exponent);
  if (digits.size() <= whole) {
    out.Add(digits);
    out.AddZeros(whole - digits.size());
    return;
  }
  out.Add(digits.substr(0, whole));
  out.Add(separator);
  out.Add(digits.substr(whole));
}

void AddScientific(Text& out, const Decimal& d, std::string_view separator) {
  out.Add(d.digits[0]);
  if (d.count > 1) {
    out.Add(separator);
    out.Add(std::string_view(d.digits + 1, static_cast<std::size_t>(d.count - 1)));
  }
  out.Add('E');
  out.AddInteger(d.exponent - 1);
}

}  // namespace

std::string NumberToText(double value, const DecimalSeparator& separator) {
  if (value == 0) return "0";
  const Decimal d = ToDecimal(std::fabs(value));
  Text out;
  if (std::signbit(value)) out.Add('-');
  if (d.exponent >= -3 && d.exponent <= 15) {
    AddFixed(out, d, separator.text());
  } else {
    AddScientific(out, d, separator.text());
  }
  return out.str();
}

}  // namespace calc
