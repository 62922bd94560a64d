/*
 * Turns an extended value into text by passing a digit string and a decimal exponent through three
 * helpers: one asks MPFR for the digits, the next shortens them, the last places the separator,
 * the zeros and the exponent mark. The exponent travels by reference and a carry while shortening
 * raises it, so the layout has to come last. Zero and the infinities are answered before digits
 * are asked for.
 */
#include "steps/shown_number.h"

#include <mpfr.h>

#include <cstddef>
#include <memory>

#include "steps/exact.h"

namespace steps {
namespace {

constexpr int kShownDigits = 15;
constexpr int kExactDigits = 18;

// The 18 digits of |x|, rounded to nearest with ties to even, and X with
// |x| ~= 0.d1...d18 * 10^X.
std::string EighteenDigits(mpfr_srcptr x, long& exponent) {
  mpfr_exp_t e = 0;
  // The string belongs to MPFR's allocator, so mpfr_free_str must release it, even if copying it
  // throws.
  const std::unique_ptr<char, void (*)(char*)> digits(mpfr_get_str(nullptr, &e, 10, kExactDigits, x, MPFR_RNDN),
                                                      mpfr_free_str);
  exponent = static_cast<long>(e);
  std::string text(digits.get());
  // The sign must go, or the digit positions in KeepShown would be off by one.
  if (!text.empty() && text[0] == '-') text.erase(0, 1);
  return text;
}

// Keeps 15 digits, half up at the sixteenth, and drops trailing zeros.
std::string KeepShown(std::string digits, long& exponent) {
  const bool up = digits[kShownDigits] >= '5';
  digits.resize(kShownDigits);
  if (up) {
    int i = kShownDigits - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++digits[static_cast<std::size_t>(i)];
    } else {
      // All fifteen digits were nines: 0.9999999999999995 * 10^2 becomes 0.1 * 10^3.
      digits = "1";
      ++exponent;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// With "." as the separator, "5" and -3 give "0.0005", "12" and 5 give "12000", "169" and 1 give
// "1.69", and "1" and 401 give "1E400".
std::string Laid(const std::string& digits, long exponent, const std::string& separator) {
  const auto count = static_cast<long>(digits.size());
  if (exponent >= -3 && exponent <= 15) {
    if (exponent <= 0) return "0" + separator + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
    if (count <= exponent) return digits + std::string(static_cast<std::size_t>(exponent - count), '0');
    return digits.substr(0, static_cast<std::size_t>(exponent)) + separator +
           digits.substr(static_cast<std::size_t>(exponent));
  }
  std::string text(1, digits[0]);
  if (count > 1) text += separator + digits.substr(1);
  return text + "E" + std::to_string(exponent - 1);
}

}  // namespace

std::string ShownNumber(calc::ExtendedBits value, const calc::DecimalSeparator& separator) {
  const Exact exact = Exact::OfExtended(value);
  const mpfr_srcptr x = exact.get();
  if (mpfr_zero_p(x)) return "0";
  if (mpfr_inf_p(x)) return mpfr_signbit(x) ? "-∞" : "∞";
  long exponent = 0;
  const std::string digits = KeepShown(EighteenDigits(x, exponent), exponent);
  return (mpfr_signbit(x) ? "-" : "") + Laid(digits, exponent, std::string(separator.text()));
}

}  // namespace steps
