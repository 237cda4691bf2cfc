#!/bin/sh
# Every command-line answer, the good and the bad, maps no library of the toolkit and not the
# window program: the loader's own record of what it opened (LD_DEBUG=files) must name none.
# Usage: no_toolkit_test.sh TARVOSK
program="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
i=0
check() {
    i=$((i + 1))
    LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/loaded.$i" "$program" "$@" >/dev/null 2>&1
    opened="$(cat "$scratch"/loaded.$i.* 2>/dev/null | grep -E 'file=[^ ]*(libQt|tarvosk-window|tarvosk_printing|libxcb|libX11|libGL|libEGL)')"
    if ! ls "$scratch"/loaded.$i.* >/dev/null 2>&1; then
        echo "FAIL: no loader record for: tarvosk $*"
        failed=1
    elif [ -n "$opened" ]; then
        echo "FAIL: tarvosk $* maps:"
        echo "$opened" | sed 's/^/    /'
        failed=1
    fi
}
check --help
check --version
check cell 1 3
check cell 1 3 --format json
check cell вес прочн --format markdown
check cell 1 2
check rank 1:3 1:14 1:27 --format json
check params
check params потер энерг
check params '☃снег'
check params --describe 27
check principle 35
check principle 1 --examples
check cell 0 3
check lookup
check -platform offscreen cell 1 3
# The stemmer is opened at the first word stemmed: an answer that stems nothing maps it not.
for command in "--version" "cell 1 3 --format json" "principle 35"; do
    i=$((i + 1))
    # shellcheck disable=SC2086 # the command's words
    LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/loaded.$i" "$program" $command >/dev/null 2>&1
    if cat "$scratch"/loaded.$i.* 2>/dev/null | grep -q 'file=[^ ]*libstemmer'; then
        echo "FAIL: tarvosk $command maps the stemmer"
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "every answer of the command line maps no toolkit library ($i commands)"
exit "$failed"
