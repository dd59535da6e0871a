#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli and numbers longer than 64 bits in option values: taken as the number
# they are, or refused; never wrapped modulo 2^64 (2^64 read as 0, 2^64 + 1 as 1).
# Usage: cli_long_numbers.sh CLI TESTS_CLI_DIR
source "$(dirname "$0")/common.sh"
dir=$2
examples=$dir/../../examples
trip=$examples/trip1.txt
two64=18446744073709551616

run_cli free 0 "$work/free.out" "$work/free.err" --color never "$trip"

# Limits far above every value in the log keep every line.
run_cli step 0 "$work/step.out" "$work/step.err" --color never --max-step "GIRI $two64" "$trip"
expect_err step "Фильтр шаг GIRI <= $two64: отброшено 0 строк"
cmp -s "$work/step.out" "$work/free.out" || fail "step: a table unlike the unfiltered run's"
run_cli where 0 "$work/where.out" "$work/where.err" --color never \
    --where "T_RID < 1$(printf '0%.0s' $(seq 40))" "$trip"
expect_err where "отброшено 0 строк"
cmp -s "$work/where.out" "$work/free.out" || fail "where: a table unlike the unfiltered run's"

# Beyond their range: refused.
run_cli cap 2 "$work/cap.out" "$work/cap.err" --apply "$examples/current_gas_map.txt" \
    --apply-out "$work/new.txt" --cap "$two64" "$trip"
expect_err cap "недопустимое значение --cap: $two64"
[ ! -e "$work/new.txt" ] || fail "cap: the new map was written"
run_cli method 2 "$work/method.out" "$work/method.err" --method 18446744073709551617 "$trip"
expect_err method "недопустимое значение --method: 18446744073709551617"

finish
