# Shared by run.sh, test.sh and bench.sh: installs missing Debian packages and
# configures and builds a tree. Sourced, not run.

FORMULAS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Packages every build needs (unicode-data: the Unicode classes the decimal
# separator may not be in), and those the desktop program needs.
FORMULAS_BUILD_PACKAGES=(cmake ninja-build g++ libmpfr-dev libgmp-dev dpkg-dev unicode-data)
FORMULAS_GUI_PACKAGES=(qt6-base-dev qt6-qpa-plugins libgl-dev libfontconfig-dev libxcb1-dev pkgconf fonts-wine fonts-comic-neue fonts-dejavu-core
  fonts-dejavu-extra qt6-translations-l10n)
# What the tests call: GoogleTest and GMP's C++ interface (the exact model),
# ICU (the separator's rule checked against its character classes),
# localedef, an X server and its tools, the validators and the packaging
# tools (CPack's Debian generator runs file(1)), man, and a screen reader's
# desktop: a session bus, a window manager, AT-SPI with its Python
# bindings, Orca, and script(1) for Orca's terminal; bash-completion and tmux
# for the completion typed with Tab in a real bash. clang 14, the second
# compiler the whole tree is built and tested with; llvm-symbolizer (llvm),
# without which the sanitizers print a leak's frames unnamed and the
# suppressions in tests/lsan.supp, which name functions, match nothing.
FORMULAS_TEST_PACKAGES=(libgtest-dev libicu-dev locales bash-completion tmux xvfb xdotool xclip x11-utils desktop-file-utils appstream
  dpkg-dev file man-db lintian dbus-daemon openbox at-spi2-core gir1.2-atspi-2.0 python3-gi orca bsdutils
  clang-14 llvm)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ensure_packages NAME...: installs those not yet installed, in one apt-get run.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build_tree DIR [CMAKE ARGS...]: configures and builds DIR; prints the
# build's output only when it fails or warns. Configuring again is quick and
# picks up packages installed since.
build_tree() {
  local dir=$1 first=no
  shift
  mkdir -p "$dir"
  [ -f "$dir/CMakeCache.txt" ] || first=yes
  if ! cmake -S "$FORMULAS_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORMULAS_WERROR=ON "$@" \
      >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log"
    return 1
  fi
  [ "$first" = no ] || grep 'formulas:' "$dir/configure.log" || true
  if ! cmake --build "$dir" >"$dir/build.log" 2>&1; then
    cat "$dir/build.log"
    return 1
  fi
  # A static arm64 link notes that gtest's unused socket code wants glibc's resolver: not ours.
  grep -E 'warning:' "$dir/build.log" | grep -v 'statically linked applications' || true
}

# The browser edition: emscripten, GMP and MPFR built from Debian's sources
# for WebAssembly (cached in build/web-prefix), the page's font made from
# fonts-wine's bitmap, and the browsers the tests drive.
FORMULAS_WEB_PACKAGES=(emscripten dpkg-dev python3-fonttools python3-brotli fonts-wine fonts-comic-neue)
FORMULAS_WEB_TEST_PACKAGES=(chromium firefox-esr)

# ensure_node: node and npm, from Debian when the machine has neither.
ensure_node() {
  command -v node >/dev/null 2>&1 || ensure_packages nodejs
  command -v npm >/dev/null 2>&1 || ensure_packages npm
}

# build_web [CMAKE ARGS...]: the wasm tree build/web-wasm, which writes the
# edition's folder build/web.
build_web() {
  local prefix=$FORMULAS_ROOT/build/web-prefix node
  ensure_packages "${FORMULAS_WEB_PACKAGES[@]}"
  ensure_node
  node=$(command -v node)
  # emcc runs its own JavaScript with the node on PATH, which may not be
  # Debian's: Debian's modules (acorn) are found through NODE_PATH.
  export NODE_PATH=/usr/share/nodejs
  mkdir -p "$FORMULAS_ROOT/build"
  "$FORMULAS_ROOT/web/build_prefix.sh" "$prefix"
  # Built for size (MinSizeRel compiles -Os; the page's module is linked
  # -Oz): the wasm file is most of what a first visit loads, and a press
  # takes a millisecond or two either way.
  build_tree build/web-wasm -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$node" -DFORMULAS_BACKEND=portable -DFORMULAS_BUILD_GUI=OFF \
    -DMPFR_INCLUDE_DIR="$prefix/include" -DMPFR_LIBRARY="$prefix/lib/libmpfr.a" \
    -DGMP_LIBRARY="$prefix/lib/libgmp.a" -DGMPXX_LIBRARY="$prefix/lib/libgmpxx.a" \
    -DFORMULAS_WEB_OUT="$FORMULAS_ROOT/build/web" "$@"
}

# web_test_modules: puppeteer-core and axe-core for the browser tests, as
# the committed lock file gives them (no browser is downloaded).
web_test_modules() {
  ensure_node
  (cd "$FORMULAS_ROOT/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}
