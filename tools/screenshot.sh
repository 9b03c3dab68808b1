#!/usr/bin/env bash
# Screenshots of the main estimate form with a sample document and of the print dialogs, taken
# under Xvfb.
#   tools/screenshot.sh [output folder] [WIDTHxHEIGHT ...]
# Defaults: build/screenshots and 1280x800. Uses the build in $MIVOREX_BUILD_DIR (default build/).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${MIVOREX_BUILD_DIR:-$ROOT/build}"
OUT="${1:-$BUILD/screenshots}"
shift || true
SIZES=("$@")
[ ${#SIZES[@]} -eq 0 ] && SIZES=(1280x800)
cmake --build "$BUILD" --target core_tests print_tests >/dev/null
mkdir -p "$OUT"
for size in "${SIZES[@]}"; do
  MIVOREX_SCREENSHOT_DIR="$OUT" MIVOREX_SCREENSHOT_WIDTH="${size%x*}" MIVOREX_SCREENSHOT_HEIGHT="${size#*x}" \
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1200x24" \
    "$BUILD/tests/core_tests" --gtest_filter='MainFormScreenshot.*'
done
# the print dialog, the printer form and its properties
MIVOREX_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/tests/print_tests" --gtest_filter='DlgPrintTest.TheFormsOpenInsideTheScreen'
# Page 1 of the print sheets is rendered by every test run: $BUILD/screenshots/PrintMainA-page1.png
