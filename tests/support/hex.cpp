/*
 * Both overloads format with snprintf into a 48-byte stack buffer; the extended form takes 21
 * characters, exponent field before significand.
 */
#include "support/hex.h"

#include <cinttypes>
#include <cstdio>

namespace support {

std::string Hex(calc::ExtendedBits bits) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04" PRIx16 ":%016" PRIx64, bits.sign_exponent, bits.significand);
  return buffer;
}

std::string Hex(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%a", value);
  return buffer;
}

}  // namespace support
