#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli as other command-line tools behave: standard input as "-", no colour
# where the terminal asks for none, nothing on standard output after a failed run,
# set-up values it cannot take refused by name, and refusals that say why.
# Usage: cli_conventions.sh CLI TESTS_CLI_DIR
source "$(dirname "$0")/common.sh"
examples=$2/../../examples
trip=$2/fixture_trip.txt
gas=$examples/drive3_gas.txt
ecu=$examples/drive3_ecu.csv

# run NAME EXPECTED_STATUS ARGS...: stdout to $work/NAME.out, stderr to $work/NAME.err
run() {
    local name=$1 want=$2
    shift 2
    run_cli "$name" "$want" "$work/$name.out" "$work/$name.err" --decimal , --color never "$@"
}
log_of() { grep -v -E '^(Начало|Завершение): ' "$1"; }

# "-" is standard input, for methods 0 to 3 and for either log of method 5.
run file 0 "$trip"
"$cli" --decimal , --color never - <"$trip" >"$work/stdin.out" 2>"$work/stdin.err" ||
    fail "stdin: exit status"
cmp -s "$work/file.out" "$work/stdin.out" || fail "stdin: another table than the file's"
expect_err stdin 'Загрузка "-" (1 2 3 4)...'
run pair 0 --method 5 "$gas" "$ecu"
"$cli" --decimal , --color never --method 5 - "$ecu" <"$gas" >"$work/pair_stdin.out" \
    2>"$work/pair_stdin.err" || fail "pair_stdin: exit status"
cmp -s "$work/pair.out" "$work/pair_stdin.out" || fail "pair_stdin: another table"
expect_err pair_stdin "Загрузка: - (1 2 3)..."

# --color auto paints on a terminal, unless NO_COLOR or TERM=dumb say otherwise.
on_terminal() { # NAME ENV...: the table written to a pseudo-terminal
    local name=$1
    shift
    env "$@" script -qec "'$cli' --decimal , --color auto '$trip' 2>/dev/null" /dev/null \
        >"$work/$name.tty" </dev/null
}
if script -qec true /dev/null >/dev/null 2>&1; then
    on_terminal painted TERM=xterm
    grep -q $'\x1b\\[48;2;' "$work/painted.tty" || fail "terminal: not painted"
    for e in NO_COLOR=1 TERM=dumb; do
        on_terminal plain "$e"
        grep -q $'\x1b' "$work/plain.tty" && fail "$e: painted"
        grep -qF '1000' "$work/plain.tty" || fail "$e: no table"
    done
    on_terminal empty_no_color TERM=xterm NO_COLOR=
    grep -q $'\x1b\\[48;2;' "$work/empty_no_color.tty" || fail "NO_COLOR empty: not painted"
fi

# A narrower colour range paints the same cells more strongly; 100 is the default.
"$cli" --decimal , --color always "$trip" >"$work/range100.out" 2>/dev/null
"$cli" --decimal , --color always --colour-range 100 "$trip" >"$work/range100b.out" 2>/dev/null
cmp -s "$work/range100.out" "$work/range100b.out" || fail "colour range 100 is not the default"
"$cli" --decimal , --color always --colour-range 10 "$trip" >"$work/range10.out" 2>/dev/null
cmp -s "$work/range100.out" "$work/range10.out" && fail "colour range 10 paints as 100"

# A failed run writes nothing to standard output.
run failed 1 "$ecu"
[ -s "$work/failed.out" ] && fail "failed run: wrote a table"
expect_err failed "Не найдено данных в файле $ecu"
expect_err failed "Это журнал контроллера двигателя: его читают метод 4 и метод 5"

# Usage errors name the option and what it takes.
while IFS='|' read -r args words; do
    read -ra a <<<"$args"
    run usage 2 "${a[@]}" "$trip"
    expect_err usage "$words"
    [ -s "$work/usage.out" ] && fail "$args: wrote a table"
done <<'EOF'
--dm-vprysk abc|недопустимое значение --dm-vprysk: abc
--inj-plus -1|недопустимое значение --inj-plus: -1
--ob-step 0|недопустимое значение --ob-step: 0
--rpm-step 0|недопустимое значение --rpm-step: 0
--ob-min 5x|недопустимое значение --ob-min: 5x
--dm-map 0,0,1|недопустимое значение --dm-map: 0,0,1
--colour-range 30|недопустимое значение --colour-range: 30
--csv-format comma|параметр --csv-format требует --csv
--pdf-colour|параметр --pdf-colour требует --pdf
--max-records 10_000|недопустимое значение --max-records: 10_000
EOF

# The record limit as the window's box takes it.
run grouped 0 --max-records "1 000" "$trip"
run plain 0 --max-records 1000 "$trip"
cmp -s "$work/grouped.out" "$work/plain.out" || fail "1 000 is not 1000"
run all_ru 0 --max-records все "$trip"
run all_en 0 --max-records all "$trip"
cmp -s "$work/all_ru.out" "$work/all_en.out" || fail "все is not all"

# A folder as a log is a usage error, like a missing file.
mkdir "$work/folder"
run folder 2 "$work/folder"
expect_err folder "это папка, а не журнал поездки: $work/folder"

# A map that cannot be read says why.
run no_map 2 --apply "$work/none.txt" --apply-out "$work/new.txt" "$trip"
expect_err no_map "Не удалось прочитать файл $work/none.txt: нет такого файла"
run folder_map 2 --apply "$work/folder" --apply-out "$work/new.txt" "$trip"
expect_err folder_map "Не удалось прочитать файл $work/folder: это папка"

# A folder where the temporary file of a write goes is named.
mkdir "$work/out.txt.fk~"
run temp_folder 3 --export "$work/out.txt" "$trip"
expect_err temp_folder "на месте временного файла $work/out.txt.fk~ стоит папка"

# Method 5 names each file it does not take, and the log that is missing.
printf 'a;b;c\n1;2;3\n' >"$work/other.csv"
run refused 1 --method 5 "$work/other.csv" "$ecu"
expect_err refused "Файл не принят: в первых строках нет заголовка"
expect_err refused "$work/other.csv"
expect_err refused "а не определён журнал газового контроллера"

# The help names the short option and the end of options.
"$cli" --help >"$work/help.txt"
grep -qE -- '^ +-h, --help' "$work/help.txt" || fail "help: no -h"
grep -qE -- '^ +-- +' "$work/help.txt" || fail "help: no --"

finish
