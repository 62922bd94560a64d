#!/usr/bin/env bash
# Installs what is missing, builds in Release into build/, and starts formulas
# on the user's display.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$FORMULAS_ROOT"

ensure_packages "${FORMULAS_BUILD_PACKAGES[@]}" "${FORMULAS_GUI_PACKAGES[@]}"
build_tree build
exec build/formulas "$@"
