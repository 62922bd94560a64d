#!/usr/bin/env bash
# Installs into a fresh prefix and builds the .deb, then checks both:
# the files in place, the validators, and that the installed and the
# unpacked programs run (the window through the real-window test).
#   install_test.sh BUILD_DIR REAL_WINDOW_TEST PIXEL_PROBE WORK_DIR
set -euo pipefail
build=$1 real_window=$2 probe=$3 work=$4
test_name=install
source "$(dirname "$0")/../shell/deadlines.sh"
rm -rf "$work"
mkdir -p "$work"

fail() { echo "install: $*" >&2; exit 1; }

# man_page FILE EXPECTED: the page renders without a single warning, in a
# UTF-8 locale whatever the caller's, and shows EXPECTED.
man_page() {
  LC_ALL=C.UTF-8 MANWIDTH=80 within 30 "man -l $1" man --warnings -l "$1" >"$work/man.txt" 2>"$work/man.err" ||
    fail "man -l $1 failed: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || fail "man -l $1 warns: $(head -n 5 "$work/man.err")"
  grep -qF -- "$2" "$work/man.txt" || fail "man -l $1 does not show '$2'"
}

# 1. cmake --install into a fresh prefix, through DESTDIR.
DESTDIR="$work/destdir" within 60 "cmake --install" cmake --install "$build" --prefix /opt/formulas-test \
  >"$work/install.log"
root="$work/destdir/opt/formulas-test"
for f in bin/formulas bin/formulas-cli share/man/man1/formulas.1.gz share/man/man1/formulas-cli.1.gz \
         share/bash-completion/completions/formulas-cli share/doc/formulas/copyright \
         share/doc/formulas/changelog.gz \
         share/applications/org.formulas.Formulas.desktop share/metainfo/org.formulas.Formulas.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.formulas.Formulas.svg; do
  [ -e "$root/$f" ] || fail "missing $f"
done
module=
for candidate in "$root"/lib/*/formulas/formulas-steps.so "$root"/lib/formulas/formulas-steps.so; do
  [ -e "$candidate" ] && module=${candidate#"$root/"} && break
done
[ -n "$module" ] || fail "missing the steps module (lib/.../formulas/formulas-steps.so)"
# The window starts without MPFR and GMP: only its steps module needs them.
needed=$(objdump -p "$root/bin/formulas" | awk '$1 == "NEEDED" { print $2 }')
if grep -qE 'mpfr|gmp' <<<"$needed"; then fail "bin/formulas itself needs $(grep -E 'mpfr|gmp' <<<"$needed" | xargs)"; fi
objdump -p "$root/$module" | grep -q 'NEEDED *libmpfr' || fail "$module does not need libmpfr"
for size in 16 22 24 32 48 64 128 256; do
  [ -e "$root/share/icons/hicolor/${size}x$size/apps/org.formulas.Formulas.png" ] || fail "missing $size icon"
done
within 30 "desktop-file-validate" desktop-file-validate "$root/share/applications/org.formulas.Formulas.desktop"
within 60 "appstreamcli validate" appstreamcli validate --no-net "$root/share/metainfo/org.formulas.Formulas.metainfo.xml"
man_page "$root/share/man/man1/formulas-cli.1.gz" "Куб разности двух чисел равен -2.16840434497101E-19"
man_page "$root/share/man/man1/formulas.1.gz" "formulas - "
[ "$(within 10 "formulas-cli" "$root/bin/formulas-cli" 7 3 2)" = 19 ] || fail "installed formulas-cli does not answer"
# A statically linked formulas-cli runs its twin for the steps, from the
# installed program directory; it needs no shared library itself.
if [ -e "$root/${module%/*}/formulas-cli-steps" ]; then
  needed=$(objdump -p "$root/bin/formulas-cli" | awk '$1 == "NEEDED" { print $2 }')
  [ -z "$needed" ] || fail "bin/formulas-cli needs $(xargs <<<"$needed")"
fi
steps_line=$(within 10 "formulas-cli --steps" "$root/bin/formulas-cli" --steps 1 1 2 | head -n 1)
[ "$steps_line" = "Ход вычисления: Квадрат суммы, ((A*A) + ((2*A)*B)) + (B*B)" ] ||
  fail "installed formulas-cli --steps begins '$steps_line'"

# complete WORDS...: what the installed completion offers for the last word,
# through the function bash has registered for formulas-cli.
complete_words() {
  within 10 "bash completion" bash -c 'source "$1"; shift
    function=$(complete -p formulas-cli | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
    [ -n "$function" ] || { echo "no completion registered for formulas-cli"; exit 1; }
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); "$function"; echo "${COMPREPLY[*]}"' \
    _ "$root/share/bash-completion/completions/formulas-cli" "$@"
}
[ "$(complete_words formulas-cli cube-)" = "cube-of-sum cube-of-difference" ] || fail "completion of cube-"
[ "$(complete_words formulas-cli --se)" = "--separator --sentence" ] || fail "completion of --se"
[ "$(complete_words formulas-cli --so)" = "--solution --solution=json" ] || fail "completion of --so"
[ "$(complete_words formulas-cli --sentence d)" = "difference-of-squares difference-of-cubes" ] ||
  fail "completion after --sentence"
[ "$(complete_words formulas-cli --separator , s)" = "square-of-sum square-of-difference sum-of-cubes" ] ||
  fail "completion after --separator ,"
[ -z "$(complete_words formulas-cli 1 cu)" ] || fail "completion offers names for A"
[ -z "$(complete_words formulas-cli --batch cu)" ] || fail "completion offers names after --batch"
echo "installed: files, validators and formulas-cli good"

# 2. The .deb: its dependencies, then unpacked and run.
(cd "$build" && within 120 "cpack" cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/deb/formulas_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for wanted in libqt6widgets6 qt6-qpa-plugins fonts-wine fonts-comic-neue; do
  grep -q "$wanted" <<<"$depends" || fail "the .deb does not depend on $wanted"
done
if grep -qE 'dev|gtest|benchmark' <<<"$depends"; then fail "build-only packages in Depends"; fi
# Debian's own check of the package: no error and no warning, pedantic.
within 300 "lintian" lintian --allow-root --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian finds errors or warnings"; }
echo "lintian: $(grep -c . "$work/lintian.log" || true) pedantic or informational notes, no error or warning"
dpkg-deb -x "$deb" "$work/unpacked"
[ "$(within 10 "formulas-cli" "$work/unpacked/usr/bin/formulas-cli" --sentence 7 3 2)" = "Разность кубов равна 19" ] ||
  fail "unpacked formulas-cli does not answer"
check_line=$(within 10 "formulas-cli --solution" "$work/unpacked/usr/bin/formulas-cli" --solution 1 1.5 2 | tail -n 1)
[[ "$check_line" == "Проверка: (A + B)² = "*" = 12.25, обе части равны." ]] ||
  fail "unpacked formulas-cli --solution ends '$check_line'"
"$real_window" "$work/unpacked/usr/bin/formulas" "$probe" "$work/window"
echo "unpacked .deb: formulas-cli answers and formulas runs with its designed layout"
