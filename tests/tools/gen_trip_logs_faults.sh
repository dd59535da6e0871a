#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trip log generator writes the example logs byte for byte with the commands that made
# them; varied sensors change only the sensor columns; each fault changes the drive on gas
# only, and what it should: the sensors it names, the petrol time, or the MAP.
#   gen_trip_logs_faults.sh GEN_TRIP_LOGS EXAMPLES_DIR
set -euo pipefail
gen=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }

"$gen" --out "$work/trip1.txt" --seed 1 --samples 12000 --petrol-share 0.45
"$gen" --out "$work/trip2.txt" --seed 2 --samples 9000 --petrol-share 0.25 --mbar
cmp -s "$work/trip1.txt" "$examples/trip1.txt" || fail "trip1.txt is not written as it was"
cmp -s "$work/trip2.txt" "$examples/trip2.txt" || fail "trip2.txt is not written as it was"

common=(--seed 7 --samples 6000 --petrol-share 0.5)
"$gen" --out "$work/plain.txt" "${common[@]}"
"$gen" --out "$work/varied.txt" "${common[@]}" --sensors varied
# Columns: 1 TIME 2 GIRI 3 GAS 4 BENZ 5 MAP 6 T_RID 7 T_GAS 8 PRESS; data from line 3.
columns() { tail -n +3 "$1" | cut -f"$2"; }
cmp -s <(columns "$work/plain.txt" 1-5,8) <(columns "$work/varied.txt" 1-5,8) ||
    fail "varied sensors change more than the temperatures"
[ "$(columns "$work/varied.txt" 7 | sort -u | wc -l)" -gt 8 ] || fail "the gas temperature does not vary"

# fault | the columns that stay | the columns that change on gas
cases=(
  "gas_temperature|1-3,5-8|4"
  "gas_pressure|1-3,5-7|4,8"
  "reducer_temperature|1-3,5-8|4"
  "injector_offset|1-3,5-8|4"
  "map_reference|1-4,6-8|5"
)
petrol_lines=3001 # 6000 * 0.5 samples on petrol, after the two header lines
for c in "${cases[@]}"; do
  IFS='|' read -r fault same changed <<<"$c"
  "$gen" --out "$work/$fault.txt" "${common[@]}" --fault "$fault"
  # The gas time is the petrol time's consequence: compared only where both are shown.
  same_cols=$(sed 's/1-3/1-2/' <<<"$same")
  cmp -s <(columns "$work/varied.txt" "$same_cols") <(columns "$work/$fault.txt" "$same_cols") ||
      fail "$fault: changes columns $same_cols"
  cmp -s <(head -n $petrol_lines "$work/varied.txt") <(head -n $petrol_lines "$work/$fault.txt") ||
      fail "$fault: changes the drive on petrol"
  cmp -s <(columns "$work/varied.txt" "$changed") <(columns "$work/$fault.txt" "$changed") &&
      fail "$fault: leaves columns $changed as they were"
done
"$gen" --out "$work/bad.txt" --fault no_such_fault 2>/dev/null && fail "an unknown fault is taken"
[ "$fails" -eq 0 ] || exit 1
echo "gen_trip_logs: $(( ${#cases[@]} + 3 )) passed, 0 failed"
