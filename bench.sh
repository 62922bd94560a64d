#!/usr/bin/env bash
# Benchmarks, not timed tests; prints the ratios the README quotes.
#   ./bench.sh          calc, startup and batch below (peers only when named)
#   ./bench.sh calc     the calculation core with both arithmetic backends
#                       (Google Benchmark) against the C and C++ libraries
#   ./bench.sh startup  formulas against a minimal Qt Widgets window under
#                       Xvfb: exec to mapped and painted, and peak memory,
#                       with the pointer outside and at the screen's centre,
#                       and formulas against itself for the run's spread
#   ./bench.sh peers    formulas' start-up and peak memory against Debian's
#                       other calculators (speedcrunch, galculator,
#                       qalculate-gtk, gnome-calculator), installed first
#   ./bench.sh batch    formulas-cli --batch against a strtold/snprintf
#                       program doing the same job, on a million typical
#                       lines, a million 17-25 digit lines (many failing)
#                       and a million failing lines, both backends
#   ./bench.sh oneshot  one answer from a fresh formulas-cli process against
#                       bc -l doing the same job, pair by pair
#   ./bench.sh steps    formulas-cli --steps 4 A A with 1,225, 2,450 and 4,900
#                       digit mantissas against the plain answer of the same
#                       calculation, pair by pair
#   ./bench.sh press    a key press to the answer painted, against a
#                       minimal Qt window doing the same job, under Xvfb,
#                       with the pointer outside and over the windows
#   ./bench.sh web      the browser edition: its size gzipped, load to ready
#                       in headless Chromium against an empty page compiling
#                       a wasm module of the same size, from the service
#                       worker, and a press to the painted answer in
#                       Chromium and Firefox
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$FORMULAS_ROOT"
what=${1:-all}
ensure_packages "${FORMULAS_BUILD_PACKAGES[@]}" "${FORMULAS_GUI_PACKAGES[@]}" libbenchmark-dev libx11-dev libxdamage-dev libxtst-dev xvfb bc

ratios() {  # CSV from Google Benchmark -> "ours / theirs" lines
  awk -F, 'NR > 1 { gsub(/"/, "", $1); t[$1] = $3 }
    END {
      split("typical 17digits 4933digits 32767chars", g, " ")
      for (i = 1; i <= 4; i++) {
        n = "TextToNumber/" g[i]
        printf "  text to number, %-10s %9.0f ns  = %.2fx strtod, %.2fx strtold\n", g[i], t[n], t[n] / t["Strtod/" g[i]], t[n] / t["Strtold/" g[i]]
      }
      n = t["NumberToText/answers"]
      printf "  as a string, typical      %9.0f ns  = %.2fx to_chars shortest, %.2fx snprintf %%.15g\n", n, n / t["ToCharsShortest/answers"], n / t["Snprintf15g/answers"]
      n = t["NumberToChars/answers"]
      printf "  into a buffer, typical    %9.0f ns  = %.2fx to_chars shortest into a buffer\n", n, n / t["ToCharsShortestBuffer/answers"]
      n = t["NumberToChars/17digits"]
      printf "  into a buffer, 17 digits  %9.0f ns  = %.2fx to_chars shortest into a buffer\n", n, n / t["ToCharsShortestBuffer/17digits"]
      n = t["NumberToChars/random"]
      printf "  into a buffer, random bits %8.0f ns  = %.2fx to_chars shortest into a buffer\n", n, n / t["ToCharsShortestBuffer/random"]
      n = t["NumberToText/random"]
      printf "  as a string, random bits  %9.0f ns  = %.2fx to_chars shortest as a string\n", n, n / t["ToCharsShortest/random"]
      for (k = 1; ("Evaluate/" k) in t; k++) printf "  Evaluate formula %d        %9.1f ns\n", k, t["Evaluate/" k]
    }'
}

# bench_tree BACKEND: the benchmark build for one backend, with the desktop
# program (the start-up benchmark runs from the x87 tree). Fails where the
# backend cannot be built, as x87 off x86.
bench_tree() {
  build_tree "build-bench-$1" -DFORMULAS_BUILD_BENCHMARKS=ON -DFORMULAS_BUILD_TESTS=OFF \
    -DFORMULAS_BUILD_GUI=ON -DFORMULAS_BACKEND="$1" >/dev/null
}

calc_benchmarks() {
  local backend
  for backend in x87 portable; do
    if ! bench_tree "$backend"; then
      echo "(no $backend backend here)"
      continue
    fi
    echo "== $backend backend"
    # Many short repetitions interleaved in a random order, so that ours and
    # theirs share whatever load the machine has at the time (three of half
    # a second each let one slow second decide a ratio: 0.57-1.07x on the
    # same code, against 0.67-0.74x with these).
    "build-bench-$backend/calc_bench" --benchmark_min_time=0.05 --benchmark_repetitions=21 \
      --benchmark_enable_random_interleaving=true \
      --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
      grep '_median' | sed 's/_median//' | (echo header; cat) | ratios
  done
}

# bench_display: the start-up benchmarks' tree, a fresh Xvfb display and a
# runtime directory of their own; sets tree, dir, runtime, display, xvfb.
bench_display() {
  tree=build-bench-x87
  bench_tree x87 || { tree=build-bench-portable; bench_tree portable; }
  dir=$(mktemp -d)
  runtime=$dir/runtime
  mkdir -m 0700 "$runtime"
  exec 3> >(cat >"$dir/display")
  # -noreset: the benchmarks connect one after another, and a server that
  # resets itself when its last client leaves refuses the next for a moment.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  display=:$(head -n1 "$dir/display")
}

