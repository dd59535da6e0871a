#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the core, the command line (without printing) and the core's tests for 64-bit
# Windows with MinGW-w64 (the `mingw` preset), then runs under Wine, in a scratch Wine prefix:
# every core test, and the command line under Cyrillic file names on the end-to-end fixture,
# whose map must be the Linux one (Windows ends the lines with CR LF).
#   scripts/test-windows.sh [LINUX_BUILD_DIR]   (with it: every method compared with Linux)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
native=${1:-}
build=build/mingw
export WINEDEBUG=-all
# No Mono or Gecko in the scratch prefix: nothing here needs them, and asking for them is slow.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
out=$(mktemp -d)
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$out"
}
trap cleanup EXIT
# Build the prefix once before the test discovery of the build needs it; its noise is not ours.
wine cmd /c exit >/dev/null 2>&1 || true

jobs=${FUELKART_JOBS:-$(nproc)} # parallel build jobs and test shards
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs"

# The suite in one Wine process per core (GoogleTest's shards), not one per test: starting
# Wine for each of them would cost more than the tests.
pids=()
for ((i = 0; i < jobs; i++)); do
  GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i wine "$build/tests/fuelkart_tests.exe" --gtest_brief=1 \
    >"$out/shard$i.log" 2>&1 &
  pids+=($!)
done
# Each shard's own brief output is the report; any failed shard fails the run.
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
  echo "core tests under Wine, shard $i of $jobs:"
  tr -d '\r' <"$out/shard$i.log"
done
[ $status -eq 0 ] || { echo "test-windows: core tests failed under Wine" >&2; exit 1; }

cli=$build/src/cli/fuelkart-cli.exe
# The programs need only Windows' own DLLs (the MinGW runtime is linked in), so they run
# wherever they are copied to.
for exe in "$cli" "$build/tests/fuelkart_tests.exe"; do
  foreign=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
    grep -viE '^(kernel32|msvcrt|user32|advapi32|shell32|ws2_32|bcrypt|ole32)\.dll$' || true)
  [ -z "$foreign" ] || { echo "test-windows: $exe needs DLLs beside it: $foreign" >&2; exit 1; }
done

# The command line on the end-to-end fixture under Cyrillic folder and file names, which
# reach it only through the wide-character command line.
cyr="$out/Логи ГБО"
mkdir -p "$cyr"
cp tests/cli/fixture_trip.txt "$cyr/поездка 1.txt"
(cd "$cyr" && wine "$root/$cli" --decimal , --points '2,0;;2,5;3,0;3,5' --ob-max 2000 \
  --export "карта.txt" "поездка 1.txt") 2>"$out/stderr" | tr -d '\r' >"$out/kor.txt" ||
  { cat "$out/stderr" >&2; exit 1; }
cmp "$out/kor.txt" tests/cli/expected_kor.txt
[ -s "$cyr/карта.txt" ] || { echo "test-windows: no export under its Cyrillic name" >&2; exit 1; }

# With a Linux build at hand: every method on the example logs gives the same table, log and
# export on both systems (less the CR of Windows line ends in the log, its two clock lines and
# the export's date).
if [ -n "$native" ]; then
  same() { # name, args...
    local name=$1
    shift
    # one export name for both: the log names it
    (cd examples && "$root/$native/src/cli/fuelkart-cli" --color never "$@" --export "$out/map.txt") \
      >"$out/linux.out" 2>"$out/linux.err" || true
    if [ -e "$out/map.txt" ]; then mv "$out/map.txt" "$out/linux.txt"; fi
    (cd examples && wine "$root/$cli" --color never "$@" --export "$out/map.txt") \
      >"$out/windows.out" 2>"$out/windows.err" || true
    if [ -e "$out/map.txt" ]; then mv "$out/map.txt" "$out/windows.txt"; fi
    for f in out err; do
      for sys in linux windows; do
        tr -d '\r' <"$out/$sys.$f" | grep -v -E '^(Начало|Завершение): ' >"$out/$sys.$f.cmp" || true
      done
      cmp -s "$out/linux.$f.cmp" "$out/windows.$f.cmp" ||
        { echo "test-windows: $name: the Windows std$f differs" >&2; diff "$out/linux.$f.cmp" "$out/windows.$f.cmp" | head >&2; exit 1; }
    done
    # The export's first line holds the minute it was written in; the two runs may straddle one.
    for sys in linux windows; do
      [ ! -e "$out/$sys.txt" ] || sed '1s/^\(Данные карты изменений от\) .*/\1/' "$out/$sys.txt" >"$out/$sys.txt.cmp"
    done
    cmp -s "$out/linux.txt.cmp" "$out/windows.txt.cmp" ||
      { echo "test-windows: $name: the export differs" >&2; diff "$out/linux.txt.cmp" "$out/windows.txt.cmp" | head >&2; exit 1; }
    rm -f "$out"/linux.txt* "$out"/windows.txt*
  }
  for m in 0 1 2 3; do
    for t in kor benz gaz; do
      same "method $m $t" --method "$m" --table "$t" trip1.txt trip2.txt
    done
  done
  same "method 4" --method 4 drive3_ecu.csv
  same "method 5" --method 5 drive3_gas.txt drive3_ecu.csv
  echo "the Windows command line computes what the Linux one does on every method"
fi
echo "test-windows: the core tests and the command line pass under Wine"
