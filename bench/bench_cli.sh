#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole fuelkart-cli runs against plain programs, best of REPEATS, taking turns:
# - method 0, default grid, on two full-size gas-controller logs (140 000 samples each)
#   against `wc -l` on the same files: the cost of merely reading their bytes;
# - `fuelkart-cli --version` against /bin/true: the start-up.
# usage: bench/bench_cli.sh BUILD_DIR [REPEATS]
set -euo pipefail
build=${1:?build directory}
repeats=${2:-20}
cli=$build/src/cli/fuelkart-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/gen_trip_logs" --out "$work/a.txt" --seed 11 --samples 140000 --petrol-share 0.5
"$build/tools/gen_trip_logs" --out "$work/b.txt" --seed 12 --samples 140000 --petrol-share 0.5
echo "machine: $(nproc) threads, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
ls -l "$work"/a.txt "$work"/b.txt | awk '{print $5, $9}'

source "$(dirname "$0")/best_ms.sh"

best_ms wc wc -l "$work/a.txt" "$work/b.txt" -- cli "$cli" --color never "$work/a.txt" "$work/b.txt"
best_ms true /bin/true -- version "$cli" --version
wc_ms=$best_wc cli_ms=$best_cli true_ms=$best_true version_ms=$best_version
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "wc -l:                  $wc_ms ms"
echo "fuelkart-cli:           $cli_ms ms"
awk -v a="$cli_ms" -v b="$wc_ms" 'BEGIN { printf "run / wc -l:            %.2f\n", a / b }'
echo "/bin/true:              $true_ms ms"
echo "fuelkart-cli --version: $version_ms ms"
awk -v a="$version_ms" -v b="$true_ms" 'BEGIN { printf "--version / true:       %.2f\n", a / b }'
