#include "steps/rounded_digits.h"

#include <gmp.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

namespace steps {
namespace {

// Bits of a scale and of a scaled value (at most 41 digits, 137 bits).
constexpr mpfr_prec_t kWorkingBits = 256;
// A scale is moved to its neighbours by at most this many factors of ten
// at a time, and rounded afresh after this many moves: each move rounds
// once, so that a scaled value is off by less than (kMaxMoves + 2) *
// 2^-256 of itself, below 2^-110 in all.
constexpr long kMaxStep = 8;
constexpr int kMaxMoves = 256;
constexpr std::array<unsigned long, kMaxStep + 1> kSmallPowers{1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
                                                              100000000};
// Fractions within 2^-100 of one half (a tie, or digits after the cut
// running 4999... or 5000... for thirty digits) are left to MPFR, which
// decides them exactly.
constexpr mpfr_exp_t kUndecidedExponent = -100;
// Digits asked for at most, to use the faster way.
constexpr int kMaxCount = 40;

// 10^power, rounded to kWorkingBits; power may be negative.
class Scale {
 public:
  Scale() {
    mpfr_init2(value_, kWorkingBits);
    mpfr_set_ui(value_, 1, MPFR_RNDN);
  }
  Scale(const Scale&) = delete;
  Scale& operator=(const Scale&) = delete;
  ~Scale() { mpfr_clear(value_); }

  long power() const { return power_; }

  mpfr_srcptr MovedTo(long power) {
    const long step = power - power_;
    if (step == 0) return value_;
    if (step > 0 && step <= kMaxStep && moves_ < kMaxMoves) {
      mpfr_mul_ui(value_, value_, kSmallPowers[static_cast<std::size_t>(step)], MPFR_RNDN);
      ++moves_;
    } else if (step < 0 && -step <= kMaxStep && moves_ < kMaxMoves) {
      mpfr_div_ui(value_, value_, kSmallPowers[static_cast<std::size_t>(-step)], MPFR_RNDN);
      ++moves_;
    } else {
      mpfr_set_ui(value_, 10, MPFR_RNDN);
      mpfr_pow_si(value_, value_, power, MPFR_RNDN);  // correctly rounded
      moves_ = 0;
    }
    power_ = power;
    return value_;
  }

 private:
  long power_ = 0;
  int moves_ = 0;
  mpfr_t value_;
};

// The scales last used: the steps ask for two sizes of digits at a time
// (an operand's and an exact result's), each moving by a factor of ten or
// so from one value to the next.
class Scales {
 public:
  mpfr_srcptr Of(long power) {
    std::size_t nearest = 0;
    long best = std::labs(scales_[0].power() - power);
    for (std::size_t i = 1; i < scales_.size(); ++i) {
      if (const long d = std::labs(scales_[i].power() - power); d < best) {
        best = d;
        nearest = i;
      }
    }
    if (best > kMaxStep) {
      nearest = next_;
      next_ = (next_ + 1) % scales_.size();
    }
    return scales_[nearest].MovedTo(power);
  }

