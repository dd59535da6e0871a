#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli end to end with engine-computer logs: method 4, and method 5 with the
# file type detection, the trim choice and the synchronisation trace.
# Usage: cli_ecu_end_to_end.sh CLI TESTS_CLI_DIR
source "$(dirname "$0")/common.sh"
examples=$2/../../examples
gas=$examples/drive3_gas.txt
ecu=$examples/drive3_ecu.csv

# run NAME EXPECTED_STATUS ARGS...: stdout to $work/NAME.out, stderr to $work/NAME.err
run() {
    local name=$1 want=$2
    shift 2
    run_cli "$name" "$want" "$work/$name.out" "$work/$name.err" --decimal , --color never "$@"
}

run method4 0 --method 4 "$ecu"
expect_err method4 "Загрузка \"$ecu\" (1 2 3 4)..."
expect_err method4 "Загружено записей движения: 1976"
[ "$(head -1 "$work/method4.out")" = "$(printf 'Впр\\Об\t500\t1000\t1500\t2000\t2500\t3000\t3500\t4000\t4500')" ] ||
    fail "method4: header row"
[ "$(wc -l <"$work/method4.out")" -eq 18 ] || fail "method4: 18 rows expected"
grep -qP '\t-?[0-9]+,[0-9]\t' "$work/method4.out" || fail "method4: no value in the map"

for order in gas_first ecu_first; do
    if [ $order = gas_first ]; then files=("$gas" "$ecu"); else files=("$ecu" "$gas"); fi
    run "method5_$order" 0 --method 5 --sync-trace "$work/trace_$order.csv" "${files[@]}"
    expect_err "method5_$order" "Определён файл данных газового контроллера:"
    expect_err "method5_$order" "Определён файл данных контроллера двигателя:"
    expect_err "method5_$order" "Загрузка: $ecu (2 3 1)..."
    expect_err "method5_$order" "Подбор коэффициентов синхронизации данных. Подождите..."
    expect_err "method5_$order" "Коэффициенты: K = 2,20   B = 12."
done
cmp -s "$work/method5_gas_first.out" "$work/method5_ecu_first.out" || fail "method5: order matters"
trace=$work/trace_gas_first.csv
[ "$(head -1 "$trace")" = "record,ecu_rpm,gas_rpm" ] || fail "trace: header"
[ "$(wc -l <"$trace")" -eq 2001 ] || fail "trace: 2000 records expected"
awk -F, 'NR > 1 && (NF != 3 || $1 != NR - 2) { bad = 1 } END { exit bad }' "$trace" ||
    fail "trace: rows are not record,ecu,gas in order"

# Typed coefficients skip the search.
run method5_typed 0 --method 5 --k 2.2 --b 12 "$gas" "$ecu"
grep -qF "Подбор" "$work/method5_typed.err" && fail "method5_typed: searched"
cmp -s "$work/method5_typed.out" "$work/method5_gas_first.out" || fail "method5_typed: other map"

run method5_no_ltft 0 --method 5 --ltft "Отключено" "$gas" "$ecu"
expect_err method5_no_ltft "Загрузка: $ecu (-1 3 1)..."

run bad_stft 2 --method 5 --stft "STFT" "$gas" "$ecu"
expect_err bad_stft "--stft"
expect_err bad_stft '"Short term fuel trim (%)"'
run ltft_needs_method5 2 --method 4 --ltft "Отключено" "$ecu"
expect_err ltft_needs_method5 "--method 5"

run only_one_file 1 --method 5 --sync-trace "$work/none.csv" "$gas"
expect_err only_one_file "Ошибка: Не определены все необходимые исходные данные."
[ ! -e "$work/none.csv" ] || fail "only_one_file: a failed run wrote the trace"

run bad_k 1 --method 5 --k 0 "$gas" "$ecu"
expect_err bad_k "Ошибка: Задан некорректный коэффициент \"К\" !"

finish
