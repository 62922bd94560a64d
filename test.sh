#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
#   ./test.sh            the release build's suite, after the same suite under
#                        AddressSanitizer and UndefinedBehaviorSanitizer and
#                        built by clang 14 (warnings are errors in every tree)
#   ./test.sh --aarch64  also cross-builds for aarch64 and runs that suite under
#                        qemu (CI turns this on)
#   ./test.sh --fresh-machine
#                        afterwards runs ./test.sh and ./run.sh in minimal
#                        Debian 12 chroots, as root with no locale and as a
#                        user with sudo (CI turns this on; needs root)
#   ./test.sh --no-web   leaves out the browser edition (built with
#                        emscripten, tested in chromium and firefox-esr)
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$FORMULAS_ROOT"

aarch64=no
fresh_machine=no
web=yes
for argument in "$@"; do
  case "$argument" in
    --no-web) web=no ;;
    --aarch64) aarch64=yes ;;
    --fresh-machine) fresh_machine=yes ;;
    *) echo "usage: ./test.sh [--aarch64] [--fresh-machine] [--no-web]" >&2; exit 2 ;;
  esac
done

ensure_packages "${FORMULAS_BUILD_PACKAGES[@]}" "${FORMULAS_GUI_PACKAGES[@]}" "${FORMULAS_TEST_PACKAGES[@]}"
jobs=$(nproc)

# quiet_suite DIR: runs DIR's tests, shows the summary, or everything on failure.
quiet_suite() {
  if ctest --test-dir "$1" -j "$jobs" --output-on-failure >"$1/ctest.log" 2>&1; then
    tail -n 3 "$1/ctest.log"
  else
    cat "$1/ctest.log"
    return 1
  fi
}

echo "== sanitizers: AddressSanitizer and UndefinedBehaviorSanitizer"
# The release suite runs the model test on a million texts; here a tenth,
# as the instrumented model is four times slower. The sanitizers cannot
# link a static program: formulas-cli is here one dynamic program, --steps
# included.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
build_tree build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DFORMULAS_MODEL_TEXTS=100000 \
  -DFORMULAS_BATCH_LINES=100000 -DFORMULAS_DIFFERENTIAL_DOUBLES=200000 \
  -DFORMULAS_HARDENING=OFF -DFORMULAS_STATIC_CLI=OFF
LSAN_OPTIONS="suppressions=$FORMULAS_ROOT/tests/lsan.supp:print_suppressions=0" quiet_suite build-sanitize

echo "== clang 14: the whole tree, tests included"
# A second compiler finds what GCC lets pass, and its code generation gets
# the suite too (the sanitizer's smaller slices: the release build has the
# long ones).
build_tree build-clang -DCMAKE_CXX_COMPILER=clang++-14 -DFORMULAS_MODEL_TEXTS=100000 \
  -DFORMULAS_BATCH_LINES=100000 -DFORMULAS_DIFFERENTIAL_DOUBLES=200000
quiet_suite build-clang

echo "== release build"
build_tree build

if [ "$aarch64" = yes ]; then
  echo "== aarch64: cross-built, run under qemu-aarch64"
  dpkg --print-foreign-architectures | grep -qx arm64 || as_root dpkg --add-architecture arm64
  ensure_packages g++-aarch64-linux-gnu qemu-user libmpfr-dev:arm64 libgmp-dev:arm64 libgtest-dev:arm64
  build_tree build-aarch64 -DCMAKE_TOOLCHAIN_FILE="$FORMULAS_ROOT/cmake/aarch64-linux-gnu.cmake" \
    -DFORMULAS_HOST_BUILD="$FORMULAS_ROOT/build" -DFORMULAS_BUILD_GUI=OFF -DFORMULAS_BATCH_LINES=50000 \
    -DFORMULAS_DIFFERENTIAL_DOUBLES=200000
  quiet_suite build-aarch64
fi

echo "== release suite"
ctest --test-dir build -j "$jobs" --output-on-failure

if [ "$web" = yes ]; then
  echo "== browser edition: the core in WebAssembly, the page in chromium and firefox-esr"
  ensure_packages "${FORMULAS_WEB_TEST_PACKAGES[@]}"
  build_web -DFORMULAS_HOST_BUILD="$FORMULAS_ROOT/build"
  web_test_modules
  ctest --test-dir build/web-wasm -j "$jobs" --output-on-failure
fi

if [ "$fresh_machine" = yes ]; then
  echo "== fresh machine: minimal Debian 12 chroots"
  ensure_packages debootstrap
  scripts/fresh_machine.sh
fi
