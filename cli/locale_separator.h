#pragma once
// The decimal separator of the user's locale (LC_NUMERIC, through the C
// library), converted to UTF-8; "." when the locale does not give exactly
// one character.

#include "calc/decimal_separator.h"

namespace cli {

calc::DecimalSeparator LocaleSeparator();

}  // namespace cli
