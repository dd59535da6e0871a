#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli in Russian and in English: each run of the table gives the same numbers in
# both, on standard output, in the progress log and in the files it writes; only the texts
# differ (the corner heading, the export's caption, the log's words), and the English run
# writes no Russian. Then how the language is chosen: --lang, FUELKART_LANG, the default.
# Usage: cli_languages.sh CLI FIXTURE_DIR
source "$(dirname "$0")/common.sh"
cd "$2" || exit 1
ex=../../examples

# NAME|OPTIONS: one run a line; each also writes --export and --csv where it may.
runs=(
    "method 0|--method 0 $ex/trip1.txt $ex/trip2.txt"
    "method 1 petrol|--method 1 --table benz $ex/trip1.txt"
    "method 2 gas|--method 2 --table gaz $ex/trip2.txt"
    "method 3 counts|--method 3 --table gaz-n $ex/trip1.txt"
    "intervals|--table kor-ci --min-hits 3 $ex/trip1.txt $ex/trip2.txt"
    "filters|--where 'GIRI >= 1500' --settle 5 $ex/trip1.txt"
    "method 4|--method 4 $ex/drive3_ecu.csv"
    "method 5|--method 5 $ex/drive3_gas.txt $ex/drive3_ecu.csv"
    "failed run|--method 0 $ex/drive3_ecu.csv"
)

# The digits of each line of a log, without the lines that tell the time of day.
log_numbers() {
    grep -vE '^(Начало|Start|Завершение|End): ' "$1" | tr -cd '0-9\n'
}

for entry in "${runs[@]}"; do
    name=${entry%%|*}
    eval "opts=(${entry#*|})"
    for lang in ru en; do
        mkdir -p "$work/$lang"
        "$cli" --lang "$lang" --decimal , "${opts[@]}" --export "$work/$lang/export.txt" \
            --csv "$work/$lang/table.csv" >"$work/$lang/out" 2>"$work/$lang/err"
        echo $? >"$work/$lang/status"
    done
    cmp -s "$work/ru/status" "$work/en/status" ||
        fail "$name: exit status $(cat "$work/ru/status") in Russian, $(cat "$work/en/status") in English"
    # Standard output and the CSV: the same but for the corner cell.
    for f in out table.csv; do
        [ -e "$work/ru/$f" ] || continue
        diff <(sed '1s/^[^\t;]*//' "$work/ru/$f") <(sed '1s/^[^\t;]*//' "$work/en/$f") >&2 ||
            fail "$name: $f differs beyond the corner"
    done
    if [ -s "$work/ru/out" ]; then
        head -c 12 "$work/ru/out" | grep -q '^Впр\\Об' || fail "$name: Russian corner"
        head -c 12 "$work/en/out" | grep -q '^Inj\\RPM' || fail "$name: English corner"
    fi
    # The text export: the caption line and the corner differ, every cell is the same.
    if [ -e "$work/ru/export.txt" ]; then
        diff <(sed '1d; 2s/^[^\t]*//' "$work/ru/export.txt") \
            <(sed '1d; 2s/^[^\t]*//' "$work/en/export.txt") >&2 || fail "$name: export cells differ"
        head -n 1 "$work/en/export.txt" | grep -q '^Correction map data of ' ||
            fail "$name: English export caption: $(head -n 1 "$work/en/export.txt")"
    fi
    diff <(log_numbers "$work/ru/err") <(log_numbers "$work/en/err") >&2 ||
        fail "$name: the logs' numbers differ"
    if grep -nP '\p{Cyrillic}' "$work/en/err" "$work/en/out" >&2; then
        fail "$name: Russian in the English run"
    fi
    rm -rf "$work/ru" "$work/en"
done

# The choice: --lang over FUELKART_LANG over Russian; never the locale.
trip=("$ex/trip1.txt")
FUELKART_LANG=en "$cli" "${trip[@]}" >/dev/null 2>"$work/env.err"
grep -q '^Start: ' "$work/env.err" || fail "FUELKART_LANG=en: $(head -n 2 "$work/env.err")"
FUELKART_LANG=en "$cli" --lang ru "${trip[@]}" >/dev/null 2>"$work/over.err"
grep -q '^Начало: ' "$work/over.err" || fail "--lang ru over FUELKART_LANG=en"
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 "$cli" "${trip[@]}" >/dev/null 2>"$work/locale.err"
grep -q '^Начало: ' "$work/locale.err" || fail "an English locale changed the language"
# Usage errors in the chosen language, also for an option before --lang.
run_cli "English usage error" 2 "$work/out" "$work/usage.err" --method 9 --lang=en "${trip[@]}"
grep -qxF 'fuelkart-cli: invalid value of --method: 9 (from 0 to 5)' "$work/usage.err" ||
    fail "English usage error: $(cat "$work/usage.err")"
grep -qxF 'More: fuelkart-cli --help' "$work/usage.err" || fail "English usage hint"
for bad in "--lang de" "--lang" "FUELKART_LANG=fr"; do
    case $bad in
    FUELKART_LANG=*) FUELKART_LANG=${bad#*=} "$cli" "${trip[@]}" >"$work/out" 2>"$work/bad.err" ;;
    *) "$cli" "${trip[@]}" $bad >"$work/out" 2>"$work/bad.err" ;;
    esac
    status=$?
    [ "$status" -eq 2 ] || fail "$bad: exit status $status"
    [ ! -s "$work/out" ] || fail "$bad: wrote a table"
done
run_cli "help in English" 0 "$work/help.en" /dev/null --lang en --help
run_cli "help" 0 "$work/help.ru" /dev/null --help
cmp -s "$work/help.en" "$work/help.ru" || fail "the help differs with --lang en"

finish
