#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation check fails on its fixture, naming each fault: an entry gone from the
# code, a marked text without English, a Russian literal that bypasses the markers; and it
# lets a comment, a two-line marked text and an allowed data token pass.
#   check_catches_behind.sh CHECK LUPDATE FIXTURE
set -u
out=$(bash "$1" "$3" "$2" 2>&1)
status=$?
failed=0
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; failed=1; }
for want in "vanished: Ушедший текст" "unfinished: Отмечено" 'src/sample.cpp:9: "Не отмечено"'; do
  grep -qF -- "$want" <<<"$out" || { echo "not reported: $want"; failed=1; }
done
for unwanted in Комментарий Данные "Окно " "в две строки"; do
  ! grep -qF -- "$unwanted" <<<"$out" || { echo "reported, but passes: $unwanted"; failed=1; }
done
[ "$failed" -eq 0 ] || { echo "$out"; exit 1; }
echo "check_catches_behind: all passed"
