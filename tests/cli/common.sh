# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the command-line test scripts, with the path of fuelkart-cli as their first
# argument: sets $cli, a scratch folder $work removed on exit, and the helpers below.
# Each script ends with `finish`.
set -u
cli=$1
work=$(mktemp -d)
# u+w first: a test may leave read-only files or folders behind.
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
script=$(basename "$0" .sh)

# fail MESSAGE...: one failed check; the script goes on with the next.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run_cli LABEL WANT OUT ERR ARGS...: fuelkart-cli with ARGS, standard output to OUT and
# standard error to ERR; a failure named LABEL when its exit status is not WANT.
run_cli() {
    local label=$1 want=$2 out=$3 err=$4
    shift 4
    "$cli" "$@" >"$out" 2>"$err"
    local got=$?
    [ "$got" -eq "$want" ] || fail "$label: exit status $got, expected $want"
}

# expect_err NAME TEXT: $work/NAME.err holds TEXT.
expect_err() {
    grep -qF -- "$2" "$work/$1.err" || fail "$1: stderr lacks '$2'"
}

# finish [NOTE]: the script's status: 0 when every check passed.
finish() {
    if [ "$failures" -eq 0 ]; then
        echo "$script: all passed${1:+ ($1)}"
        exit 0
    fi
    echo "$script: $failures failed" >&2
    exit 1
}
