#!/bin/sh
# compare_batch.sh CASES_TOOL HOST_CLI CROSS_CLI [EMULATOR...]
# The cross-built formulas-cli --batch must print byte for byte what the host
# one prints, with "." and with a multi-byte separator.
set -eu
cases_tool=$1 host_cli=$2 cross_cli=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
timeout 60 "$cases_tool" 100000 >"$dir/cases" || { echo "gave up waiting for the case file" >&2; exit 1; }
echo "$(wc -l <"$dir/cases") cases"
for separator in . "$(printf '\331\253')"; do
  timeout 120 "$host_cli" --separator "$separator" --batch <"$dir/cases" >"$dir/host" ||
    { echo "gave up waiting for the host formulas-cli" >&2; exit 1; }
  timeout 600 "$@" "$cross_cli" --separator "$separator" --batch <"$dir/cases" >"$dir/cross" ||
    { echo "gave up waiting for the cross-built formulas-cli" >&2; exit 1; }
  if ! cmp "$dir/host" "$dir/cross"; then
    paste "$dir/cases" "$dir/host" "$dir/cross" | awk -F'\t' '$4 != $5' | head -n 20
    exit 1
  fi
  echo "separator $separator: $(wc -l <"$dir/host") answers identical"
done
