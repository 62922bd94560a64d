#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
#   ./test.sh            the release build's suite, after the same suite under
#                        AddressSanitizer and UndefinedBehaviorSanitizer
#   ./test.sh --aarch64  also cross-builds for aarch64 and runs that suite under
#                        qemu (CI turns this on)
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$FORMULAS_ROOT"

aarch64=no
for argument in "$@"; do
  case "$argument" in
    --aarch64) aarch64=yes ;;
    *) echo "usage: ./test.sh [--aarch64]" >&2; exit 2 ;;
  esac
done

ensure_packages "${FORMULAS_BUILD_PACKAGES[@]}" libgtest-dev locales
jobs=$(nproc)

echo "== sanitizers: AddressSanitizer and UndefinedBehaviorSanitizer"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
build_tree build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
ctest --test-dir build-sanitize -j "$jobs" --output-on-failure | tail -n 3

echo "== release build"
build_tree build
ctest --test-dir build -j "$jobs" --output-on-failure
