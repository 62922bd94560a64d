#!/usr/bin/env bash
# web_serves.sh PROJECT: ./run.sh --web in PROJECT prints the address of the
# browser edition on 127.0.0.1, and the page, its script and the core are served
# there. Part of the fresh-machine run, inside its chroot.
set -euo pipefail
project=$1
test_name="./run.sh --web"
source "$project/tests/shell/deadlines.sh"
out=$(mktemp -d)
trap 'kill "${server:-}" 2>/dev/null || true; rm -rf "$out"' EXIT

(cd "$project" && exec ./run.sh --web) >"$out/run.log" 2>&1 &
server=$!
address() { url=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$out/run.log") && [ -n "$url" ]; }
wait_until 900 "the address of the edition" address || { cat "$out/run.log"; exit 1; }
# URL's body, by node's fetch (the chroot has no curl).
fetch=(node -e 'fetch(process.argv[1]).then(async (r) => { if (!r.ok) process.exit(1); process.stdout.write(await r.text()); })')
within 20 "the page" "${fetch[@]}" "$url" >"$out/page.html"
grep -q '<title>Формулы сокращённого умножения</title>' "$out/page.html" ||
  { echo "$test_name: $url is not the page" >&2; exit 1; }
# The page's one script (its modules and the core's glue) and the core.
within 20 "the script" "${fetch[@]}" "${url}main.js" >/dev/null
within 20 "the core" "${fetch[@]}" "${url}formulas_web.wasm" >/dev/null
echo "$test_name: the edition is served at $url"
