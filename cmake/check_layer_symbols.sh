#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a layer's library needs a fuelkart symbol that neither it nor the layers
# below it define: the link-level side of the layer order (an include check cannot see
# a declaration written by hand).
# usage: check_layer_symbols.sh NM LIBRARY [LOWER_LIBRARY...]
set -euo pipefail
nm=$1
library=$2
shift 2
symbols() { # $1: --defined-only or --undefined-only; the rest: archives
  local which=$1
  shift
  "$nm" -C "$which" "$@" | grep -o 'fuelkart::.*' | sort -u || true
}
missing=$(comm -23 <(symbols --undefined-only "$library") \
                   <(symbols --defined-only "$library" "$@" | sort -u))
if [ -n "$missing" ]; then
  echo "$(basename "$library") needs symbols that no layer below it defines:"
  echo "$missing"
  exit 1
fi
