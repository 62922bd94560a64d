/*
 * Draws each text from the caller's generator, so a fixed seed gives the same sequence of texts on
 * a repeated run.
 */
#include "support/number_texts.h"

#include <iterator>

namespace support {

std::string NumberText(std::mt19937_64& random) {
  static const char* const kEdges[] = {
      "0", "1", "2", "3", "7", "9", "13", "25", "1.3", "0.1", "1.5", "-2.5", "+7", " 12 ", "-0", "1e10", "2.5e-7",
      "1e126", "1E-400", "1e400", "1e4999", "1e5000", "1.79769313486232E308", "1.7976931348623157e308", "4.9e-324",
      "1e-5119", "1e-5120", "12345678901234567890123", "0.000000000000000000000000001", "99999999999999999999e-20",
      "3.14159265358979323846264338327950288", ".", ".E5", "E5", "-", "--1", "5e", "5E+", "1,5", "1 000", "x", "",
      "\v1", "\x01", "\xff"};
  if (random() % 3 == 0) return kEdges[random() % std::size(kEdges)];
  std::string text = random() % 3 == 0 ? "-" : "";
  const int digits = 1 + static_cast<int>(random() % 25);
  // The point may equal digits: the loop then ends before reaching it and the text is a whole
  // number. At 0 the text begins with the point.
  const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + random() % 10);
  }
  if (random() % 2) {
    text += 'e';
    // From -350 to 349, past both ends of a double's range.
    text += std::to_string(static_cast<int>(random() % 700) - 350);
  }
  return text;
}

}  // namespace support
