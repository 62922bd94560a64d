// Conversions and formulas against the C and C++ libraries, on the same
// inputs in one run. Each benchmark handles a whole group of inputs per
// iteration, so ours and theirs compare group by group (bench.sh prints the
// ratios).

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "calc/formulas.h"
#include "calc/number_to_text.h"
#include "calc/text_to_number.h"

namespace {

const calc::DecimalSeparator kPoint;

// A name that matches none of the tests gets the last group, which is how "32767chars" is chosen.
std::vector<std::string> Inputs(const std::string& group) {
  if (group == "typical") return {"3", "0.1", "-2.5e-7", "25", "1.5", "-2", "123456789", "0.01"};
  // Hard cases for rounding: 9007199254740993 is 2^53 + 1, halfway between two doubles; others sit
  // at the largest finite double, the smallest normal one and the smallest subnormal.
  if (group == "17digits") {
    return {"1.2345678901234567", "9007199254740993", "0.30000000000000004", "2.2250738585072014e-308",
            "1.7976931348623157e308", "4.9406564584124654e-324", "3.1415926535897932", "12345678.901234567"};
  }
  // A 1 and 4932 sevens, about 1.8e4932: far past the largest double, so strtod returns infinity
  // after reading every digit.
  if (group == "4933digits") return {"1" + std::string(4932, '7')};
  // 32766 zeros and then a 1: the value is just 1, so the cost is in getting past the zeros.
  return {std::string(32767 - 1, '0') + "1"};  // "32767chars": an input field's limit
}

const char* const kGroups[] = {"typical", "17digits", "4933digits", "32767chars"};

void TextToNumber(benchmark::State& state, std::string group) {
  // Built before the loop, so making the strings is not timed.
  const auto inputs = Inputs(group);
  for (auto _ : state) {
    for (const auto& s : inputs) benchmark::DoNotOptimize(calc::TextToNumber(s, kPoint));
  }
}

void Strtod(benchmark::State& state, std::string group) {
  const auto inputs = Inputs(group);
  for (auto _ : state) {
    // DoNotOptimize counts the result as used; without it the compiler could drop a call whose
    // value goes nowhere.
    for (const auto& s : inputs) benchmark::DoNotOptimize(std::strtod(s.c_str(), nullptr));
  }
}

void Strtold(benchmark::State& state, std::string group) {
  const auto inputs = Inputs(group);
  for (auto _ : state) {
    for (const auto& s : inputs) benchmark::DoNotOptimize(std::strtold(s.c_str(), nullptr));
  }
}

// Answers as the formulas give them: short, long, tiny, huge.
const std::vector<double> kAnswers = {25, 0.09000000000000001, -2.16840434497101e-19, 1.23456789876543e18,
                                      1.0 / 3, -12.25, 4.9406564584124654e-324, 1e15, 0.0001, 19};

void NumberToText(benchmark::State& state) {
  // One iteration converts all ten answers, so the time reported is for ten conversions, not one.
  for (auto _ : state) {
    for (double d : kAnswers) benchmark::DoNotOptimize(calc::NumberToText(d, kPoint));
  }
}

// The same string result as NumberToText, for a like-for-like comparison.
void ToCharsShortest(benchmark::State& state) {
  for (auto _ : state) {
    for (double d : kAnswers) {
      // The longest shortest-form double has 24 characters, as in -2.2250738585072014e-308: sign,
      // 17 digits, point and a five-character exponent. So 32 is enough and r.ec needs no check.
      char buffer[32];
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
      // to_chars writes no terminating null; r.ptr marks the end of the text.
      benchmark::DoNotOptimize(std::string(buffer, r.ptr));
    }
  }
}

// Into the caller's buffer, no string: the conversions alone.
void NumberToChars(benchmark::State& state) {
  char buffer[calc::kNumberTextCapacity];
  for (auto _ : state) {
    for (double d : kAnswers) {
      benchmark::DoNotOptimize(calc::NumberToChars(d, kPoint, buffer));
      // Makes the compiler treat memory as read here, so the characters written to the buffer
      // cannot be discarded as dead stores.
      benchmark::ClobberMemory();
    }
  }
}

void ToCharsShortestBuffer(benchmark::State& state) {
  char buffer[32];
  for (auto _ : state) {
    for (double d : kAnswers) {
      benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, d).ptr);
      benchmark::ClobberMemory();
    }
  }
}

// 17-digit answers: every digit shown, the sixteenth rounded.
const std::vector<double> kLongAnswers = {1.2345678901234567, 0.30000000000000004, 2.2250738585072014e-308,
                                          1.7976931348623157e308, 3.141592653589793, 12345678.901234567,
                                          -9.8765432109876543e-100, 6.02214076e23, 1.0 / 7, -2.7182818284590452};

void NumberToCharsLong(benchmark::State& state) {
  char buffer[calc::kNumberTextCapacity];
  for (auto _ : state) {
    for (double d : kLongAnswers) {
      benchmark::DoNotOptimize(calc::NumberToChars(d, kPoint, buffer));
      benchmark::ClobberMemory();
    }
  }
}

void ToCharsShortestLong(benchmark::State& state) {
  char buffer[32];
  for (auto _ : state) {
    for (double d : kLongAnswers) {
      benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, d).ptr);
      benchmark::ClobberMemory();
    }
  }
}

