#!/usr/bin/env bash
# Screenshots of the main estimate form with a sample document, of every dialog of the
# new-estimate and edit roads, and of every other form with sample data (work lines, painting,
# customers, printing, sales, settings), each on a screen of the given size,
# taken under Xvfb with a window manager (openbox, so title bars count as they do on a desktop).
#   tools/screenshot.sh [output folder] [WIDTHxHEIGHT ...]
# Defaults: build/screenshots, 1280x800 and 1366x768. Uses the build in $MIVOREX_BUILD_DIR
# (default build/). A form that does not fit its screen fails the run.
# Page 1 of the print sheets is rendered by every test run: $BUILD/screenshots/PrintMainA-page1.png
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${MIVOREX_BUILD_DIR:-$ROOT/build}"
OUT="${1:-$BUILD/screenshots}"
shift || true
SIZES=("$@")
[ ${#SIZES[@]} -eq 0 ] && SIZES=(1280x800 1366x768)
cmake --build "$BUILD" --target core_tests print_tests masterdata_tests worklines_tests painting_tests customers_tests sales_tests >/dev/null
mkdir -p "$OUT"
command -v openbox >/dev/null || echo "openbox is missing (scripts/setup.sh installs it): the pictures have no title bars" >&2
status=0
for size in "${SIZES[@]}"; do
  MIVOREX_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
    if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & wm=$!; sleep 1; fi
    rc=0
    "$0/core_tests" --gtest_filter="MainFormScreenshot.*" || rc=1
    # the print dialog, the printer form and its properties
    "$0/print_tests" --gtest_filter="DlgPrintTest.TheFormsOpenInsideTheScreen" || rc=1
    # the settings hub and its table editors
    "$0/masterdata_tests" --gtest_filter="SettingsForms.*" || rc=1
    # the forms of the other subsystems (each picture is named by its form)
    "$0/worklines_tests" --gtest_filter="WorkLinesScreenshot.*" || rc=1
    "$0/painting_tests" --gtest_filter="PaintingScreenshot.*" || rc=1
    "$0/customers_tests" --gtest_filter="CustomerScreenshot.*" || rc=1
    "$0/sales_tests" --gtest_filter="SalesScreenshot.*" || rc=1
    [ -n "${wm:-}" ] && kill "$wm"
    exit $rc' "$BUILD/tests" || status=1
done
exit $status
