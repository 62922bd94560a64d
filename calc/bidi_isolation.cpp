#include "calc/bidi_isolation.h"

#include <cstddef>
#include <vector>

namespace calc {

namespace {

constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopIsolate = "\u2069";
constexpr std::string_view kPopFormatting = "\u202C";

enum class Control { None, Embedding, PopFormatting, Isolate, PopIsolate, ParagraphEnd };

struct Character {
  Control control;
  std::size_t length;  // its bytes
};

// The character at the start of `text` as far as bidi scopes go. Every
// control is three bytes of UTF-8, which no other character's bytes contain.
Character Classify(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text[0] == '\n' || text[0] == '\r' || (byte(0) >= 0x1C && byte(0) <= 0x1E)) return {Control::ParagraphEnd, 1};
  if (text.size() >= 2 && byte(0) == 0xC2 && byte(1) == 0x85) return {Control::ParagraphEnd, 2};
  if (text.size() < 3 || byte(0) != 0xE2) return {Control::None, 1};
  const auto code = static_cast<unsigned>(byte(1) << 8 | byte(2));
  switch (code) {
    case 0x80AA:  // U+202A LEFT-TO-RIGHT EMBEDDING
    case 0x80AB:  // U+202B RIGHT-TO-LEFT EMBEDDING
    case 0x80AD:  // U+202D LEFT-TO-RIGHT OVERRIDE
    case 0x80AE:  // U+202E RIGHT-TO-LEFT OVERRIDE
      return {Control::Embedding, 3};
    case 0x80AC:  // U+202C POP DIRECTIONAL FORMATTING
      return {Control::PopFormatting, 3};
    case 0x81A6:  // U+2066 LEFT-TO-RIGHT ISOLATE
    case 0x81A7:  // U+2067 RIGHT-TO-LEFT ISOLATE
    case 0x81A8:  // U+2068 FIRST STRONG ISOLATE
      return {Control::Isolate, 3};
    case 0x81A9:  // U+2069 POP DIRECTIONAL ISOLATE
      return {Control::PopIsolate, 3};
    case 0x80A9:  // U+2029 PARAGRAPH SEPARATOR
      return {Control::ParagraphEnd, 3};
    default:
      return {Control::None, 1};
  }
}

// One paragraph, isolated: how the bidi algorithm pairs its controls,
// followed on a stack of what is open.
void IsolateParagraph(std::string_view paragraph, std::string& out) {
  std::vector<Control> open;
  std::size_t unmatched_pops = 0;
  for (std::size_t i = 0; i < paragraph.size();) {
    const Character c = Classify(paragraph.substr(i));
    i += c.length;
    if (c.control == Control::Embedding || c.control == Control::Isolate) {
      open.push_back(c.control);
    } else if (c.control == Control::PopFormatting) {
      // Ends the last embedding, never one outside the current isolate.
      if (!open.empty() && open.back() == Control::Embedding) open.pop_back();
    } else if (c.control == Control::PopIsolate) {
      // Ends the last isolate and every embedding opened inside it; with
      // none open, the one opened for it at the start.
      while (!open.empty() && open.back() == Control::Embedding) open.pop_back();
      if (open.empty()) {
        ++unmatched_pops;
      } else {
        open.pop_back();
      }
    }
  }
  out += kFirstStrongIsolate;
  for (std::size_t n = 0; n < unmatched_pops; ++n) out += kFirstStrongIsolate;
  out += paragraph;
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    out += *it == Control::Embedding ? kPopFormatting : kPopIsolate;
  }
  out += kPopIsolate;
}

}  // namespace

std::string IsolateBidi(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2 * kFirstStrongIsolate.size());
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Character c = Classify(text.substr(i));
    if (c.control == Control::ParagraphEnd) {
      IsolateParagraph(text.substr(start, i - start), out);
      out += text.substr(i, c.length);
      start = i + c.length;
    }
    i += c.length;
  }
  IsolateParagraph(text.substr(start), out);
  return out;
}

}  // namespace calc
