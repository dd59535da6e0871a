#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli --diagnostics: the same table and log as without it, then an empty line
# and a line per check; a fault of a generated drive found and nothing else; none for the
# engine-computer method; the report carrying the same checks.
# Usage: cli_diagnostics.sh CLI TESTS_CLI_DIR GEN_TRIP_LOGS
source "$(dirname "$0")/common.sh"
examples=$2/../../examples
gen=$3
trips=("$examples/trip1.txt" "$examples/trip2.txt")
base=(--decimal , --color never)

log_of() {
    grep -v -e '^Начало: ' -e '^Завершение: ' "$1"
}

run_cli plain 0 "$work/plain.out" "$work/plain.err" "${base[@]}" "${trips[@]}"
run_cli checks 0 "$work/checks.out" "$work/checks.err" "${base[@]}" --diagnostics "${trips[@]}"
rows=$(wc -l <"$work/plain.out")
cmp -s <(head -n "$rows" "$work/checks.out") "$work/plain.out" || fail "--diagnostics changed the table"
cmp -s <(log_of "$work/checks.err") <(log_of "$work/plain.err") || fail "--diagnostics changed the log"
tail -n +"$((rows + 1))" "$work/checks.out" >"$work/lines"
[ "$(head -n1 "$work/lines")" = "" ] || fail "no empty line after the table"
kinds=$(tail -n +2 "$work/lines" | cut -f1 | tr '\n' ' ')
[ "$kinds" = "gas_temperature gas_pressure reducer_temperature injector_offset map_reference " ] ||
    fail "checks: '$kinds'"
tail -n +2 "$work/lines" | cut -f2 | grep -qvE '^(в порядке|нет вывода)$' && fail "the examples raised a fault"
grep -qF $'reducer_temperature\tнет вывода\tT_RID почти не менялась' "$work/lines" ||
    fail "no plain word on the reducer temperature that did not vary"

# A drive whose gas temperature compensation is off.
"$gen" --out "$work/fault.txt" --samples 30000 --seed 1 --fault gas_temperature || fail "gen_trip_logs"
run_cli fault 0 "$work/fault.out" "$work/fault.err" "${base[@]}" --diagnostics --method 2 "$work/fault.txt"
grep -qF $'gas_temperature\tнеисправность\tСмесь на газе беднеет на 0,4' "$work/fault.out" ||
    fail "the gas temperature fault was not found"
[ "$(grep -c $'\tнеисправность\t' "$work/fault.out")" -eq 1 ] || fail "more than one fault raised"

# The engine-computer method reads no gas-controller log.
run_cli ecu 0 "$work/ecu.out" "$work/ecu.err" "${base[@]}" --diagnostics --method 4 "$examples/drive3_ecu.csv"
grep -qF "Диагностика: метод не читает журналы газового контроллера." "$work/ecu.out" ||
    fail "method 4: no word that it has no checks"

# The report holds the same verdicts.
run_cli report 0 "$work/report.out" "$work/report.err" "${base[@]}" --report "$work/r.json" --method 2 "$work/fault.txt"
[ "$(grep -c '"kind": ' "$work/r.json")" -eq 5 ] || fail "report: not five checks"
grep -qF '"kind": "gas_temperature", "tested": true, "detected": true' "$work/r.json" ||
    fail "report: the fault is not detected"
cmp -s "$work/report.out" <("$cli" "${base[@]}" --method 2 "$work/fault.txt" 2>/dev/null) ||
    fail "report: the table changed"

run_cli compare 2 "$work/cmp.out" "$work/cmp.err" --diagnostics --compare "$examples/current_gas_map.txt" "$examples/current_gas_map.txt"
expect_err cmp "--diagnostics несовместим с --compare"

finish
