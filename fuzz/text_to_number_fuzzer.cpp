// Feeds arbitrary bytes to text to number and the command, with "." and a
// multi-byte separator. Checks what must hold for every input: a rejection
// quotes the text whole, an accepted text is finite or overflows only on
// the rounding to double, and the answer reads back under the same rules.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/command.h"
#include "calc/failure.h"
#include "calc/number_to_text.h"
#include "calc/text_to_number.h"
#include "calc/text_window.h"

namespace {

void Check(const std::string& text, const calc::DecimalSeparator& separator) {
  const calc::ParseResult parsed = calc::TextToNumber(text, separator);
  if (parsed.error == calc::ParseError::kNone && parsed.value.IsInfinite()) std::abort();
  calc::TextWindow window(text, "1");
  try {
    calc::Run(calc::FormulaKind::SquareOfDifference, window, separator);
  } catch (const calc::Failure& failure) {
    const bool invalid = parsed.error != calc::ParseError::kNone;
    if (invalid && failure.message() != calc::InvalidNumberMessage(text)) std::abort();
    if (!invalid && failure.message() != calc::kOverflowMessage) std::abort();
    return;
  }
  if (parsed.error != calc::ParseError::kNone) std::abort();
  // Every answer text is itself a valid number text.
  if (calc::TextToNumber(window.answer(), separator).error != calc::ParseError::kNone) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const calc::DecimalSeparator point;
  static const calc::DecimalSeparator arabic = *calc::DecimalSeparator::FromCharacter("\u066B");
  Check(text, point);
  Check(text, arabic);
  return 0;
}
