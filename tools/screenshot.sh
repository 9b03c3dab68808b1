#!/usr/bin/env bash
# Screenshots of the main estimate form with a sample document, of every dialog of the
# new-estimate and edit roads, and of every other form with sample data (work lines, painting,
# customers, printing, sales, settings), each on a screen of the given size,
# taken under Xvfb with a window manager (openbox, so title bars count as they do on a desktop).
#   tools/screenshot.sh [--check] [output folder] [WIDTHxHEIGHT ...]
# Defaults: build/screenshots, 1280x800 and 1366x768. Uses the build in $MIVOREX_BUILD_DIR
# (default build/). A form that does not fit its screen fails the run, and so does a picture
# test that is skipped or not found.
# --check is ctest's entry "screenshots": nothing is built, and a missing Xvfb or openbox skips
# the run (exit 77) instead of taking pictures without title bars.
# Page 1 of the print sheets is rendered by every test run: $BUILD/screenshots/PrintMainA-page1.png
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${MIVOREX_BUILD_DIR:-$ROOT/build}"
CHECK=0
if [ "${1:-}" = "--check" ]; then
  CHECK=1
  shift
fi
OUT="${1:-$BUILD/screenshots}"
shift || true
SIZES=("$@")
[ ${#SIZES[@]} -eq 0 ] && SIZES=(1280x800 1366x768)

for tool in xvfb-run openbox; do
  if ! command -v "$tool" >/dev/null; then
    if [ $CHECK -eq 1 ]; then
      echo "screenshots skipped: $tool is not installed (scripts/setup.sh installs it)"
      exit 77
    fi
    [ "$tool" = openbox ] && echo "openbox is missing (scripts/setup.sh installs it): the pictures have no title bars" >&2
    [ "$tool" = xvfb-run ] && { echo "xvfb-run is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  fi
done
[ $CHECK -eq 1 ] || cmake --build "$BUILD" --target core_tests print_tests masterdata_tests worklines_tests painting_tests customers_tests sales_tests >/dev/null
mkdir -p "$OUT"

# One program's picture tests; fails when any fails, is skipped or none ran.
run_pictures() {
  local program="$1" filter="$2" log
  log="$(mktemp)"
  local rc=0
  "$BUILD/tests/$program" --gtest_filter="$filter" >"$log" 2>&1 || rc=1
  grep -E '^screenshot:|^\[  (FAILED|SKIPPED) |Failure|leaves' "$log" || true
  if [ $rc -ne 0 ] || grep -q '^\[  SKIPPED \]' "$log" || ! grep -qE '^\[  PASSED  \] [1-9]' "$log"; then
    echo "FAILED: $program --gtest_filter=$filter"
    grep -vE '^screenshot:' "$log" | tail -n 40
    rc=1
  fi
  rm -f "$log"
  return $rc
}
export BUILD

status=0
for size in "${SIZES[@]}"; do
  echo "screen $size"
  # xvfb-run's shell drops exported functions: the function goes in with the script.
  MIVOREX_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${size}x24" bash -c "$(declare -f run_pictures)"'
    if command -v openbox >/dev/null; then
      # The pictures are taken only once the window manager frames windows.
      ready="$(mktemp -u)"
      openbox --startup "touch $ready" >/dev/null 2>&1 &
      wm=$!
      for _ in $(seq 100); do [ -e "$ready" ] && break; sleep 0.1; done
      [ -e "$ready" ] || { echo "openbox did not start"; kill "$wm"; exit 1; }
      rm -f "$ready"
    fi
    rc=0
    run_pictures core_tests "MainFormScreenshot.*" || rc=1
    # the print dialog, the printer form and its properties; the wait dialog in front of the
    # main form while printing, and saying a long wait
    run_pictures print_tests "DlgPrintTest.TheFormsOpenInsideTheScreen:DlgPrintTest.TheWaitStandsInFrontOfTheMainForm:PrintPlanTest.TheWaitSaysHowLongLibreOfficeIsWaitedFor" || rc=1
    # the settings hub and its table editors
    run_pictures masterdata_tests "SettingsForms.*" || rc=1
    # the forms of the other subsystems (each picture is named by its form)
    run_pictures worklines_tests "WorkLinesScreenshot.*" || rc=1
    run_pictures painting_tests "PaintingScreenshot.*" || rc=1
    run_pictures customers_tests "CustomerScreenshot.*" || rc=1
    # the sales dialog, and the focus back on 売上げ after a posting, as the window manager gives it
    run_pictures sales_tests "SalesScreenshot.*:DlgUriageTest.TheFocusComesBackToTheSalesButton" || rc=1
    [ -n "${wm:-}" ] && kill "$wm"
    exit $rc' || status=1
done
[ $status -eq 0 ] && echo "every form fits its screen"
exit $status
