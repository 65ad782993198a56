#!/usr/bin/env bash
# The long fuzz run (make fuzz-long): every fuzz target of build-fuzz/bin
# for FUZZ_SECONDS seconds (default 600), FUZZ_JOBS targets at a time
# (default 4), each from its seeds (tests/fuzz/corpus/<target>/) and the
# corpus it has grown in the build tree. Findings (crash-, leak-, timeout-,
# oom- files) go to build-fuzz/findings/<target>/; the table at the end gives
# each target's executions and findings. Exit code 1 when anything was found.
#
#   make fuzz-long                        # 10 minutes a target, 4 at a time
#   FUZZ_SECONDS=60 FUZZ_JOBS=2 make fuzz-long
#   tools/fuzz-long.sh fuzz_help_viewer   # only the targets named
set -u
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-600}
jobs=${FUZZ_JOBS:-4}
bin=build-fuzz/bin
out=build-fuzz/fuzz-long
findings=build-fuzz/findings
mkdir -p "$out" "$findings"

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for t in "$bin"/fuzz_*; do [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz-long: no fuzz targets in $bin (make fuzz builds them)" >&2
    exit 2
fi

run_one() {
    local t=$1
    local grown=build-fuzz/tests/fuzz/corpus/$t seeds=tests/fuzz/corpus/$t
    mkdir -p "$grown" "$findings/$t"
    local dirs=("$grown")
    [ -d "$seeds" ] && dirs+=("$seeds")
    "$bin/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/$t/" "${dirs[@]}" > "$out/$t.log" 2>&1
    echo $? > "$out/$t.status"
}
export -f run_one
export seconds bin out findings

echo "fuzz-long: ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

status=0
printf '\n%-24s %14s %9s %s\n' target executions findings result
for t in "${targets[@]}"; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$t.log" | tail -1)
    found=$(find "$findings/$t" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    code=$(cat "$out/$t.status" 2>/dev/null || echo '?')
    result=clean
    if [ "$found" -gt 0 ] || [ "$code" != 0 ]; then
        result="exit $code, see $out/$t.log and $findings/$t/"
        status=1
    fi
    printf '%-24s %14s %9s %s\n' "$t" "${runs:-?}" "$found" "$result"
done
exit $status