startup_benchmark() {
  local tree dir runtime display xvfb where
  bench_display
  # 240 pairs: single starts vary widely in a VM, and with 60 pairs the
  # program measured against itself gave anything from 0.97x to 1.05x; with
  # 240, 1.00x-1.02x. The last row, the program against itself, shows how
  # far from 1.00x the noise alone takes this run.
  for where in outside over; do
    echo "== start-up (Xvfb), pointer $where"
    DISPLAY=$display XDG_RUNTIME_DIR=$runtime \
      "$tree/startup_bench" 240 "$where" "$tree/formulas" "$tree/minimal_window" || true
  done
  echo "== start-up (Xvfb), pointer outside, formulas against itself"
  DISPLAY=$display XDG_RUNTIME_DIR=$runtime \
    "$tree/startup_bench" 240 outside "$tree/formulas" "$tree/formulas" || true
  kill "$xvfb"
  rm -rf "$dir"
}

# seconds COMMAND < FILE > /dev/null, in seconds, to a millisecond.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000)) | awk '{ printf "%.3f", $1 / 1000 }'
}

# median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

batch_benchmark() {
  local dir kind backend tree i ours theirs
  dir=$(mktemp -d)
  for kind in typical long failing; do /usr/bin/python3 bench/batch/make_lines.py "$kind" 1000000 >"$dir/$kind.txt"; done
  for backend in x87 portable; do
    tree=build-bench-$backend
    bench_tree "$backend" || { echo "(no $backend backend here)"; continue; }
    cmake --build "$tree" --target formulas-cli baseline_batch >/dev/null
    echo "== batch, $backend backend (medians of 5 alternating runs, 10^6 lines)"
    for kind in typical long failing; do
      : >"$dir/ours" && : >"$dir/theirs"
      for i in 1 2 3 4 5; do
        seconds "$tree/formulas-cli" --separator . --batch <"$dir/$kind.txt" >>"$dir/ours" && echo >>"$dir/ours"
        seconds "$tree/baseline_batch" <"$dir/$kind.txt" >>"$dir/theirs" && echo >>"$dir/theirs"
      done
      ours=$(median <"$dir/ours") theirs=$(median <"$dir/theirs")
      echo "  $kind lines: formulas-cli $ours s, strtold/snprintf $theirs s = $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2fx", a / b }')"
    done
  done
  rm -rf "$dir"
}

# One answer, (1.5 + 2.5)^3, from a fresh process: formulas-cli's cube of a
# sum against bc -l reading the same expression; wall time, CPU time and
# page faults, 400 alternating pairs.
oneshot_benchmark() {
  local tree=build-bench-x87 input
  bench_tree x87 || { tree=build-bench-portable; bench_tree portable; }
  cmake --build "$tree" --target formulas-cli oneshot_bench >/dev/null
  input=$(mktemp)
  echo '(1.5 + 2.5)^3' >"$input"
  echo "== one answer, formulas-cli 3 1.5 2.5 against bc -l"
  "$tree/oneshot_bench" 400 "$input" "$tree/formulas-cli" 3 1.5 2.5
  rm -f "$input"
}

# --steps with long mantissas (A = 1.333..., cube of a difference) against
# the plain answer, each a fresh process: CPU and wall time, 40 alternating
# pairs at each length.
steps_benchmark() {
  local tree=build-bench-x87
  bench_tree x87 || { tree=build-bench-portable; bench_tree portable; }
  cmake --build "$tree" --target formulas-cli formulas-cli-steps steps_bench >/dev/null
  echo "== --steps with long mantissas against the plain answer"
  "$tree/steps_bench" 40 "$tree/formulas-cli" 1225 2450 4900
}

press_benchmark() {
  local tree dir runtime display xvfb where
  bench_display
  cmake --build "$tree" --target press_bench minimal_press_window >/dev/null
  for where in outside over; do
    echo "== a key press to the answer painted (Xvfb), pointer $where"
    DISPLAY=$display XDG_RUNTIME_DIR=$runtime \
      "$tree/press_bench" 60 "$where" "$tree/formulas" "$tree/minimal_press_window" || true
  done
  kill "$xvfb"
  rm -rf "$dir"
}

# Each peer against formulas, pair by pair on one Xvfb display, as the
# start-up benchmark measures: exec to the first window mapped and painted.
peers_benchmark() {
  local tree dir runtime display xvfb peer program
  ensure_packages speedcrunch galculator qalculate-gtk gnome-calculator dbus-daemon
  bench_display
  echo "== start-up against Debian's calculators (Xvfb, a session bus of its own)"
  for peer in speedcrunch galculator qalculate-gtk gnome-calculator; do
    program=$(command -v "$peer") || { echo "  ($peer not installed)"; continue; }
    DISPLAY=$display XDG_RUNTIME_DIR=$runtime HOME=$dir \
      dbus-run-session -- "$tree/startup_bench" 10 outside "$tree/formulas" "$program" || true
  done
  kill "$xvfb"
  rm -rf "$dir"
}

web_benchmark() {
  ensure_packages "${FORMULAS_WEB_TEST_PACKAGES[@]}"
  build_web
  web_test_modules
  node web/bench/bench.mjs build/web
}

case "$what" in
  calc) calc_benchmarks ;;
  startup) startup_benchmark ;;
  batch) batch_benchmark ;;
  peers) peers_benchmark ;;
  web) web_benchmark ;;
  oneshot) oneshot_benchmark ;;
  press) press_benchmark ;;
  steps) steps_benchmark ;;
  all) calc_benchmarks; startup_benchmark; batch_benchmark ;;
  *) echo "usage: ./bench.sh [calc|startup|batch|peers|oneshot|press|steps|web]" >&2; exit 2 ;;
esac
