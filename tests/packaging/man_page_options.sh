#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The man page formats and describes every option that `fuelkart-cli --help` names: a new
# option needs its entry in packaging/fuelkart-cli.1.in.
#   man_page_options.sh FUELKART_CLI MAN_PAGE
set -euo pipefail
cli=$1 man=$2
man -l "$man" >/dev/null 2>&1 || { echo "$man does not format" >&2; exit 1; }
missing=()
for opt in $("$cli" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  # roff spells a dash \-; the name must end there (--pdf is not --pdf-colour)
  grep -qE -- "$(sed 's/-/\\\\-/g' <<<"$opt")([^a-z\\]|\\[^-]|$)" "$man" || missing+=("$opt")
done
[ ${#missing[@]} -eq 0 ] || { echo "options of --help missing from $man: ${missing[*]}" >&2; exit 1; }
