#!/usr/bin/env bash
# Installs what is missing, builds in Release into build/, and starts formulas
# on the user's display.
#   ./run.sh --web [PORT]   builds the browser edition into build/web and
#                           serves it on 127.0.0.1 (a free port unless PORT),
#                           printing the address to open
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$FORMULAS_ROOT"

if [ "${1:-}" = --web ]; then
  port=${2:-0}
  case "$port" in *[!0-9]*) echo "usage: ./run.sh --web [PORT]" >&2; exit 2 ;; esac
  ensure_packages "${FORMULAS_BUILD_PACKAGES[@]}"
  build_web
  exec node web/serve.mjs build/web "$port"
fi

ensure_packages "${FORMULAS_BUILD_PACKAGES[@]}" "${FORMULAS_GUI_PACKAGES[@]}"
build_tree build
exec build/formulas "$@"
