#pragma once
// Texts typed into A and B for the tests that run many lines: a third
// from a list of edges (valid, invalid, overflowing, at the ends of the
// ranges), the rest random decimals of up to 25 digits with a point
// anywhere and, half the time, an exponent.
//   NumberText(random) -> "1e400", "x", "-81.0273e-112", ...

#include <random>
#include <string>

namespace support {

std::string NumberText(std::mt19937_64& random);

}  // namespace support
