// The one UTF-8 decoder and encoder: a table of sequences at the edges of
// the encoding, written out by hand, and every scalar value through both.

#include "calc/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace calc {
namespace {

struct DecodeRow {
  std::string bytes;
  std::size_t length;  // 0: not a well-formed sequence
  char32_t code;
};

TEST(Utf8, DecodesTheEdgesOfTheEncoding) {
  const DecodeRow rows[] = {
      {"A", 1, 0x41},
      {std::string(1, '\0'), 1, 0},
      {"\x7F", 1, 0x7F},
      {"\xC2\x80", 2, 0x80},
      {"\xD9\xAB", 2, 0x66B},
      {"\xDF\xBF", 2, 0x7FF},
      {"\xE0\xA0\x80", 3, 0x800},
      {"\xED\x9F\xBF", 3, 0xD7FF},
      {"\xEE\x80\x80", 3, 0xE000},
      {"\xEF\xBF\xBF", 3, 0xFFFF},
      {"\xF0\x90\x80\x80", 4, 0x10000},
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"\xD9\xAB" "5", 2, 0x66B},  // only the first character
      {"", 0, 0},
      {"\x80", 0, 0},                  // a continuation byte alone
      {"\xC0\x80", 0, 0},              // overlong NUL
      {"\xC1\xBF", 0, 0},              // overlong
      {"\xE0\x9F\xBF", 0, 0},          // overlong
      {"\xF0\x8F\xBF\xBF", 0, 0},      // overlong
      {"\xED\xA0\x80", 0, 0},          // a surrogate
      {"\xED\xBF\xBF", 0, 0},          // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},      // past U+10FFFF
      {"\xF5\x80\x80\x80", 0, 0},      // no such lead byte
      {"\xFF", 0, 0},
      {"\xD9", 0, 0},                  // cut short
      {"\xE2\x80", 0, 0},              // cut short
      {"\xE2\x28\xA1", 0, 0},          // a second byte that does not continue
  };
  for (const DecodeRow& row : rows) {
    char32_t code = 0xFFFFFFFF;
    EXPECT_EQ(Utf8SequenceLength(row.bytes, code), row.length) << testing::PrintToString(row.bytes);
    if (row.length != 0) {
      EXPECT_EQ(code, row.code) << testing::PrintToString(row.bytes);
    }
  }
}

TEST(Utf8, EveryScalarValueEncodesAndDecodesBack) {
  int wrong = 0;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    std::string bytes;
    AppendUtf8(code, bytes);
    const std::size_t expected = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    char32_t decoded = 0;
    if (bytes.size() != expected || Utf8SequenceLength(bytes, decoded) != expected || decoded != code) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace calc
