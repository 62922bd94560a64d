#pragma once
// Why a text is not a number, as text to number tells its caller and the
// calculation's observer.

namespace calc {

enum class ParseError {
  kNone,
  kNoMantissa,           // neither a digit nor S where the mantissa belongs
  kUnexpectedCharacter,  // anything the grammar does not allow, or left over
  kOutOfRange,           // the value left the extended range
};

}  // namespace calc
