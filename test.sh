#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "${MIVOREX_BUILD_DIR:-$ROOT/build}"
ctest --output-on-failure --timeout 900 "$@"
