#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli and the files it writes: exit statuses, what a failed run leaves, what a
# path names (link, mode, read-only, device, FIFO), outputs onto inputs, and outside
# text on standard error.
# Usage: cli_outputs.sh CLI TESTS_CLI_DIR
source "$(dirname "$0")/common.sh"
dir=$2
examples=$dir/../../examples

grid=(--decimal , --color never --points '2,0;;2,5;3,0;3,5' --ob-max 2000)
cp "$dir/fixture_trip.txt" "$work/trip.txt"
trip=$work/trip.txt

# run NAME EXPECTED_STATUS ARGS...: stdout to $work/NAME.out, stderr to $work/NAME.err
run() {
    local name=$1 want=$2
    shift 2
    run_cli "$name" "$want" "$work/$name.out" "$work/$name.err" "${grid[@]}" "$@"
}

# Standard output that cannot take the table.
"$cli" "${grid[@]}" "$trip" >/dev/full 2>"$work/full.err"
[ $? -eq 3 ] || fail "/dev/full: not status 3"
grep -qF "Не удалось записать стандартный вывод: нет места на диске" "$work/full.err" ||
    fail "/dev/full: no message"

# A failed run writes no file and says so; the earlier outputs stay.
echo "old map" >"$work/map.txt"
echo "old pdf" >"$work/map.pdf"
run failed_run 1 --export "$work/map.txt" --pdf "$work/map.pdf" "$dir/expected_log.txt"
[ "$(cat "$work/map.txt")" = "old map" ] || fail "failed_run: export replaced"
[ "$(cat "$work/map.pdf")" = "old pdf" ] || fail "failed_run: pdf replaced"
expect_err failed_run "файлы не записаны: $work/map.txt, $work/map.pdf"
grep -qF "Данные сохранены" "$work/failed_run.err" && fail "failed_run: logged a save"

# A link stays a link and its target is replaced; a mode is kept.
mkdir "$work/real"
echo "old" >"$work/real/target.txt"
chmod 600 "$work/real/target.txt"
ln -s real/target.txt "$work/link.txt"
run link 0 --export "$work/link.txt" "$trip"
[ -L "$work/link.txt" ] || fail "link: no longer a link"
head -1 "$work/real/target.txt" | grep -qF "Данные карты изменений" || fail "link: target not written"
[ "$(stat -c %a "$work/real/target.txt")" = 600 ] || fail "link: mode not kept"
[ "$(ls -A "$work/real")" = target.txt ] || fail "link: files left beside the target"

# No write permission: refused by name, untouched, also for root.
echo "keep me" >"$work/ro.txt"
chmod 444 "$work/ro.txt"
run read_only 3 --export "$work/ro.txt" "$trip"
expect_err read_only "Не удалось записать файл $work/ro.txt: нет доступа"
[ "$(cat "$work/ro.txt")" = "keep me" ] || fail "read_only: replaced"

# A device or a pipe is written into, never replaced.
"$cli" "${grid[@]}" --export /dev/stdout "$trip" 2>/dev/null | grep -qF "Данные карты изменений" ||
    fail "/dev/stdout: no export in the pipe"
mkfifo "$work/fifo"
exec 3<>"$work/fifo" # a reader that is there before the write starts
run fifo 0 --export "$work/fifo" "$trip"
timeout 5 head -n 1 <&3 | grep -qF "Данные карты изменений" || fail "fifo: reader got no export"
exec 3<&-
[ -p "$work/fifo" ] || fail "fifo: no longer a FIFO"
run fifo_no_reader 3 --export "$work/fifo" "$trip"
[ -p "$work/fifo" ] || fail "fifo_no_reader: no longer a FIFO"

# A name as long as the file system allows, and a temporary file left by a kill.
long=$(printf 'm%.0s' $(seq 1 255))
run long_name 0 --export "$work/real/$long" "$trip"
[ -s "$work/real/$long" ] || fail "long_name: not written"
echo "left over" >"$work/real/target.txt.fk~"
run stale_temp 0 --export "$work/real/target.txt" "$trip"
[ -e "$work/real/target.txt.fk~" ] && fail "stale_temp: temporary file left"

# An output that names an input (also through a link or a hard link): usage error,
# nothing read or written.
ln -s trip.txt "$work/trip_link.txt"
ln "$trip" "$work/trip_hard.txt"
before=$(md5sum <"$trip")
for out in "$trip" "$work/trip_link.txt" "$work/trip_hard.txt" "$work/../$(basename "$work")/trip.txt"; do
    for opt in --export --pdf; do
        run onto_input 2 "$opt" "$out" "$trip"
        expect_err onto_input "$trip"
        [ -s "$work/onto_input.out" ] && fail "onto_input $opt $out: ran"
    done
done
run trace_onto_input 2 --method 5 --sync-trace "$trip" "$trip"
cp "$trip" "$work/current.txt"
run new_map_onto_current 2 --apply "$work/current.txt" --apply-out "$work/current.txt" "$trip"
expect_err new_map_onto_current "- это входной файл $work/current.txt"
cmp -s "$trip" "$work/current.txt" || fail "new_map_onto_current: the current map changed"
run two_outputs_one_file 2 --export "$work/same.txt" --pdf "$work/same.txt" "$trip"
[ -e "$work/same.txt" ] && fail "two_outputs_one_file: written"
[ "$(md5sum <"$trip")" = "$before" ] || fail "onto_input: the input changed"

# Every output is attempted; each failure names its file; status 3.
mkdir "$work/a_dir"
run one_fails 3 --method 5 --sync-trace "$work/a_dir" --export "$work/after.txt" \
    "$examples/drive3_gas.txt" "$examples/drive3_ecu.csv"
expect_err one_fails "Не удалось записать файл $work/a_dir: это папка"
[ -s "$work/after.txt" ] || fail "one_fails: the export after the trace was not written"
run both_fail 3 --export "$work/a_dir" --pdf "$work/no/such/dir.pdf" "$trip"
expect_err both_fail "$work/a_dir"
expect_err both_fail "$work/no/such/dir.pdf"

# Control characters of outside text are escaped on standard error.
evil=$work/$'trip\e]0;PWNED\a\nОшибка: fake.txt'
cp "$trip" "$evil"
run escaped 0 "$evil"
LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$work/escaped.err" && fail "escaped: raw control bytes"
grep -q '^Ошибка: fake' "$work/escaped.err" && fail "escaped: a faked log line"
expect_err escaped 'trip\x1b]0;PWNED\x07\x0aОшибка: fake.txt'
run escaped_usage 2 --table $'\e[2J'
expect_err escaped_usage 'недопустимое значение --table: \x1b[2J'

# --decimal: one printable character that is neither a digit nor a sign.
for bad in $'\n' $'\t' 5 + - ',,' '' $'\x7f' 'ж'; do
    "$cli" --decimal "$bad" "$trip" >/dev/null 2>&1
    [ $? -eq 2 ] || fail "--decimal '$bad' accepted"
done
for good in . , ';' ' ' _; do
    "$cli" --decimal "$good" "${grid[@]:2}" "$trip" >/dev/null 2>&1 || fail "--decimal '$good' refused"
done

finish
