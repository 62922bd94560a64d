#!/bin/sh
# The tests' own compiled locales, so that no test depends on which locales
# the machine has:  make_locales.sh DIR LOCALE.CHARSET...
#
# Each is compiled into a scratch directory and moved into place only once
# it is whole, so a localedef killed by its deadline leaves nothing that a
# later run would take for a finished locale.
set -u
dir=$1
shift
mkdir -p "$dir" || exit 1
for name in "$@"; do
  target=$dir/$name
  [ -e "$target/LC_NUMERIC" ] && continue
  rm -rf "$target" "$target.partial"
  # -c: compile despite the warnings some locale sources give (non-zero exit).
  timeout 120 localedef -c -i "${name%%.*}" -f "${name#*.}" "$target.partial"
  if [ ! -e "$target.partial/LC_NUMERIC" ]; then
    echo "make_locales.sh: $name could not be compiled" >&2
    rm -rf "$target.partial"
    exit 1
  fi
  mv "$target.partial" "$target" || exit 1
done
