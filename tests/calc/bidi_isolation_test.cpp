#include "calc/bidi_isolation.h"

#include <cstddef>

#include <gtest/gtest.h>

namespace calc {
namespace {

// The controls by name, so that the expected texts read as the bidi
// algorithm pairs them.
const std::string FSI = "\u2068", LRI = "\u2066", RLI = "\u2067", PDI = "\u2069";
const std::string LRE = "\u202A", RLE = "\u202B", PDF = "\u202C", LRO = "\u202D", RLO = "\u202E";

TEST(IsolateBidi, KeepsTheTextAndBalancesWhatItLeavesOpen) {
  const struct {
    std::string text;
    std::string isolated;
  } cases[] = {
      {"", FSI + PDI},
      {"1,5", FSI + "1,5" + PDI},
      {"Ответ ٫ 3", FSI + "Ответ ٫ 3" + PDI},
      // Balanced already: nothing added inside.
      {LRI + "a" + PDI + RLE + "b" + PDF, FSI + LRI + "a" + PDI + RLE + "b" + PDF + PDI},
      // Left open: closed at the end, the last opened first.
      {"a" + RLO + "b", FSI + "a" + RLO + "b" + PDF + PDI},
      {RLI + "x", FSI + RLI + "x" + PDI + PDI},
      {LRE + RLI + RLO + "x", FSI + LRE + RLI + RLO + "x" + PDF + PDI + PDF + PDI},
      // A pop with nothing of its own open: an isolate is opened for it.
      {"12" + PDI + RLO + "abc", FSI + FSI + "12" + PDI + RLO + "abc" + PDF + PDI},
      {PDI + PDI + "x", FSI + FSI + FSI + PDI + PDI + "x" + PDI},
      {FSI + PDI + PDI, FSI + FSI + FSI + PDI + PDI + PDI},
      // The pop ends the embeddings inside its isolate with it.
      {LRI + RLO + "a" + PDI + "b", FSI + LRI + RLO + "a" + PDI + "b" + PDI},
      {RLO + "a" + PDI + "b", FSI + FSI + RLO + "a" + PDI + "b" + PDI},
      // A formatting pop never ends an isolate, nor one outside it.
      {RLI + PDF + "x", FSI + RLI + PDF + "x" + PDI + PDI},
      {PDF + PDF + "x", FSI + PDF + PDF + "x" + PDI},
      {RLO + RLI + PDF + "x", FSI + RLO + RLI + PDF + "x" + PDI + PDF + PDI},
      // Each paragraph on its own: a line break ends every scope.
      {RLO + "a\nb" + PDI, FSI + RLO + "a" + PDF + PDI + "\n" + FSI + FSI + "b" + PDI + PDI},
      {"a\u2029" + RLI, FSI + "a" + PDI + "\u2029" + FSI + RLI + PDI + PDI},
      {"\r\n", FSI + PDI + "\r" + FSI + PDI + "\n" + FSI + PDI},
      {"a\u0085b", FSI + "a" + PDI + "\u0085" + FSI + "b" + PDI},
      // Bytes that are not UTF-8, and a truncated control, are data.
      {"\xE2\x81", FSI + "\xE2\x81" + PDI},
      {std::string("a\0b", 3) + "\xFF", FSI + std::string("a\0b", 3) + "\xFF" + PDI},
  };
  for (const auto& c : cases) EXPECT_EQ(IsolateBidi(c.text), c.isolated) << c.text;
}

// However deep the text nests, every isolate it opens is closed: as many
// isolate pops in the result as isolate openers.
TEST(IsolateBidi, ClosesEveryIsolateOfADeepText) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += (i % 3 == 0 ? RLO : RLI) + "x";
  for (int i = 0; i < 500; ++i) text += PDI;
  const std::string isolated = IsolateBidi(text);
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = isolated.find(what); at != std::string::npos; at = isolated.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(FSI) + count(RLI) + count(LRI), count(PDI));
  EXPECT_EQ(isolated.substr(isolated.size() - PDI.size()), PDI);
}

}  // namespace
}  // namespace calc
