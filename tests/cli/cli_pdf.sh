#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli --export and --pdf [--pdf-colour]: the text export's bytes, the printed
# texts, and the colours of the filled cells in a rendered colour page.
# Usage: cli_pdf.sh CLI EXAMPLES_DIR
source "$(dirname "$0")/common.sh"
examples=$2
for tool in pdftotext pdftoppm convert; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

logs=("$examples/trip1.txt" "$examples/trip2.txt")
run_cli "black-and-white run" 0 "$work/table.txt" "$work/log.txt" \
    --decimal . --export "$work/map.txt" --pdf "$work/bw.pdf" "${logs[@]}"
run_cli "colour run" 0 /dev/null "$work/log_colour.txt" \
    --decimal . --pdf "$work/colour.pdf" --pdf-colour "${logs[@]}"

# The export: a title line, then the rows as on standard output, CR LF after each.
head -c 3 "$work/map.txt" | od -An -tx1 | grep -q 'ef bb bf' && fail "export has a BOM"
head -n 1 "$work/map.txt" |
    grep -Eq $'^Данные карты изменений от [0-3][0-9]\\.[01][0-9]\\.[0-9]{4} [0-2][0-9]:[0-5][0-9]\r$' ||
    fail "export title: $(head -n 1 "$work/map.txt")"
tail -n +2 "$work/map.txt" | tr -d '\r' | cmp -s - "$work/table.txt" ||
    fail "export rows differ from the table"
lines=$(wc -l <"$work/map.txt")
crlf=$(grep -c $'\r$' "$work/map.txt")
[ "$lines" -eq "$crlf" ] || fail "only $crlf of $lines export lines end with CR LF"
[ "$(tail -c 2 "$work/map.txt" | od -An -tx1 | tr -d ' \n')" = "0d0a" ] ||
    fail "export does not end with CR LF"
grep -q '^Данные сохранены в текстовый файл '"$work/map.txt"'$' "$work/log.txt" ||
    fail "no export log line"
for line in "Печать карты изменений ч/б..." "Подготовка к печати таблицы..." "Печать..." "Готово."; do
    grep -qxF "$line" "$work/log.txt" || fail "log lacks: $line"
done
grep -qxF "Печать карты изменений в цвете..." "$work/log_colour.txt" || fail "no colour log line"

# The printed texts.
pdftotext -layout "$work/bw.pdf" "$work/bw.txt" || fail "pdftotext"
grep -q 'Fuelkart v. 0.4.1 Карта изменений от [0-9.]* [0-9:]*' "$work/bw.txt" || fail "no title"
grep -qF 'Впр.\Об.' "$work/bw.txt" || fail "no corner text"
# Every heading and value of the table is printed.
for word in $(tail -n +2 "$work/table.txt" | tr '\t' '\n' | grep -v '^-$' | sort -u); do
    grep -qF -- "$word" "$work/bw.txt" || fail "printed map lacks $word"
done

# The colours: every value cell's correction colour appears in the rendered colour
# page; the black-and-white page has only greys.
unique_colours() {
    pdftoppm -r 40 "$1" "$work/page" && convert "$work/page-1.ppm" -depth 8 -unique-colors txt:- |
        sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
    rm -f "$work"/page-*.ppm
}
unique_colours "$work/colour.pdf" >"$work/colours.txt"
unique_colours "$work/bw.pdf" >"$work/bw_colours.txt"
awk '$1 != $2 || $2 != $3 { n++ } END { exit n > 0 }' "$work/bw_colours.txt" ||
    fail "black-and-white page has coloured pixels"
# White at 0, towards (0,135,255) at -100 and (255,135,0) at +100; values whose
# products lie at a rounding tie are skipped, since float and double may round apart.
tail -n +2 "$work/table.txt" | cut -f 2- | tr '\t' '\n' | grep -E '^-?[0-9]' | sort -u |
    awk '
    function tie(x) { f = x - int(x); if (f < 0) f = -f; return f > 0.499 && f < 0.501 }
    function rnd(x) { return sprintf("%.0f", x) + 0 }
    {
        v = $1 + 0
        if (v == 0) next
        if (v > 100) v = 100
        if (v < -100) v = -100
        if (tie(2.55 * v) || tie(1.2 * v)) next
        if (v < 0) print 255 + rnd(2.55 * v), 255 + rnd(1.2 * v), 255
        else print 255, 255 - rnd(1.2 * v), 255 - rnd(2.55 * v)
    }' | sort -u >"$work/expected.txt"
checked=$(wc -l <"$work/expected.txt")
[ "$checked" -ge 5 ] || fail "only $checked colours to check"
while read -r colour; do
    grep -qxF "$colour" "$work/colours.txt" || fail "no cell filled with ($colour)"
done <"$work/expected.txt"

# An output file that cannot be written: status 3, the reason on standard error, and
# an existing file of that name is not touched.
mkdir "$work/dir"
run_cli "unwritable --pdf" 3 /dev/null "$work/err.txt" --pdf "$work/dir" "${logs[@]}"
grep -q "^fuelkart-cli: .*$work/dir" "$work/err.txt" || fail "no reason for the failed --pdf"
run_cli "unwritable --export" 3 /dev/null /dev/null --export "$work/missing/x.txt" "${logs[@]}"

finish "$checked colours checked"