 private:
  std::array<Scale, 4> scales_;
  std::size_t next_ = 0;
};

// The working values, made once per thread.
struct Scratch {
  Scratch() {
    mpfr_init2(scaled, kWorkingBits);
    mpz_inits(bits, whole, fraction, nullptr);
    for (std::size_t i = 0; i < powers.size(); ++i) mpz_init_set_ui(powers[i], 1);
    for (std::size_t i = 1; i < powers.size(); ++i) mpz_mul_ui(powers[i], powers[i - 1], 10);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    mpfr_clear(scaled);
    mpz_clears(bits, whole, fraction, nullptr);
    for (mpz_t& power : powers) mpz_clear(power);
  }
  Scales scales;
  mpfr_t scaled;
  mpz_t bits, whole, fraction;
  std::array<mpz_t, kMaxCount + 1> powers;  // 10^0 to 10^kMaxCount, exactly
};

// One per thread, on the heap: the window loads this code in a module,
// which gets little room for thread-local data.
Scratch& ThreadScratch() {
  thread_local std::unique_ptr<Scratch> scratch;
  if (!scratch) scratch = std::make_unique<Scratch>();
  return *scratch;
}

enum class Scaled { kDone, kTooSmall, kTooLarge, kUndecided };

// |x| * 10^(count - exponent) rounded to an integer in scratch.whole, when
// it lies in [10^(count-1), 10^count) before rounding and its rounding is
// certain. It may round up to 10^count.
Scaled ScaleAndRound(mpfr_srcptr x, int count, long exponent, Scratch& scratch) {
  mpfr_mul(scratch.scaled, x, scratch.scales.Of(count - exponent), MPFR_RNDN);
  // scaled = bits * 2^-shift: its whole part and its fraction's bits.
  const long shift = -static_cast<long>(mpfr_get_z_2exp(scratch.bits, scratch.scaled));
  if (shift <= 0) return Scaled::kTooLarge;  // at least 2^256
  mpz_abs(scratch.bits, scratch.bits);
  mpz_fdiv_q_2exp(scratch.whole, scratch.bits, static_cast<mp_bitcnt_t>(shift));
  if (mpz_cmp(scratch.whole, scratch.powers[static_cast<std::size_t>(count - 1)]) < 0) return Scaled::kTooSmall;
  if (mpz_cmp(scratch.whole, scratch.powers[static_cast<std::size_t>(count)]) >= 0) return Scaled::kTooLarge;
  // The fraction less one half, in units of 2^-shift, exactly: its sign
  // says which way to round.
  mpz_fdiv_r_2exp(scratch.fraction, scratch.bits, static_cast<mp_bitcnt_t>(shift));
  mpz_mul_2exp(scratch.fraction, scratch.fraction, 1);
  mpz_set_ui(scratch.bits, 0);  // bits is free now: 2^shift, for one
  mpz_setbit(scratch.bits, static_cast<mp_bitcnt_t>(shift));
  mpz_sub(scratch.fraction, scratch.fraction, scratch.bits);  // 2 * fraction - 1
  // |2 * fraction - 1| < 2^(kUndecidedExponent + 1): too close to call.
  if (mpz_sgn(scratch.fraction) == 0 ||
      static_cast<long>(mpz_sizeinbase(scratch.fraction, 2)) <= shift + kUndecidedExponent + 1) {
    return Scaled::kUndecided;
  }
  if (mpz_sgn(scratch.fraction) > 0) mpz_add_ui(scratch.whole, scratch.whole, 1);
  return Scaled::kDone;
}

// As many decimal digits as an unsigned long always holds (19 with 64 bits,
// 9 with WebAssembly's 32), and ten to that power.
constexpr std::size_t kPartDigits = std::numeric_limits<unsigned long>::digits10;
constexpr unsigned long TenTo(std::size_t n) { return n == 0 ? 1UL : 10UL * TenTo(n - 1); }

// The COUNT decimal digits of WHOLE (10^(COUNT-1) <= WHOLE < 10^COUNT),
// kPartDigits at a time from the right; WHOLE is used up.
std::string DigitsOf(mpz_ptr whole, int count) {
  std::string digits(static_cast<std::size_t>(count), '0');
  for (std::size_t end = digits.size(); end > 0;) {
    const unsigned long part = mpz_fdiv_q_ui(whole, whole, TenTo(kPartDigits));
    char text[20];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, part);
    const auto length = static_cast<std::size_t>(written.ptr - text);
    const std::size_t width = end < kPartDigits ? end : kPartDigits;
    digits.replace(end - length, length, text, length);  // the zeros before it stay
    end -= width;
  }
  return digits;
}

std::string ByMpfr(mpfr_srcptr x, int count, long& exponent) {
  mpfr_exp_t e = 0;
  const std::unique_ptr<char, void (*)(char*)> digits(
      mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(count), x, MPFR_RNDN), mpfr_free_str);
  exponent = static_cast<long>(e);
  const char* text = digits.get();
  return text[0] == '-' ? text + 1 : text;
}

}  // namespace

std::string RoundedDigits(mpfr_srcptr x, int count, long& exponent) {
  if (count < 1 || count > kMaxCount) return ByMpfr(x, count, exponent);
  Scratch& scratch = ThreadScratch();
  // 2^(b-1) <= |x| < 2^b, so 10^(e-1) <= |x| < 10^e for e one of the two
  // next to (b - 1) log10 2; the scaled value tells which.
  const double binary = static_cast<double>(mpfr_get_exp(x) - 1);
  long guess = static_cast<long>(std::floor(binary * 0.30102999566398120)) + 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    switch (ScaleAndRound(x, count, guess, scratch)) {
      case Scaled::kDone: {
        // A carry to 10^count is 10^(count-1) one exponent up.
        exponent = guess;
        if (mpz_cmp(scratch.whole, scratch.powers[static_cast<std::size_t>(count)]) == 0) {
          mpz_set(scratch.whole, scratch.powers[static_cast<std::size_t>(count - 1)]);
          ++exponent;
        }
        return DigitsOf(scratch.whole, count);
      }
      case Scaled::kTooSmall:
        --guess;
        break;
      case Scaled::kTooLarge:
        ++guess;
        break;
      case Scaled::kUndecided:
        return ByMpfr(x, count, exponent);
    }
  }
  return ByMpfr(x, count, exponent);
}

}  // namespace steps
