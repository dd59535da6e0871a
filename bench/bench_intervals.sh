#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the correction intervals cost: whole fuelkart-cli runs of methods 0 to 3 on two
# full-size gas-controller logs (140 000 samples each), --table kor against --table kor-ci,
# best of REPEATS, taking turns; on the default grid and on 255 x 255 cells.
# usage: bench/bench_intervals.sh BUILD_DIR [REPEATS]
set -euo pipefail
build=${1:?build directory}
repeats=${2:-20}
cli=$build/src/cli/fuelkart-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/gen_trip_logs" --out "$work/a.txt" --seed 11 --samples 140000
"$build/tools/gen_trip_logs" --out "$work/b.txt" --seed 12 --samples 140000
source "$(dirname "$0")/best_ms.sh"
machine_line

printf '| grid | method | kor, ms | kor-ci, ms | ratio |\n|---|---|---|---|---|\n'
for grid in default 255x255; do
    extra=()
    [ "$grid" = 255x255 ] && extra=("${big_grid[@]}")
    for m in 0 1 2 3; do
        best_ms kor "$cli" --method "$m" "${extra[@]}" "$work/a.txt" "$work/b.txt" -- \
            ci "$cli" --method "$m" "${extra[@]}" --table kor-ci "$work/a.txt" "$work/b.txt"
        awk -v g="$grid" -v m="$m" -v a="$best_kor" -v b="$best_ci" \
            'BEGIN { printf "| %s | %s | %.1f | %.1f | %.2f |\n", g, m, a, b, b / a }'
    done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
