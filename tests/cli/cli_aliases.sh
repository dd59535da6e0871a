#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The English spellings of the command line's options and table names do what the
# window's spellings do: the same table and the same log. Each value differs from the
# default and changes the table, so an alias that were read and then dropped shows.
source "$(dirname "$0")/common.sh"
cd "$2" || exit 1

grid=(--decimal , --points '2,0;;2,5;3,0;3,5' --ob-max 2000 --method 0)

# the log less its two clock lines
log_of() { grep -v -E '^(Начало|Завершение): ' "$1"; }

run_cli default 0 "$work/default.out" "$work/default.err" "${grid[@]}" fixture_trip.txt

# original | alias
cases=(
  "--table benz|--table petrol"
  "--table gaz|--table gas"
  "--table benz-n|--table petrol-n"
  "--table gaz-n|--table gas-n"
  "--table kor-ci|--table correction-ci"
  "--table kor --dm-vprysk 0,5|--table correction --inj-minus 0,5"
  "--dp-vprysk 0,5|--inj-plus 0,5"
  "--dm-oboroty 500|--rpm-minus 500"
  "--dp-oboroty 500|--rpm-plus 500"
  "--method 1 --dm-map 0,2|--method 1 --map-minus 0,2"
  "--method 1 --dp-map 0,2|--method 1 --map-plus 0,2"
  "--ob-min 1000|--rpm-from 1000"
  "--ob-max 1500|--rpm-to 1500"
  "--ob-step 250|--rpm-step 250"
)
for c in "${cases[@]}"; do
  read -r -a original <<<"${c%|*}"
  read -r -a alias <<<"${c#*|}"
  run_cli "$c: original" 0 "$work/o.out" "$work/o.err" "${grid[@]}" "${original[@]}" fixture_trip.txt
  run_cli "$c: alias" 0 "$work/a.out" "$work/a.err" "${grid[@]}" "${alias[@]}" fixture_trip.txt
  cmp -s "$work/o.out" "$work/a.out" || fail "$c: the alias writes another table"
  cmp -s <(log_of "$work/o.err") <(log_of "$work/a.err") || fail "$c: the alias logs otherwise"
  cmp -s "$work/o.out" "$work/default.out" && fail "$c: the table is the default one"
done

# --name=value takes the aliases too.
run_cli "equals" 0 "$work/eq.out" "$work/eq.err" "${grid[@]}" --inj-minus=0,5 fixture_trip.txt
run_cli "equals original" 0 "$work/eqo.out" "$work/eqo.err" "${grid[@]}" --dm-vprysk=0,5 fixture_trip.txt
cmp -s "$work/eq.out" "$work/eqo.out" || fail "--inj-minus=0,5 differs from --dm-vprysk=0,5"

finish "${#cases[@]} aliases"
