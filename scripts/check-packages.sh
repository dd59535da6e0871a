#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the build reads a system file whose Debian package scripts/install-deps.sh neither
# lists nor pulls in through Depends/Pre-Depends, so a package that a machine only happens to
# have (installed by hand, or as a mere recommendation) cannot hide from CI.
#
#   scripts/check-packages.sh [--list FILE] [--tool PROGRAM]... BUILD_DIR...
#
# Files looked at, per build directory: the CMake package files found (the *_DIR cache entries),
# the compilers, tools and libraries named by absolute path in the build and link commands, every
# header in Ninja's dependency log, and the shared libraries of every ELF file built. --tool names
# a program that the scripts or the tests run (a test that starts a new tool adds it in
# scripts/test-all.sh). Required (base system) packages need no listing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
list="$root/scripts/install-deps.sh"
tools=()
dirs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --list) list=$2; shift 2 ;;
    --tool) tools+=("$2"); shift 2 ;;
    -*) echo "check-packages: unknown option $1" >&2; exit 2 ;;
    *) dirs+=("$(cd "$1" && pwd)"); shift ;;
  esac
done
[ ${#dirs[@]} -gt 0 ] || { echo "usage: $0 [--list FILE] [--tool PROGRAM]... BUILD_DIR..." >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The names in the packages=( ... ) array, comments and line breaks allowed.
sed -n '/^packages=(/,/^)/p' "$list" | sed -e 's/#.*//' -e 's/packages=(//' -e 's/)//' |
  tr -s ' \t' '\n\n' | sed '/^$/d' | sort -u >"$tmp/listed"
[ -s "$tmp/listed" ] || { echo "check-packages: no packages=( ... ) in $list" >&2; exit 2; }

# What the listed packages bring along: one recursive query for all of them.
mapfile -t listed <"$tmp/listed"
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances "${listed[@]}" >"$tmp/depends" 2>"$tmp/apt.err" ||
  { cat "$tmp/apt.err" >&2; echo "check-packages: apt-cache depends failed" >&2; exit 2; }
sed -n 's/^<\{0,1\}\([^ <>]*\)>\{0,1\}$/\1/p' "$tmp/depends" | sed 's/:.*//' | sort -u >"$tmp/closure"
cat "$tmp/listed" >>"$tmp/closure"
# The base system (priority required) is on every machine.
dpkg-query -W -f='${Package} ${Priority} ${Essential}\n' |
  awk '$2 == "required" || $3 == "yes" { print $1 }' >>"$tmp/closure"
sort -u -o "$tmp/closure" "$tmp/closure"

# Every system file the builds read, one absolute path per line.
under_tree() { case "$1" in "$root"/* | "$root") return 0 ;; esac; return 1; }
{
  for d in "${dirs[@]}"; do
    cache="$d/CMakeCache.txt"
    [ -f "$cache" ] || { echo "check-packages: no CMakeCache.txt in $d" >&2; exit 2; }
    sed -n 's/^\([^#/][^:]*\)_DIR:PATH=\(\/.*\)$/\1 \2/p' "$cache" | while read -r name p; do
      for c in "$p/${name}Config.cmake" "$p/${name,,}-config.cmake"; do
        if [ -f "$c" ]; then echo "$c"; fi
      done
    done
    # Compilers, tools and libraries named by absolute path in the build and link commands.
    ninja -C "$d" -t commands 2>/dev/null | tr ' ' '\n' | grep '^/' | sort -u | while read -r p; do
      if [ -f "$p" ]; then echo "$p"; fi
    done
    ninja -C "$d" -t deps 2>/dev/null | sed -n 's/^ \{1,\}\(\/.*\)$/\1/p' | sort -u
    find "$d" -type f -perm -u+x ! -name '*.so' -print0 | while IFS= read -r -d '' f; do
      [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
      ldd "$f" 2>/dev/null | sed -n -e 's/.*=> \(\/[^ ]*\) .*/\1/p' -e 's/^[[:space:]]*\(\/[^ ]*\) .*/\1/p'
    done
  done
  for t in "${tools[@]}"; do
    p=$(PATH=/usr/bin:/usr/sbin:/bin:/sbin command -v "$t") || { echo "check-packages: program $t not found" >&2; exit 1; }
    echo "$p"
  done
} | sort -u >"$tmp/files.all"
while read -r f; do under_tree "$f" || echo "$f"; done <"$tmp/files.all" >"$tmp/files"

# dpkg knows a file by the path its package installed; with /usr merged into / the build may
# have reached it through the other spelling or a symbolic link, so ask for every spelling.
while read -r f; do
  r=$(readlink -f "$f")
  for p in "$f" "$r"; do
    echo "$f	$p"
    case "$p" in
      /usr/lib/* | /usr/bin/* | /usr/sbin/*) echo "$f	${p#/usr}" ;;
      /lib/* | /lib64/* | /bin/* | /sbin/*) echo "$f	/usr$p" ;;
    esac
  done
done <"$tmp/files" | sort -u >"$tmp/spellings"
cut -f2 "$tmp/spellings" | sort -u | xargs -r -d '\n' dpkg -S 2>/dev/null |
  grep -v '^diversion ' | sed 's/: \//\t\//' >"$tmp/owners" || true

# file -> packages owning any of its spellings
awk -F'\t' 'NR == FNR { n = split($1, pk, ", "); for (i = 1; i <= n; i++) { sub(/:.*/, "", pk[i]); own[$2] = own[$2] " " pk[i] } next }
            ($2 in own) { got[$1] = got[$1] own[$2] } { seen[$1] = 1 }
            END { for (f in seen) print f "\t" (f in got ? got[f] : "") }' \
  "$tmp/owners" "$tmp/spellings" | sort >"$tmp/map"

status=0
unowned=$(awk -F'\t' '$2 == "" { print $1 }' "$tmp/map")
if [ -n "$unowned" ]; then
  echo "check-packages: files read by the build that no Debian package installed:" >&2
  echo "$unowned" | sed 's/^/  /' >&2
  status=1
fi
missing=$(awk -F'\t' 'NR == FNR { ok[$1] = 1; next }
                      $2 != "" { n = split($2, pk, " "); hit = 0
                                 for (i = 1; i <= n; i++) if (pk[i] in ok) hit = 1
                                 if (!hit) for (i = 1; i <= n; i++) print pk[i] "\t" $1 }' \
  "$tmp/closure" "$tmp/map" | sort -u -k1,1)
if [ -n "$missing" ]; then
  echo "check-packages: packages the build needs that $(basename "$list") does not bring in:" >&2
  echo "$missing" | awk -F'\t' '{ printf "  %s (e.g. %s)\n", $1, $2 }' >&2
  status=1
fi
[ $status -eq 0 ] && echo "check-packages: $(wc -l <"$tmp/files") system files, all from listed packages or their dependencies"
exit $status
