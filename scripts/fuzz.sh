#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for a while on its corpus.
# Exits non-zero when any target finds a crash, a hang or a broken invariant.
# usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Builds with the `fuzz` preset (into build/fuzz), FUELKART_JOBS jobs at a time (all
# cores by default). FUELKART_FUZZ_FLAGS: more libFuzzer options, e.g. -jobs=4.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
build=build/fuzz # the preset's binary folder
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUELKART_JOBS:-$(nproc)}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$f")"); done
fi
# Real engine-computer exports seed the ECU readers where the shared data is at hand;
# they stay out of the repository.
real_ecu=../shared/data/ecu
status=0
for t in "${targets[@]}"; do
  name=${t#fuzz_}
  t=fuzz_$name
  if [ ! -x "$build/fuzz/$t" ]; then
    echo "no fuzz target $t in $build/fuzz"
    status=1
    continue
  fi
  work=$build/corpus/$name
  mkdir -p "$work"
  if [ -d "fuzz/corpus/$name" ]; then
    cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  fi
  case $name in
    ecu_trim | ecu_log)
      if [ -d "$real_ecu" ]; then
        cp -n "$real_ecu"/*.csv "$real_ecu"/*.txt "$real_ecu"/*.mlg "$work"/ 2>/dev/null || true
      fi
      ;;
  esac
  # The two-controller run loads, pairs and maps both logs per input: smaller inputs
  # keep it fast under the sanitizers.
  max_len=65536
  [ "$name" = sync ] && max_len=16384
  # Inputs far beyond a block and the line bound the target sets from its first bytes.
  [ "$name" = line_reader ] && max_len=1048576
  # Two counts and the engine speeds of at most 63 + 255 records.
  [ "$name" = sync_search ] && max_len=1024
  dict=()
  case $name in
    gas_log | ecu_trim | ecu_log | sync | filters) dict=(-dict=fuzz/logs.dict) ;;
  esac
  echo "== $t for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/$t" -max_total_time="$seconds" -max_len="$max_len" \
      -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$build/$name-" -print_final_stats=1 \
      "${dict[@]}" ${FUELKART_FUZZ_FLAGS:-} "$work" 2>"$build/$name.log"; then
    echo "FINDING in $t: log $build/$name.log"
    # libFuzzer names the input it saved; that file reproduces the finding.
    grep -E 'Test unit written to' "$build/$name.log" | sed 's/.*written to /  artifact: /' || true
    tail -n 30 "$build/$name.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units|cov:' "$build/$name.log" | tail -n 2
  fi
done
exit $status
