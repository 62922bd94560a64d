#!/bin/sh
# compare_batch.sh CASES_TOOL HOST_CLI CROSS_CLI [EMULATOR...]
# The cross-built formulas-cli --batch must print byte for byte what the host
# one prints, with "." and with a multi-byte separator.
set -eu
cases_tool=$1 host_cli=$2 cross_cli=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$cases_tool" 100000 >"$dir/cases"
echo "$(wc -l <"$dir/cases") cases"
for separator in . "$(printf '\331\253')"; do
  "$host_cli" --separator "$separator" --batch <"$dir/cases" >"$dir/host"
  "$@" "$cross_cli" --separator "$separator" --batch <"$dir/cases" >"$dir/cross"
  if ! cmp "$dir/host" "$dir/cross"; then
    paste "$dir/cases" "$dir/host" "$dir/cross" | awk -F'\t' '$4 != $5' | head -n 20
    exit 1
  fi
  echo "separator $separator: $(wc -l <"$dir/host") answers identical"
done
