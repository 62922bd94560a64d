#!/usr/bin/env bash
# formulas-cli runs its twin formulas-cli-steps for --steps and --solution
# only from a file and a directory owned by root or the user and writable by
# nobody else. Copies of formulas-cli in directories of the test's own, each
# with a formulas-cli-steps beside it that would print "planted":
#   steps_twin_test.sh FORMULAS_CLI FORMULAS_CLI_STEPS WORK_DIR
set -euo pipefail
cli=$1 twin=$2 work=$3
test_name="steps twin"
source "$(dirname "$0")/../shell/deadlines.sh"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "steps twin: $*" >&2; failures=$((failures + 1)); }

# place DIR MODE: a directory with formulas-cli and a planted twin in it.
place() {
  mkdir -p "$1"
  cp "$cli" "$1/formulas-cli"
  printf '#!/bin/sh\necho planted\n' >"$1/formulas-cli-steps"
  chmod 0755 "$1/formulas-cli-steps"
  chmod "$2" "$1"
}

# refused DIR REASON: --steps from DIR runs no planted twin, exits 3 and
# names the place beside the program with REASON.
refused() {
  local status=0
  within 10 "formulas-cli --steps in $1" "$1/formulas-cli" --steps 1 1 2 >"$work/out" 2>"$work/err" || status=$?
  grep -q planted "$work/out" && fail "$1: the planted twin ran"
  [ "$status" -eq 3 ] || fail "$1: exit status $status, not 3"
  grep -qF "  $1/formulas-cli-steps: $2" "$work/err" || fail "$1: the message does not say '$2': $(cat "$work/err")"
  head -n 1 "$work/err" | grep -qx 'formulas-cli: cannot run formulas-cli-steps for --steps and --solution; tried:' ||
    fail "$1: the message's first line: $(head -n 1 "$work/err")"
}

place "$work/shared" 1777
refused "$work/shared" "$work/shared is writable by others (mode 1777)"

place "$work/group" 0775
refused "$work/group" "$work/group is writable by its group (mode 0775)"

place "$work/file" 0755
chmod 0666 "$work/file/formulas-cli-steps"
refused "$work/file" "$work/file/formulas-cli-steps is writable by others (mode 0666)"

mkdir -p "$work/missing"
cp "$cli" "$work/missing/formulas-cli"
refused "$work/missing" "No such file or directory"

# Owned by another user: only root can make such a file.
if [ "$(id -u)" -eq 0 ]; then
  place "$work/other" 0755
  chown 54321 "$work/other/formulas-cli-steps"
  refused "$work/other" "$work/other/formulas-cli-steps is owned by user 54321, neither root nor the user running it"
fi

# The real twin beside it, in a directory of the user's own: the steps,
mkdir -p "$work/good"
cp "$cli" "$twin" "$work/good/"
chmod 0755 "$work/good"
# with the arguments as given (the separator option included), byte for
# byte what the twin writes when run itself.
for arguments in "--separator , --steps 4 1,3 1,3" "--steps=json 7 3 2" "--solution 1 1.5 2"; do
  within 10 "formulas-cli $arguments" "$work/good/formulas-cli" $arguments >"$work/through" 2>&1 || true
  within 10 "formulas-cli-steps $arguments" "$twin" $arguments >"$work/itself" 2>&1 || true
  [ -s "$work/itself" ] && cmp -s "$work/through" "$work/itself" ||
    fail "formulas-cli $arguments differs from its twin's: $(head -c 300 "$work/through")"
done
status=0
within 10 "formulas-cli --steps x" "$work/good/formulas-cli" --steps 1 x 2 >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a failed calculation's steps exit with $status through the twin, not 1"

[ "$failures" -eq 0 ] || exit 1
echo "steps twin: refused in 1777, 0775, with a writable file, missing$([ "$(id -u)" -eq 0 ] && echo ", another owner"); the real one runs"
