#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the diagnostics cost: whole fuelkart-cli runs of method 0 on two full-size
# gas-controller logs (140 000 samples each, sensors wandering), the map alone against the
# map with --diagnostics, best of REPEATS, taking turns; on the default grid and on
# 255 x 255 cells.
# usage: bench/bench_diagnostics.sh BUILD_DIR [REPEATS]
set -euo pipefail
build=${1:?build directory}
repeats=${2:-15}
cli=$build/src/cli/fuelkart-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/gen_trip_logs" --out "$work/a.txt" --seed 11 --samples 140000 --sensors varied
"$build/tools/gen_trip_logs" --out "$work/b.txt" --seed 12 --samples 140000 --sensors varied
source "$(dirname "$0")/best_ms.sh"
machine_line

printf '| grid | map, ms | map and diagnostics, ms | ratio |\n|---|---|---|---|\n'
for grid in default 255x255; do
    extra=()
    [ "$grid" = 255x255 ] && extra=("${big_grid[@]}")
    best_ms map "$cli" "${extra[@]}" "$work/a.txt" "$work/b.txt" -- \
        diag "$cli" "${extra[@]}" --diagnostics "$work/a.txt" "$work/b.txt"
    awk -v g="$grid" -v a="$best_map" -v b="$best_diag" \
        'BEGIN { printf "| %s | %.1f | %.1f | %.2f |\n", g, a, b, b / a }'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
