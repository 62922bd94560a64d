#pragma once
// A text that must not reorder what stands around it when shown, such as a
// user's text quoted in a message: it is put in a directional isolate that
// no bidi control inside it can end early or leave unbalanced.

#include <string>
#include <string_view>

namespace calc {

// `text` (UTF-8) between U+2068 FIRST STRONG ISOLATE and U+2069 POP
// DIRECTIONAL ISOLATE, every character of it kept in its order. A U+2069 in
// it that no isolate of its own is open for would end the isolate; an
// isolate opened for it at the start takes it instead. The embeddings,
// overrides (U+202A-U+202E) and isolates (U+2066-U+2068) it leaves open are
// closed at its end, before the final U+2069. Each paragraph (a line break
// or U+2029 ends one, and every embedding with it) is isolated on its own.
//   IsolateBidi("1,5") -> "\u2068" "1,5" "\u2069"
//   IsolateBidi("a\u202Eb") -> "\u2068" "a\u202Eb" "\u202C" "\u2069"
//   IsolateBidi("12\u2069\u202Eabc")
//     -> "\u2068" "\u2068" "12\u2069\u202Eabc" "\u202C" "\u2069"
//   IsolateBidi("\u2067x") -> "\u2068" "\u2067x" "\u2069" "\u2069"
std::string IsolateBidi(std::string_view text);

}  // namespace calc
