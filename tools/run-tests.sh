#!/bin/sh
# make check's test runs: ctest once for each argument (its ctest options,
# e.g. "--preset dev -j 4"), each test on one short line, a failed test with
# its whole name and output, and as the last line the sum of everything
# that ran: "N passed, N failed" (", N skipped" when some were). Exit code 0
# only when every run passed.
#
#   tools/run-tests.sh "--preset dev -j 4" "--preset fuzz"
set -u
counts=$(mktemp)
trap 'rm -f "$counts"' EXIT
status=0
for run in "$@"; do
    # shellcheck disable=SC2086 # each argument is a list of ctest options
    { ctest $run 2>&1 || echo "run-tests: ctest $run failed"; } | awk -v counts="$counts" '
        # "12/648 Test #305: Suite.Name ......   Passed    0.05 sec"
        /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
            line = $0
            sub(/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: /, "", line)
            if (!match(line, / \.+ *(\*\*\*)?/)) { print; next }
            name = substr(line, 1, RSTART - 1)
            result = substr(line, RSTART + RLENGTH)
            seconds = result
            sub(/ +[0-9.]+ sec$/, "", result)
            sub(/ sec$/, "", seconds)
            sub(/^.* /, "", seconds)
            if (result == "Passed") {
                passed++
                word = "passed"
                # Shortened in the middle to fit 80 columns.
                if (length(name) > 61) name = substr(name, 1, 35) "..." substr(name, length(name) - 22)
            } else if (result ~ /Skipped|Not Run \(Disabled\)/) {
                skipped++
                word = "skipped"
            } else {
                failed++
                word = "FAILED"
                name = name "  (" result ")"
            }
            printf "%-7s %7.2fs  %s\n", word, seconds, name
            next
        }
        /^ +Start +[0-9]+: / { next }
        /^run-tests: ctest .* failed$/ { broken = 1 }
        { print }
        # A ctest run that failed without a failed test (no tests folder,
        # stopped) counts as one failure.
        END { printf "%d %d %d\n", passed, failed + (broken && !failed), skipped >> counts }
    '
done
awk '
    { passed += $1; failed += $2; skipped += $3 }
    END {
        line = passed " passed, " failed " failed"
        if (skipped) line = line ", " skipped " skipped"
        print line
        exit failed ? 1 : 0
    }
' "$counts" || status=1
exit $status
