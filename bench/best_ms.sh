# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the command-line benchmarks: best_ms, with $repeats set by the caller; the
# machine line; the options of the 255 x 255 grid.

# The machine and its load, for the figures' heading.
machine_line() {
    echo "machine: $(nproc) threads, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
    echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
}

# 255 injection points from 2,00 ms by 0,035 and 255 RPM points from 500 by 16.
big_grid=(--points "$(awk 'BEGIN { for (i = 0; i < 255; ++i) printf "%s%.3f", i ? ";" : "", 2 + 0.035 * i }' |
    tr . ,)" --rpm-from 500 --rpm-to 4564 --rpm-step 16)

# Best wall time of $repeats runs of each command, in ms; the commands take turns, so that
# a change in the machine's load falls on both sides of a ratio alike.
# usage: best_ms NAME COMMAND... [-- NAME COMMAND...]...; sets best_NAME
best_ms() {
    local -a names=() cmds=()
    local name="" cmd=""
    for arg in "$@"; do
        if [ "$arg" = "--" ]; then
            names+=("$name") cmds+=("$cmd") name="" cmd=""
        elif [ -z "$name" ]; then
            name=$arg
        else
            cmd+="$(printf '%q ' "$arg")"
        fi
    done
    names+=("$name") cmds+=("$cmd")
    local -a best=()
    local i t0 t1 d
    for i in "${!names[@]}"; do best[i]=999999999; done
    for _ in $(seq "$repeats"); do
        for i in "${!names[@]}"; do
            t0=$(date +%s%N)
            eval "${cmds[i]}" >/dev/null 2>&1
            t1=$(date +%s%N)
            d=$(((t1 - t0) / 1000))
            [ "$d" -lt "${best[i]}" ] && best[i]=$d
        done
    done
    for i in "${!names[@]}"; do
        printf -v "best_${names[i]}" '%d.%03d' $((best[i] / 1000)) $((best[i] % 1000))
    done
}
