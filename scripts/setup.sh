#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing,
# then configures and builds. Sourced by run.sh and test.sh.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-sqlite qt6-qpa-plugins qt6-svg-dev qt6-translations-l10n
  libicu-dev libzip-dev libpugixml-dev libxlsxwriter-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-noto-cjk
  libreoffice-calc libreoffice-l10n-ja poppler-utils cups-client
  cups cups-bsd printer-driver-cups-pdf ghostscript libqt6printsupport6
  xvfb xauth openbox
  clang libclang-rt-dev ccache
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${MIVOREX_BUILD_DIR:-$ROOT/build}"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${MIVOREX_BUILD_TYPE:-RelWithDebInfo}"
fi
cmake --build "$BUILD" --parallel "$(nproc)"
