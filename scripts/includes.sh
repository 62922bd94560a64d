#!/usr/bin/env bash
# Runs include-what-you-use (Debian's iwyu, on clang 14) over the code that
# has no Qt in it and prints what it would add to or remove from each file.
# Advice, to be read: it does not know what a macro or an included table
# needs, and it names libstdc++'s private headers.
#   scripts/includes.sh [DIR...]   (default: calc cli steps regional tools tests)
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$FORMULAS_ROOT"
ensure_packages "${FORMULAS_BUILD_PACKAGES[@]}" libgtest-dev clang-14 iwyu
dirs=("$@")
[ ${#dirs[@]} -gt 0 ] || dirs=(calc cli steps regional tools tests/calc tests/model tests/support tests/cli tests/steps tests/cross)
build_tree build-iwyu -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DFORMULAS_BUILD_GUI=OFF
iwyu_tool -p build-iwyu -j "$(nproc)" "${dirs[@]}" -- \
  -Xiwyu --mapping_file=/usr/share/include-what-you-use/gcc.stl.headers.imp -Xiwyu --cxx17ns -Xiwyu --no_fwd_decls |
  grep -E '^(/|[-#])|should (add|remove)' || true
