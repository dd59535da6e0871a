#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time and peak memory of fuelkart-cli --max-records all on long gas-controller logs
# (1 M and 10 M samples), methods 0 and 3, on the default grid and on 255 x 255.
# The logs are made under a scratch folder (about 460 MB) and removed at the end.
# usage: bench/bench_records.sh BUILD_DIR
set -euo pipefail
build=${1:?build directory}
cli=$build/src/cli/fuelkart-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "machine: $(nproc) threads, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# 255 injection-time points from 2,00 by 0,04 ms; 255 RPM points from 500 by 20.
points=$(awk 'BEGIN { for (i = 0; i < 255; i++) printf "%s%.2f", (i ? ";" : ""), 2 + 0.04 * i }' |
    tr . ,)
big=(--points "$points" --ob-min 500 --ob-max 5580 --ob-step 20)
printf '%-9s %-6s %-9s %9s %8s %9s %8s\n' samples method grid records time peak bytes/rec
for samples in 1000000 10000000; do
    log=$work/$samples.txt
    "$build/tools/gen_trip_logs" --out "$log" --seed 5 --samples "$samples" --petrol-share 0.5
    for method in 0 3; do
        for grid in default 255x255; do
            args=()
            [ "$grid" = 255x255 ] && args=("${big[@]}")
            # Best time of three runs (the first after writing the log also waits for its
            # write-back); the peak memory is the same in each.
            best=
            for _ in 1 2 3; do
                /usr/bin/time -f '%e %M' -o "$work/time" "$cli" --max-records all --method "$method" \
                    --color never "${args[@]}" "$log" >/dev/null 2>"$work/log"
                if [ -z "$best" ] || awk -v a="$(cut -d' ' -f1 "$work/time")" -v b="${best%% *}" \
                    'BEGIN { exit !(a < b) }'; then
                    best=$(cat "$work/time")
                fi
            done
            echo "$best" >"$work/time"
            records=$(grep -E '^Записей движения на (бензине|газе): ' "$work/log" |
                awk '{ n += $NF } END { print n }')
            read -r secs kb <"$work/time"
            printf '%-9s %-6s %-9s %9s %7ss %7sMB %8.1f\n' "$samples" "$method" "$grid" "$records" \
                "$secs" $((kb / 1024)) "$(awk -v k="$kb" -v r="$records" 'BEGIN { print k * 1024 / r }')"
        done
    done
    rm -f "$log"
done
