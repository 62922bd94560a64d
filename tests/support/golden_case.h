// A reviewed golden text and the calculation it shows, for the steps' and
// the learner's view's parameterised tests.

#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "calc/formula_table.h"

namespace test_support {

struct GoldenCase {
  const char* file;
  calc::FormulaKind kind;
  const char* a;
  const char* b;
  const char* separator;
};

// The whole of `directory` + `file`; empty when it cannot be read, which the
// comparison then shows.
inline std::string GoldenText(const std::string& directory, const std::string& file) {
  std::ifstream in(directory + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "cube-of-sum-1.5-2.5.txt" -> "cube_of_sum_1_5_2_5": a test name gtest takes.
inline std::string GoldenTestName(const ::testing::TestParamInfo<GoldenCase>& info) {
  std::string name = info.param.file;
  name.resize(name.size() - 4);  // ".txt"
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace test_support
