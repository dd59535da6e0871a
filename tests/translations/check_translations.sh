#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the English translation is behind the code:
#  - an entry of translations/fuelkart_en.ts is unfinished, or obsolete (its text is gone
#    from the code), or a text of the code has no entry (lupdate run over a copy adds it
#    unfinished);
#  - a Russian string literal in src/ is neither inside tr(), QCoreApplication::translate
#    or FK_TR, nor a data token of translations/russian_data.txt.
#   check_translations.sh SOURCE_DIR LUPDATE
set -euo pipefail
root=$1
lupdate=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

cp "$root/translations/fuelkart_en.ts" "$tmp/fuelkart_en.ts"
"$lupdate" -silent "$root/src" -tr-function-alias QT_TRANSLATE_NOOP+=FK_TR -source-language ru \
  -target-language en -locations none -ts "$tmp/fuelkart_en.ts" >"$tmp/lupdate.log" 2>&1 ||
  { cat "$tmp/lupdate.log"; exit 2; }
# One message per line: its source and the type of its translation.
perl -0ne 'while (/<message>\s*<source>(.*?)<\/source>.*?<translation(?: type="(\w+)")?/sg) {
  my ($s, $t) = ($1, $2); next unless $t; $s =~ s/\n/\\n/g; print "$t: $s\n" }' \
  "$tmp/fuelkart_en.ts" >"$tmp/behind"
if [ -s "$tmp/behind" ]; then
  echo "translations/fuelkart_en.ts: $(wc -l <"$tmp/behind") entries to finish (unfinished:" \
    "no English yet or new in the code; obsolete/vanished: gone from the code; run the" \
    "update_translations target, then translate):"
  sed 's/^/  /' "$tmp/behind"
  failed=1
fi

# Russian literals outside the translation markers. Comments and marked texts are blanked
# (line ends kept, so the line numbers stay right); what is left of a literal with a
# Cyrillic letter is reported unless russian_data.txt allows it.
allow="$root/translations/russian_data.txt"
find "$root/src" -name '*.cpp' -o -name '*.h' | sort | while read -r f; do
  rel=${f#"$root"/}
  REL=$rel ALLOW=$allow perl -CSD -0ne '
    my ($rel, $allow) = ($ENV{REL}, $ENV{ALLOW});
    my %ok; my $all = 0;
    open(my $a, "<:encoding(UTF-8)", $allow) or die "$allow: $!"; local $/ = "\n";
    while (my $l = <$a>) { chomp $l; next if $l =~ /^#/ || $l !~ /\t/; my ($p, $lit) = split /\t/, $l, 2;
      next unless $p eq $rel; if ($lit eq "*") { $all = 1 } else { $ok{$lit} = 1 } }
    exit 0 if $all;
    my $blank = sub { my $t = shift; $t =~ s/[^\n]/ /g; $t };
    my $str = qr/"(?:\\.|[^"\\\n])*"/;
    s{($str)|(\x27(?:\\.|[^\x27\\\n])*\x27)|(//[^\n]*)|(/\*.*?\*/)}{ defined $3 || defined $4 ? $blank->($&) : $& }sge;
    s{\b(?:FK_TR|QT_TRANSLATE_NOOP|translate)\s*\(\s*$str\s*,(?:\s*$str)+}{$blank->($&)}sge;
    s{\b(?:tr|QT_TR_NOOP)\s*\((?:\s*$str)+}{$blank->($&)}sge;
    while (/($str)/g) {
      my $lit = $1; next unless $lit =~ /\p{Cyrillic}/;
      my $inner = substr($lit, 1, -1); next if $ok{$inner};
      my $line = 1 + (substr($_, 0, pos($_)) =~ tr/\n//);
      print "$rel:$line: $lit\n";
    }' <"$f"
done >"$tmp/bypass"
if [ -s "$tmp/bypass" ]; then
  echo "Russian texts that bypass the translation ($(wc -l <"$tmp/bypass")): wrap them in tr(), " \
    "QCoreApplication::translate or FK_TR (see CONTRIBUTING.md), or list a data token in" \
    "translations/russian_data.txt:"
  sed 's/^/  /' "$tmp/bypass"
  failed=1
fi
exit "$failed"
