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
# ---- the release: scripts/build-windows.sh's installer in a fresh Wine prefix, as a user installs
# it: the installed command line and window compute what the Linux build does, the window
# shows, and the uninstaller removes the program but keeps the user's settings.
if [ -n "$native" ]; then
  fail() { echo "test-windows: $*" >&2; exit 1; }
  shots=$root/build/windows/screens
  mkdir -p "$out/dist" "$shots"
  scripts/build-windows.sh "$out/dist" >/dev/null
  setup=$(ls "$out"/dist/fuelkart-*-win64-setup.exe)
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  mkdir "$WINEPREFIX"
  wine cmd /c exit >/dev/null 2>&1 || true
  # Stable pictures: DejaVu Sans for the dialog fonts a fresh prefix lacks. A decimal comma in
  # the user's regional format, as on the Russian-language systems the program is for.
  wine regedit /S "$(winepath -w tests/windows/dialog_fonts.reg)"
  wine regedit /S "$(winepath -w tests/windows/decimal_comma.reg)"
  wineserver -w
  wine "$setup" /S
  wineserver -w
  pf="$WINEPREFIX/drive_c/Program Files/Fuelkart"
  for f in fuelkart.exe fuelkart-cli.exe fuelkart-qt-outputs.dll Uninstall.exe Qt6Widgets.dll \
    platforms/qwindows.dll translations/qtbase_ru.qm readme.txt readme_en.txt COPYING.txt \
    examples/trip1.txt; do
    [ -f "$pf/$f" ] || fail "the installer put no $f into the program folder"
  done
  # The version the installer registers is the one the window names (About, the log's first line).
  version=${setup##*/fuelkart-}
  version=${version%-win64-setup.exe}
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Fuelkart' /v DisplayVersion |
    tr -d '\r' | grep -qE "DisplayVersion +REG_SZ +$version\$" || fail "the installer does not register version $version"
  lnk=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name Fuelkart.lnk | head -n 1)
  [ -n "$lnk" ] || fail "no Start-menu shortcut"
  settings=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Fuelkart)
  # (The shortcut holds its working folder in UTF-16.)
  tr -d '\0' <"$lnk" | grep -qa 'AppData.Roaming.Fuelkart' || fail "the shortcut does not start in $settings"

  # The installed command line on the installed example: the Linux table, byte for byte but
  # for Windows' line ends; its PNG comes from the installed Qt outputs module.
  (cd "$pf/examples" && wine "$pf/fuelkart-cli.exe" --color never --png 'C:\map.png' trip1.txt trip2.txt) \
    2>"$out/stderr" | tr -d '\r' >"$out/installed.txt" || { cat "$out/stderr" >&2; exit 1; }
  (cd examples && "$root/$native/src/cli/fuelkart-cli" --color never trip1.txt trip2.txt) \
    >"$out/linux.txt" 2>/dev/null
  cmp "$out/linux.txt" "$out/installed.txt" || fail "the installed command line's table differs"
  [ -s "$WINEPREFIX/drive_c/map.png" ] || fail "the installed command line wrote no PNG"
  cp "$WINEPREFIX/drive_c/map.png" "$shots/cli_map.png"

  # The installed window: its main window, then a run of method 0 through its dialog hooks,
  # whose log and tables are the Linux window's (in the same regional format) and whose
  # correction table is the command line's.
  # (Wine's desktop process, started above without a display, would keep the windows off it.)
  wineserver -k 2>/dev/null || true
  logs="$out/Поездки ГБО"
  mkdir -p "$logs"
  cp examples/trip1.txt "$logs/поездка 1.txt"
  cp examples/trip2.txt "$logs/поездка 2.txt"
  scripts/test-windows-window.sh "$pf" "$settings" "$root/build/windows/tools/window_run.exe" "$shots" "$logs"
  (cd "$logs" && LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=offscreen "$root/$native/tools/window_run" \
    --method 0 "поездка 1.txt" "поездка 2.txt") >"$out/linux_window.txt" 2>/dev/null
  grep -v -E '^(Начало|Завершение): ' "$out/linux_window.txt" >"$out/linux_window.cmp" || true
  tr -d '\r' <"$shots/window_run.txt" | grep -v -E '^(Начало|Завершение): ' >"$out/windows_window.cmp" || true
  grep -q "^Fuelkart v\. $version " "$out/windows_window.cmp" || fail "the window does not name version $version"
  cmp "$out/linux_window.cmp" "$out/windows_window.cmp" ||
    { diff "$out/linux_window.cmp" "$out/windows_window.cmp" | head >&2; fail "the installed window's run differs"; }
  (cd examples && "$root/$native/src/cli/fuelkart-cli" --color never --decimal , trip1.txt trip2.txt) \
    2>/dev/null | tail -n +2 >"$out/linux_comma.txt"
  sed -n '/^correction:$/,/^petrol:$/p' "$out/windows_window.cmp" | sed '1,2d;$d' >"$out/window_table.txt"
  cmp "$out/linux_comma.txt" "$out/window_table.txt" ||
    fail "the installed window's correction table is not the command line's"

  # Uninstalled silently: the program folder goes, the settings folder stays.
  wine "$pf/Uninstall.exe" /S
  wineserver -w
  for _ in $(seq 20); do [ -e "$pf" ] || break; sleep 0.5; done
  [ ! -e "$pf" ] || { find "$pf" >&2; fail "the program folder is left after the uninstall"; }
  [ ! -e "$lnk" ] || fail "the Start-menu shortcut is left after the uninstall"
  [ -s "$settings/fuelkart.bcfg" ] || fail "the uninstall took the user's settings"
  echo "test-windows: the installer installs, runs (window: $shots/window.png) and uninstalls"
fi
echo "test-windows: the core tests and the command line pass under Wine"
