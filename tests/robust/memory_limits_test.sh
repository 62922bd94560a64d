#!/usr/bin/env bash
# Out of memory: formulas-cli under `ulimit -v` writes the answers it has
# computed, then one line, and exits with status 4; the window ends at once
# with status 4 and one line when an allocation fails in its event handling.
# The limits are found on this machine: the smallest (in steps of 256 KiB)
# under which the small case runs, then the large one a little above it.
#   memory_limits_test.sh FORMULAS_CLI OUT_OF_MEMORY_EVENT OUT_DIR
set -euo pipefail
cli=$1 event_probe=$2 out=$3
test_name="memory limits"
source "$(dirname "$0")/../shell/deadlines.sh"
mkdir -p "$out"
export LC_ALL=C.UTF-8
fail() { echo "memory limits: $*" >&2; exit 1; }

# limited KIB INPUT COMMAND...: COMMAND under `ulimit -v KIB`, standard
# input from INPUT, output to $out/out and $out/err; returns its status.
limited() {
  local kib=$1 input=$2
  shift 2
  local status=0
  within 60 "$* under ulimit -v $kib" bash -c 'ulimit -v "$0" && exec "$@"' "$kib" "$@" \
    <"$input" >"$out/out" 2>"$out/err" || status=$?
  return "$status"
}

# smallest_limit INPUT COMMAND...: the smallest limit, in KiB, under which
# COMMAND succeeds.
smallest_limit() {
  local kib
  for ((kib = 2048; kib <= 1048576; kib += 256)); do
    if limited "$kib" "$@"; then
      echo "$kib"
      return 0
    fi
  done
  fail "$* did not run under 1 GiB"
}

expect_out_of_memory() {
  local status=$1 what=$2
  [ "$status" = 4 ] || fail "$what: exit status $status, expected 4; it said: $(head -c 300 "$out/err")"
  [ "$(cat "$out/err")" = "formulas-cli: out of memory" ] || fail "$what: standard error held: $(head -c 300 "$out/err")"
}

# The batch: 100 short lines, answered, then a line of 1 MB that does not fit.
: >"$out/short.in"
: >"$out/short.expected"
for ((i = 0; i < 50; i++)); do
  printf '7\t3\t2\n1\t1\t2\n' >>"$out/short.in"  # 3^3 - 2^3 = 19, (1 + 2)^2 = 9
  printf '19\n9\n' >>"$out/short.expected"
done
{ cat "$out/short.in"; printf '1\t'; head -c 1000000 /dev/zero | tr '\0' x; printf '\t2\n7\t3\t2\n'; } >"$out/long.in"
limit=$(smallest_limit "$out/short.in" "$cli" --batch)
cmp -s "$out/out" "$out/short.expected" || fail "the batch's 100 answers under $limit KiB: $(head -c 200 "$out/out")"
status=0
limited $((limit + 256)) "$out/long.in" "$cli" --batch || status=$?
expect_out_of_memory "$status" "--batch with a 1 MB line under $((limit + 256)) KiB"
cmp -s "$out/out" "$out/short.expected" ||
  fail "--batch out of memory wrote $(wc -l <"$out/out") lines, not the 100 answers before the long line"
echo "--batch under $((limit + 256)) KiB: the 100 answers, then 'formulas-cli: out of memory', status 4"

# The steps of a 4,932-digit A, as JSON and as text.
digits=$(head -c 4932 /dev/zero | tr '\0' 9)
for format in --steps=json --steps; do
  limit=$(smallest_limit /dev/null "$cli" "$format" 1 3 2)
  status=0
  limited $((limit + 256)) /dev/null "$cli" "$format" 1 "$digits" 2 || status=$?
  expect_out_of_memory "$status" "$format on 4,932 digits under $((limit + 256)) KiB"
  [ ! -s "$out/out" ] || fail "$format out of memory wrote part of its output"
  echo "$format on 4,932 digits under $((limit + 256)) KiB: 'formulas-cli: out of memory', status 4"
done

# The window's application object, an allocation failing in an event
# handler and one that nothing catches: one line, status 4, at once.
for where in in-event uncaught; do
  status=0
  QT_QPA_PLATFORM=offscreen within 20 "the window's program to end when out of memory ($where)" \
    "$event_probe" "$where" >"$out/out" 2>"$out/err" || status=$?
  [ "$status" = 4 ] || fail "out of memory $where: exit status $status, expected 4; it said: $(head -c 300 "$out/err")"
  grep -qx 'formulas: out of memory' "$out/err" || fail "out of memory $where: it said: $(head -c 300 "$out/err")"
done
echo "the window's program: 'formulas: out of memory', status 4, in an event handler and uncaught"
