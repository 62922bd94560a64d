#include "echoed_text.h"

#include <cstddef>

#include "bidi_isolation.h"
#include "utf8.h"

namespace calc {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendByteEscape(unsigned char byte, std::string& out) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

void AppendCodeEscape(char32_t code, std::string& out) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
}

bool IsBidiControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool HoldsBidiControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const std::size_t length = Utf8SequenceLength(text.substr(i), code);
    if (length > 1 && IsBidiControl(code)) return true;
    i += length == 0 ? 1 : length;
  }
  return false;
}

// One ASCII character: itself, or its escape.
void AppendAscii(char c, std::string& out) {
  switch (c) {
    case '\x1b': out += "\\e"; return;
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\\': out += "\\\\"; return;
    default: break;
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) {
    AppendByteEscape(byte, out);
  } else {
    out += c;
  }
}

// `text` with every control character, and every byte that is not UTF-8, escaped.
void AppendEscaped(std::string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const std::size_t length = Utf8SequenceLength(text.substr(i), code);
    if (length == 0) {
      AppendByteEscape(static_cast<unsigned char>(text[i]), out);
      ++i;
      continue;
    }
    if (length == 1) {
      AppendAscii(text[i], out);
    } else if ((code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029) {
      AppendCodeEscape(code, out);
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
}

// Whether every byte is printable ASCII other than the backslash: a text
// that AppendEscaped leaves as it is, and that holds no bidirectional
// control (those are not ASCII).
bool PlainAscii(std::string_view text) {
  for (const char c : text) {
    if (c < ' ' || c > '~' || c == '\\') return false;
  }
  return true;
}

}  // namespace

void AppendEchoedText(std::string_view text, std::string& out) {
  // Most texts echoed are a number mistyped: printable ASCII, copied whole.
  if (PlainAscii(text)) {
    out += text;
    return;
  }
  if (HoldsBidiControl(text)) {
    std::string escaped;
    AppendEscaped(text, escaped);
    out += IsolateBidi(escaped);
    return;
  }
  AppendEscaped(text, out);
}

std::string EchoedText(std::string_view text) {
  std::string out;
  AppendEchoedText(text, out);
  return out;
}

std::string EchoedMessage(std::string_view message) {
  const std::size_t open = message.find('\'');
  const std::size_t close = message.rfind('\'');
  if (open == message.npos || close == open) return std::string(message);
  std::string out(message.substr(0, open + 1));
  AppendEchoedText(message.substr(open + 1, close - open - 1), out);
  out += message.substr(close);
  return out;
}

}  // namespace calc