// Random bits: every exponent of the double range, signs and subnormals
// among them, nearly all with 15 or more significant digits.
const std::vector<double> kRandomBits = [] {
  // The fixed seed gives the same sequence on every run, so results from separate runs cover the
  // same values.
  std::mt19937_64 random(24);
  std::vector<double> values;
  // Counts the values kept, not the draws, so the list ends with exactly 1000 however many are
  // rejected.
  while (values.size() < 1000) {
    const std::uint64_t bits = random();
    double d;
    // Copying the bytes reinterprets the bits as a double without breaking the aliasing rules a
    // pointer cast would.
    std::memcpy(&d, &bits, sizeof d);
    // Drops infinities and NaNs, the patterns whose eleven exponent bits are all ones: about one
    // draw in 2048.
    if (std::isfinite(d)) values.push_back(d);
  }
  return values;
}();

void NumberToCharsRandom(benchmark::State& state) {
  char buffer[calc::kNumberTextCapacity];
  for (auto _ : state) {
    // A whole pass is 1000 conversions, so divide the reported time by 1000 before setting it
    // beside the ten-value groups.
    for (double d : kRandomBits) {
      benchmark::DoNotOptimize(calc::NumberToChars(d, kPoint, buffer));
      benchmark::ClobberMemory();
    }
  }
}

void ToCharsShortestRandom(benchmark::State& state) {
  char buffer[32];
  for (auto _ : state) {
    for (double d : kRandomBits) {
      benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, d).ptr);
      benchmark::ClobberMemory();
    }
  }
}

void NumberToTextRandom(benchmark::State& state) {
  for (auto _ : state) {
    for (double d : kRandomBits) benchmark::DoNotOptimize(calc::NumberToText(d, kPoint));
  }
}

void ToCharsShortestRandomString(benchmark::State& state) {
  for (auto _ : state) {
    for (double d : kRandomBits) {
      char buffer[32];
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
      benchmark::DoNotOptimize(std::string(buffer, r.ptr));
    }
  }
}

void Snprintf15g(benchmark::State& state) {
  for (auto _ : state) {
    for (double d : kAnswers) {
      char buffer[32];
      // n leaves out the terminating null, so it is the string's length. At 15 significant digits
      // the longest text is 22 characters, which fits with room to spare.
      const int n = std::snprintf(buffer, sizeof buffer, "%.15g", d);
      benchmark::DoNotOptimize(std::string(buffer, n));
    }
  }
}

void Evaluate(benchmark::State& state) {
  // The argument comes from the DenseRange in Register(), which starts at 1, so kinds are numbered
  // from 1 here.
  const auto kind = static_cast<calc::FormulaKind>(state.range(0));
  // The operands and the answer pass through variables in calc, not through arguments, so they are
  // set once before timing starts.
  calc::ValueA = 1.3;
  calc::ValueB = -2.7;
  for (auto _ : state) {
    // Has the compiler assume ValueA may have changed, so it cannot work the formula out once and
    // reuse the answer for later iterations.
    benchmark::DoNotOptimize(calc::ValueA);
    calc::Evaluate(kind);
    benchmark::DoNotOptimize(calc::Answer);
  }
}

// Returns a value only so that it can initialise a constant below, which makes it run before main.
int Register() {
  for (const char* group : kGroups) {
    // The group is both the end of the benchmark's name, as in "TextToNumber/typical", and the
    // argument that picks its inputs. Three benchmarks for each of four groups make twelve.
    benchmark::RegisterBenchmark((std::string("TextToNumber/") + group).c_str(), TextToNumber, group);
    benchmark::RegisterBenchmark((std::string("Strtod/") + group).c_str(), Strtod, group);
    benchmark::RegisterBenchmark((std::string("Strtold/") + group).c_str(), Strtold, group);
  }
  benchmark::RegisterBenchmark("NumberToText/answers", NumberToText);
  benchmark::RegisterBenchmark("ToCharsShortest/answers", ToCharsShortest);
  benchmark::RegisterBenchmark("NumberToChars/answers", NumberToChars);
  benchmark::RegisterBenchmark("ToCharsShortestBuffer/answers", ToCharsShortestBuffer);
  benchmark::RegisterBenchmark("NumberToChars/17digits", NumberToCharsLong);
  benchmark::RegisterBenchmark("ToCharsShortestBuffer/17digits", ToCharsShortestLong);
  benchmark::RegisterBenchmark("NumberToChars/random", NumberToCharsRandom);
  benchmark::RegisterBenchmark("ToCharsShortestBuffer/random", ToCharsShortestRandom);
  benchmark::RegisterBenchmark("NumberToText/random", NumberToTextRandom);
  benchmark::RegisterBenchmark("ToCharsShortest/random", ToCharsShortestRandomString);
  benchmark::RegisterBenchmark("Snprintf15g/answers", Snprintf15g);
  // Registers one run for each formula kind, named "Evaluate/1" and so on.
  benchmark::RegisterBenchmark("Evaluate", Evaluate)->DenseRange(1, calc::kFormulaCount);
  return 0;
}

// Initialisation within a file goes from top to bottom, so the value lists above are already
// filled when this runs.
const int kRegistered = Register();

}  // namespace

// Expands to a main that reads the benchmark library's command-line flags and runs what was
// registered.
BENCHMARK_MAIN();
