#include "batch.h"

#include <cstddef>
#include <vector>

#include "calc/failure.h"
#include "calc/text_window.h"
#include "formula_names.h"

namespace cli {
namespace {

constexpr std::size_t kChunk = 1 << 16;

}  // namespace

std::string BatchLine(std::string_view line, const calc::DecimalSeparator& separator) {
  const std::size_t first = line.find('\t');
  const std::size_t second = first == line.npos ? line.npos : line.find('\t', first + 1);
  if (second == line.npos || line.find('\t', second + 1) != line.npos) {
    return "error: expected three fields KIND<TAB>A<TAB>B";
  }
  const auto kind = ParseFormulaNumber(line.substr(0, first));
  if (!kind) return "error: KIND must be 1 to 7";
  calc::TextWindow window(line.substr(first + 1, second - first - 1), line.substr(second + 1));
  try {
    calc::Run(*kind, window, separator);
  } catch (const calc::Failure& failure) {
    return "error: " + calc::BoxText(failure.message());
  }
  return window.answer();
}

bool RunBatch(std::FILE* in, std::FILE* out, const calc::DecimalSeparator& separator) {
  std::vector<char> block(kChunk);
  std::string line;     // a line that runs across blocks
  std::string output;
  output.reserve(kChunk + 256);
  bool written = true;
  auto answer = [&](std::string_view text) {
    output += BatchLine(text, separator);
    output += '\n';
    if (output.size() >= kChunk) {
      written = std::fwrite(output.data(), 1, output.size(), out) == output.size() && written;
      output.clear();
    }
  };
  for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), in)) > 0;) {
    std::string_view rest(block.data(), got);
    for (std::size_t end; (end = rest.find('\n')) != rest.npos; rest.remove_prefix(end + 1)) {
      if (line.empty()) {
        answer(rest.substr(0, end));
      } else {
        line += rest.substr(0, end);
        answer(line);
        line.clear();
      }
    }
    line += rest;
  }
  if (!line.empty()) answer(line);  // a last line without its newline
  const bool read_ok = !std::ferror(in);
  written = std::fwrite(output.data(), 1, output.size(), out) == output.size() && written;
  written = std::fflush(out) == 0 && written;
  return read_ok && written;
}

}  // namespace cli
