#!/usr/bin/env bash
# Builds GMP and MPFR for WebAssembly from Debian's own source packages into
# PREFIX (cached: nothing is done when PREFIX/lib/libmpfr.a exists).
#   web/build_prefix.sh PREFIX
# The sources come through `apt-get source` with a private source list whose
# deb-src line reuses the archive this machine's apt already uses; nothing
# under /etc/apt changes. Needs emscripten and dpkg-dev.
set -euo pipefail
prefix=$1
[ -f "$prefix/lib/libmpfr.a" ] && [ -f "$prefix/lib/libgmp.a" ] && exit 0
work=$prefix.work
rm -rf "$work"
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/src"

archive=$(apt-get indextargets --format '$(SITE)' 'Codename: bookworm' 'Component: main' | head -n1)
[ -n "$archive" ] || { echo "web prefix: apt knows no archive for bookworm main" >&2; exit 1; }
echo "deb-src $archive bookworm main" >"$work/sources.list"
apt_private=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User=root)
apt-get "${apt_private[@]}" update -qq >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
(cd "$work/src" && apt-get "${apt_private[@]}" source -qq gmp mpfr4 >>"$work/apt.log" 2>&1) ||
  { cat "$work/apt.log"; exit 1; }

jobs=$(nproc)
configure=(--host=none --prefix="$prefix" --disable-assembly --enable-static --disable-shared)
gmp=$(find "$work/src" -maxdepth 1 -type d -name 'gmp-*' | head -n1)
mpfr=$(find "$work/src" -maxdepth 1 -type d -name 'mpfr4-*' | head -n1)
# Debian's GMP tarball leaves out doc/; its Makefile is only documentation.
if [ ! -f "$gmp/doc/Makefile.in" ]; then
  mkdir -p "$gmp/doc"
  printf 'all:\ninstall:\ncheck:\nclean:\ndistclean:\n' >"$gmp/doc/Makefile.in"
fi
export CFLAGS="-O2" NODE_PATH=/usr/share/nodejs
(cd "$gmp" && emconfigure ./configure "${configure[@]}" --enable-cxx && emmake make -j"$jobs" && emmake make install) \
  >"$work/gmp.log" 2>&1 || { tail -n 40 "$work/gmp.log"; exit 1; }
(cd "$mpfr" && emconfigure ./configure "${configure[@]}" --with-gmp="$prefix" && emmake make -j"$jobs" &&
  emmake make install) >"$work/mpfr.log" 2>&1 || { tail -n 40 "$work/mpfr.log"; exit 1; }
rm -rf "$work"
