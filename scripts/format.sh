#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# clang-format on the C++ sources only: CMake files, scripts and data are never given
# to it (it would rewrite them as C++).
# usage: scripts/format.sh [--check] [FILE...]
#   no FILE: every tracked .cpp and .h file; --check: change nothing, fail on a difference
#   (and, on the whole tree, on a damaged licence line of any source, CMake file or script).
# CLANG_FORMAT: the clang-format to use.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
mode=(-i)
if [ "${1:-}" = --check ]; then
  mode=(--dry-run --Werror)
  shift
fi
files=()
if [ $# -gt 0 ]; then
  for f in "$@"; do
    case $f in
      *.cpp | *.h) files+=("$f") ;;
      *) echo "format.sh: skipping $f (not a C++ source)" >&2 ;;
    esac
  done
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests fuzz bench tools -type f \( -name '*.cpp' -o -name '*.h' \))
fi
status=0
if [ ${#files[@]} -gt 0 ]; then
  "$clang_format" "${mode[@]}" "${files[@]}" || status=1
fi
# With --check on the whole tree, also the one line every source, CMake file and script
# starts with: a CMake file that went through the formatter loses it first
# ("#SPDX - License - Identifier").
if [ "${mode[0]}" = --dry-run ] && [ $# -eq 0 ] && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r f; do
    if ! head -n 3 "$f" | grep -q '^\(//\|#\) SPDX-License-Identifier: GPL-3.0-or-later$'; then
      echo "$f: no intact SPDX-License-Identifier line at its top" >&2
      status=1
    fi
  done < <(git ls-files -- '*.cpp' '*.h' '*.sh' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt')
fi
exit $status
