#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each over its seed corpus for a few seconds, so
# that none stops building or starts crashing unseen. ctest runs it as the entry fuzz_smoke.
#   fuzz/smoke.sh [main build folder] [seconds per target]
# The main build (default build/) gives the workbook templates for the seeds; the fuzz build
# goes into its folder fuzz/, through ccache where there is one. A crash, a leak, a timeout or
# a failed build fails the run; without clang it says so and exits 77 (skipped).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
MAIN="$(cd "${1:-${MIVOREX_BUILD_DIR:-$ROOT/build}}" && pwd)"
EACH="${2:-5}"

if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "fuzz smoke skipped: clang is not installed (scripts/setup.sh installs it)"
  exit 77
fi
for t in newfile.xlsx Profits.xlsx; do
  [ -f "$MAIN/templates/$t" ] || { echo "fuzz smoke: $MAIN/templates/$t is missing: build the program first" >&2; exit 1; }
done

# target and the seed folder it starts from
TARGETS=(fuzz_workbook_file:file fuzz_workbook_part:part fuzz_sjis:sjis fuzz_csv:csv fuzz_estimate:estimate fuzz_kdata:kdata)

BUILD="$MAIN/fuzz"
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$ROOT"
else
  launcher=()
fi
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
started=$SECONDS
mkdir -p "$BUILD"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >"$BUILD/configure.log" 2>&1 ||
    { cat "$BUILD/configure.log"; echo "fuzz smoke: the fuzz project does not configure" >&2; exit 1; }
fi
if ! cmake --build "$BUILD" --parallel "$jobs" >"$BUILD/build.log" 2>&1; then
  grep -E -B2 -A12 'error|FAILED' "$BUILD/build.log" | head -n 120
  echo "fuzz smoke: the fuzz targets do not build (whole log: $BUILD/build.log)" >&2
  exit 1
fi
echo "fuzz targets built in $((SECONDS - started)) s"

# Every target built must be run here.
for exe in "$BUILD"/fuzz_*; do
  [ -x "$exe" ] && [ -f "$exe" ] || continue
  name="$(basename "$exe")"
  printf '%s\n' "${TARGETS[@]}" | grep -q "^$name:" || { echo "fuzz smoke: $name has no seeds here: add it to TARGETS" >&2; exit 1; }
done

work="$BUILD/smoke"
rm -rf "$work"
mkdir -p "$work/seeds" "$work/crashes"
"$BUILD/make_seeds" "$work/seeds" "$MAIN/templates/newfile.xlsx" "$MAIN/templates/Profits.xlsx" "$ROOT/data/seed/kdata.txt" \
  >"$work/make_seeds.log" 2>&1 || { cat "$work/make_seeds.log"; echo "fuzz smoke: make_seeds failed" >&2; exit 1; }

status=0
for entry in "${TARGETS[@]}"; do
  target="${entry%%:*}"
  seeds="${entry#*:}"
  corpus="$work/corpus/$seeds"
  mkdir -p "$corpus"
  cp "$work/seeds/$seeds"/* "$corpus/"
  log="$work/$target.log"
  # The estimate seeds are whole workbooks of some 160 KB.
  if "$BUILD/$target" -max_total_time="$EACH" -timeout=25 -rss_limit_mb=2560 -max_len=262144 \
       -artifact_prefix="$work/crashes/$target-" "$corpus" >"$log" 2>&1; then
    echo "$target: $(grep -E '^#[0-9]+.*DONE' "$log" | sed -E 's/^#([0-9]+).*(cov: [0-9]+).*/\1 runs, \2/')"
  else
    tail -n 60 "$log"
    echo "FAILED: $target (log $log; the input is in $work/crashes)" >&2
    status=1
  fi
done
echo "fuzz smoke: $((SECONDS - started)) s"
exit $status
