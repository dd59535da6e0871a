#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole fuelkart-cli run (method 0, default grid) on two full-size gas-controller
# logs, against `wc -l` on the same files: the cost of merely reading their bytes.
# usage: bench/bench_cli.sh BUILD_DIR [REPEATS]
set -euo pipefail
build=${1:?build directory}
repeats=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/gen_trip_logs" --out "$work/a.txt" --seed 11 --samples 140000 --petrol-share 0.5
"$build/tools/gen_trip_logs" --out "$work/b.txt" --seed 12 --samples 140000 --petrol-share 0.5
ls -l "$work"/a.txt "$work"/b.txt | awk '{print $5, $9}'

time_ms() { # command...: best wall time of $repeats runs, in ms
    local best=999999999 t0 t1 d
    for _ in $(seq "$repeats"); do
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s%N)
        d=$(((t1 - t0) / 1000))
        [ "$d" -lt "$best" ] && best=$d
    done
    printf '%d.%03d' $((best / 1000)) $((best % 1000))
}

wc_ms=$(time_ms wc -l "$work/a.txt" "$work/b.txt")
cli_ms=$(time_ms "$build/src/cli/fuelkart-cli" --color never "$work/a.txt" "$work/b.txt")
echo "wc -l:        $wc_ms ms"
echo "fuelkart-cli: $cli_ms ms"
awk -v a="$cli_ms" -v b="$wc_ms" 'BEGIN { printf "ratio:        %.2f\n", a / b }'
