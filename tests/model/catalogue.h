#pragma once
// The formula catalogue written out again by hand, from the window's design
// and not from calc/formula_table.h, for the tests to check that table (and
// what is made from it) against.

#include <array>
#include <string_view>

namespace model {

struct CatalogueRow {
  int number;                 // the button's, top to bottom
  std::string_view name;      // formulas-cli's FORMULA
  std::string_view caption;   // the button's caption
  std::string_view sentence;  // painted in front of the answer
  std::string_view identity;  // the identity, its right-hand side computed
};

inline constexpr std::array<CatalogueRow, 7> kCatalogue{{
    {1, "square-of-sum", "Квадрат суммы", "Квадрат суммы двух чисел равен", "(A + B)² = A² + 2AB + B²"},
    {2, "square-of-difference", "Квадрат разности", "Квадрат разности двух чисел равен",
     "(A − B)² = A² − 2AB + B²"},
    {3, "cube-of-sum", "Куб суммы", "Куб суммы двух чисел равен", "(A + B)³ = A³ + 3A²B + 3AB² + B³"},
    {4, "cube-of-difference", "Куб разности", "Куб разности двух чисел равен", "(A − B)³ = A³ − 3A²B + 3AB² − B³"},
    {5, "difference-of-squares", "Разность квадратов", " Разность квадратов равна", "A² − B² = (A − B)(A + B)"},
    {6, "sum-of-cubes", "Сумма кубов", "Сумма кубов равна", "A³ + B³ = (A + B)(A² − AB + B²)"},
    {7, "difference-of-cubes", "Разность кубов", "Разность кубов равна", "A³ − B³ = (A − B)(A² + AB + B²)"},
}};

}  // namespace model
