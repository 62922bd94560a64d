#!/usr/bin/env bash
# Benchmarks the calculation core with both arithmetic backends and prints
# the ratios the README quotes. Google Benchmark, not timed tests.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$FORMULAS_ROOT"
ensure_packages "${FORMULAS_BUILD_PACKAGES[@]}" libbenchmark-dev

ratios() {  # CSV from Google Benchmark -> "ours / theirs" lines
  awk -F, 'NR > 1 { gsub(/"/, "", $1); t[$1] = $3 }
    END {
      split("typical 17digits 4933digits 32767chars", g, " ")
      for (i = 1; i <= 4; i++) {
        n = "TextToNumber/" g[i]
        printf "  text to number, %-10s %9.0f ns  = %.2fx strtod, %.2fx strtold\n", g[i], t[n], t[n] / t["Strtod/" g[i]], t[n] / t["Strtold/" g[i]]
      }
      n = t["NumberToText/answers"]
      printf "  number to text            %9.0f ns  = %.2fx to_chars shortest, %.2fx snprintf %%.15g\n", n, n / t["ToCharsShortest/answers"], n / t["Snprintf15g/answers"]
      for (k = 1; k <= 7; k++) printf "  Evaluate formula %d        %9.1f ns\n", k, t["Evaluate/" k]
    }'
}

for backend in x87 portable; do
  dir=build-bench-$backend
  if [ "$backend" = x87 ] && ! grep -q 'x87' <(build_tree "$dir" -DFORMULAS_BUILD_BENCHMARKS=ON -DFORMULAS_BUILD_TESTS=OFF -DFORMULAS_BUILD_GUI=OFF -DFORMULAS_BACKEND=auto 2>&1; grep -h 'backend' "$dir/configure.log"); then
    echo "(long double is not the x87 format here: only the portable backend)"
    continue
  fi
  build_tree "$dir" -DFORMULAS_BUILD_BENCHMARKS=ON -DFORMULAS_BUILD_TESTS=OFF -DFORMULAS_BUILD_GUI=OFF \
    -DFORMULAS_BACKEND="$backend" >/dev/null
  echo "== $backend backend"
  "$dir/calc_bench" --benchmark_min_time=0.5 --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    grep '_median' | sed 's/_median//' | (echo header; cat) | ratios
done
