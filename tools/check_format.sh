#!/usr/bin/env bash
# Fails when a tracked *.h / *.cpp file is not formatted as .clang-format says, naming each file and
# the command that mends it.
# Usage: tools/check_format.sh          check every tracked file
#        tools/check_format.sh --fix    format the files that fail the check, in place
set -euo pipefail
cd "$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"

CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
if ! command -v "$CLANG_FORMAT" >/dev/null; then
    echo "check_format: $CLANG_FORMAT is not installed; bash tools/deps.sh installs it" >&2
    exit 1
fi

# Fills `unformatted` with the files clang-format would change. One report line per violation
# ("FILE:LINE:COL: error: code should be clang-formatted"); any other error (a broken .clang-format,
# a file it cannot read) ends the check with clang-format's own words.
find_unformatted() {
    local status=0 report other
    report=$(git ls-files -z -- '*.h' '*.cpp' |
             xargs -0 -r -n 50 "$CLANG_FORMAT" --dry-run -Werror 2>&1) || status=$?
    mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
                                   <<<"$report" | sort -u)
    other=$(grep ': error: ' <<<"$report" | grep -v 'code should be clang-formatted' | sort -u | head -n 20 || true)
    if [ -n "$other" ] || { [ "$status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; }; then
        echo "check_format: $CLANG_FORMAT failed:" >&2
        echo "${other:-$report}" >&2
        exit 1
    fi
}

find_unformatted
if [ "${1:-}" = "--fix" ]; then
    # A few layouts settle only on a second pass.
    for pass in 1 2 3; do
        [ ${#unformatted[@]} -eq 0 ] && break
        "$CLANG_FORMAT" -i "${unformatted[@]}"
        echo "check_format: pass $pass formatted ${#unformatted[@]} file(s)"
        find_unformatted
    done
fi
[ ${#unformatted[@]} -eq 0 ] && exit 0

version=$("$CLANG_FORMAT" --version | sed -n 's/.*version \([0-9][0-9.]*\).*/\1/p')
echo "check_format: not formatted as .clang-format says (clang-format $version):" >&2
for f in "${unformatted[@]}"; do echo "  $f    mend: clang-format -i $f" >&2; done
echo "Mend them all at once: tools/check_format.sh --fix" >&2
exit 1
