#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli against the practical floor of method 0 (bench/method0_floor.c, one thread,
# built here with cc -O2) and against `wc -l`, in paired runs: every round runs each
# compared command once, in turn, so that a change in the machine's load falls on both sides
# of a ratio alike; a ratio is the median of the rounds' ratios.
# First it checks that the floor prints the same table as fuelkart-cli --max-records all
# on the examples, a full-size pair (2 x 140 000 samples) and a 10 M-sample log, on the
# default grid and on 255 x 255 (the logs are made in a scratch folder, about 430 MB).
# usage: bench/bench_floor.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=${1:?build directory}
rounds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
examples=$here/../examples
cli=$build/src/cli/fuelkart-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
floor=$work/method0_floor
cc -O2 -o "$floor" "$here/method0_floor.c" -lm
gen=$build/tools/gen_trip_logs
"$gen" --out "$work/a.txt" --seed 11 --samples 140000 --petrol-share 0.5
"$gen" --out "$work/b.txt" --seed 12 --samples 140000 --petrol-share 0.5
"$gen" --out "$work/big.txt" --seed 5 --samples 10000000 --petrol-share 0.5
# 255 injection-time points from 2,00 by 0,04 ms; 255 RPM points from 500 by 20.
points=$(awk 'BEGIN { for (i = 0; i < 255; i++) printf "%s%.2f", (i ? ";" : ""), 2 + 0.04 * i }' |
    tr . ,)
big=(--points "$points" --ob-min 500 --ob-max 5580 --ob-step 20)
small=("$examples/trip1.txt" "$examples/trip2.txt")
pair=("$work/a.txt" "$work/b.txt")
long=("$work/big.txt")

echo "machine: $(nproc) threads, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# The same table, byte for byte.
for logs in small pair long; do
    declare -n files=$logs
    for grid in default 255x255; do
        args=()
        [ "$grid" = 255x255 ] && args=("${big[@]}")
        "$cli" --max-records all --color never "${args[@]}" "${files[@]}" >"$work/cli.out" 2>/dev/null
        "$floor" "${args[@]}" "${files[@]}" >"$work/floor.out"
        if ! cmp -s "$work/cli.out" "$work/floor.out"; then
            echo "the floor's table differs from fuelkart-cli's: $logs, $grid" >&2
            exit 1
        fi
    done
    unset -n files
done
echo "tables: the floor prints the same bytes as fuelkart-cli --max-records all (6 cases)"

# A command line, quoted for eval.
quoted() { printf '%q ' "$@"; }

# Paired runs; prints each command's median time and the median of its ratios to the first.
# usage: paired TITLE NAME COMMAND [NAME COMMAND]... (each COMMAND from quoted)
paired() {
    local title=$1
    shift
    local -a names=() cmds=()
    while [ $# -gt 0 ]; do
        names+=("$1") cmds+=("$2")
        shift 2
    done
    local i r t0 t1
    : >"$work/times"
    for r in $(seq "$rounds"); do
        local line=""
        for i in "${!names[@]}"; do
            t0=$EPOCHREALTIME
            eval "${cmds[i]}" >/dev/null 2>&1
            t1=$EPOCHREALTIME
            line+="${t0/./} ${t1/./} "
        done
        echo "$line" >>"$work/times"
    done
    awk -v title="$title" -v names="${names[*]}" '
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        { for (i = 1; i <= NF / 2; i++) { d[i, NR] = ($(2 * i) - $(2 * i - 1)) / 1000 } }
        END {
            k = split(names, name, " ")
            printf "%s\n", title
            for (i = 1; i <= k; i++) {
                for (r = 1; r <= NR; r++) { t[r] = d[i, r]; q[r] = d[i, r] / d[1, r] }
                printf "  %-12s median %9.2f ms", name[i], median(t, NR)
                if (i > 1) printf "   %s / %s: %.3f", name[1], name[i], 1 / median(q, NR)
                printf "\n"
            }
        }' "$work/times"
}

for logs in small pair long; do
    declare -n files=$logs
    for grid in default 255x255; do
        args=()
        [ "$grid" = 255x255 ] && args=("${big[@]}")
        n=$rounds
        [ "$logs" = long ] && rounds=$(((rounds + 3) / 4))
        paired "method 0, --max-records all, $logs logs, $grid grid" \
            fuelkart "$(quoted "$cli" --max-records all --color never "${args[@]}" "${files[@]}")" \
            floor "$(quoted "$floor" "${args[@]}" "${files[@]}")" \
            wc "$(quoted wc -l "${files[@]}")"
        rounds=$n
    done
    unset -n files
done
for grid in default 255x255; do
    args=()
    [ "$grid" = 255x255 ] && args=("${big[@]}")
    paired "whole default run (record limit 131072), pair, $grid grid" \
        fuelkart "$(quoted "$cli" --color never "${args[@]}" "${pair[@]}")" \
        wc "$(quoted wc -l "${pair[@]}")"
done

# Peak memory per record with --max-records all (records of both fuels together).
echo "peak memory, --max-records all:"
for logs in pair long; do
    declare -n files=$logs
    for grid in default 255x255; do
        args=()
        [ "$grid" = 255x255 ] && args=("${big[@]}")
        /usr/bin/time -f '%M' -o "$work/time" "$cli" --max-records all --color never "${args[@]}" \
            "${files[@]}" >/dev/null 2>"$work/log"
        records=$(grep -E '^Записей движения на (бензине|газе): ' "$work/log" |
            awk '{ n += $NF } END { print n }')
        kb=$(tail -1 "$work/time")
        awk -v l="$logs" -v g="$grid" -v k="$kb" -v r="$records" \
            'BEGIN { printf "  %-5s %-8s %9d records %6.1f MB %6.1f bytes a record\n", l, g, r, k / 1024, k * 1024 / r }'
    done
    unset -n files
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
