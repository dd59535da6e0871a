#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli under limits of its address space (ulimit -v): from a limit where no
# reading thread can be started to one where every record fits, each run either gives
# the table of a run without a limit or fails as a run does, with its «Ошибка: » line
# saying that memory ran out while it read the log, and exit status 1 (below what the
# program needs to start, the same status and a line that says so); never an abort.
# Usage: cli_memory.sh CLI EXAMPLES_DIR
source "$(dirname "$0")/common.sh"
examples=$2

# A hundred copies of one log, every record kept: some tens of megabytes of records.
logs=()
for _ in $(seq 100); do
    logs+=("$examples/trip1.txt")
done
args=(--color never --max-records all "${logs[@]}")
"$cli" "${args[@]}" >"$work/free.out" 2>"$work/free.err" || fail "no limit: run failed"

ok=0 short=0
for kb in 12000 16000 20000 24000 28000 32000 40000 48000 64000 96000 160000 400000; do
    (
        ulimit -v "$kb"
        exec "$cli" "${args[@]}"
    ) >"$work/$kb.out" 2>"$work/$kb.err"
    status=$?
    case $status in
    0)
        cmp -s "$work/$kb.out" "$work/free.out" || fail "$kb KiB: a table unlike the free run's"
        ok=$((ok + 1))
        ;;
    1)
        if grep -qF "Ошибка: Недостаточно памяти для чтения журнала $examples/trip1.txt" \
            "$work/$kb.err"; then
            short=$((short + 1))
        else # before the run starts
            [ "$(cat "$work/$kb.err")" = "fuelkart-cli: Недостаточно памяти" ] ||
                fail "$kb KiB: status 1 without the memory error: $(tail -1 "$work/$kb.err")"
        fi
        ;;
    *)
        # Below what the loader needs to map the program, nothing of it runs.
        grep -qF "error while loading shared libraries" "$work/$kb.err" ||
            fail "$kb KiB: exit status $status: $(tail -2 "$work/$kb.err")"
        ;;
    esac
done
[ "$ok" -gt 0 ] || fail "no limit large enough for the run"
[ "$short" -gt 0 ] || fail "no limit small enough to run out of memory"

# Not even a thread for reading: the logs are read on the one thread, and the table is
# the same.
(
    ulimit -v 60000
    exec "$cli" --color never "$examples/trip1.txt"
) >"$work/one.out" 2>"$work/one.err"
[ $? -eq 0 ] || fail "60000 KiB: $(tail -2 "$work/one.err")"
"$cli" --color never "$examples/trip1.txt" 2>/dev/null | cmp -s - "$work/one.out" ||
    fail "60000 KiB: a table unlike the free run's"

finish "$ok runs within their limit, $short out of memory"
