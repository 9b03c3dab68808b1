#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$ROOT/scripts/setup.sh"
exec "${MIVOREX_BUILD_DIR:-$ROOT/build}/mivorex" "$@"
