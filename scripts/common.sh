# Shared by run.sh, test.sh and bench.sh: installs missing Debian packages and
# configures and builds a tree. Sourced, not run.

FORMULAS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Packages every build needs (unicode-data: the Unicode classes the decimal
# separator may not be in), and those the desktop program needs.
FORMULAS_BUILD_PACKAGES=(cmake ninja-build g++ libmpfr-dev libgmp-dev dpkg-dev unicode-data)
FORMULAS_GUI_PACKAGES=(qt6-base-dev qt6-qpa-plugins libgl-dev libfontconfig-dev fonts-wine fonts-comic-neue fonts-dejavu-core
  fonts-dejavu-extra qt6-translations-l10n)
# What the tests call: GoogleTest and GMP's C++ interface (the exact model),
# ICU (the separator's rule checked against its character classes),
# localedef, an X server and its tools, the validators and the packaging
# tools (CPack's Debian generator runs file(1)), man, and a screen reader's
# desktop: a session bus, a window manager, AT-SPI with its Python
# bindings, Orca, and script(1) for Orca's terminal; clang 14, the second
# compiler the whole tree is built and tested with.
FORMULAS_TEST_PACKAGES=(libgtest-dev libicu-dev locales xvfb xdotool xclip x11-utils desktop-file-utils appstream
  dpkg-dev file man-db lintian dbus-daemon openbox at-spi2-core gir1.2-atspi-2.0 python3-gi orca bsdutils
  clang-14)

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
