#!/usr/bin/env bash
# The long fuzz run (make fuzz-long): every fuzz target of build-fuzz/bin
# for FUZZ_SECONDS seconds (default 600), FUZZ_JOBS targets at a time
# (default 4), each with FUZZ_WORKERS processes (default 1) sharing one
# corpus, from its seeds (tests/fuzz/corpus/<target>/) and the corpus it
# has grown (FUZZ_CORPUS/<target>/, default build-fuzz/tests/fuzz/corpus).
# At most FUZZ_JOBS x FUZZ_WORKERS cores are busy. Findings (crash-, leak-,
# timeout-, oom- files) go to FUZZ_OUT/findings/<target>/ (default
# build-fuzz); the table at the end gives each target's executions summed
# over its workers, and its findings. Exit code 1 when anything was found.
#
#   make fuzz-long                                  # 10 minutes a target, 4 at a time
#   FUZZ_SECONDS=60 FUZZ_JOBS=2 make fuzz-long
#   FUZZ_WORKERS=4 tools/fuzz-long.sh fuzz_help_viewer   # only the targets named
set -u
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-600}
jobs=${FUZZ_JOBS:-4}
workers=${FUZZ_WORKERS:-1}
bin=${FUZZ_BIN:-build-fuzz/bin}
base=${FUZZ_OUT:-build-fuzz}
grown_base=${FUZZ_CORPUS:-build-fuzz/tests/fuzz/corpus}
out=$base/fuzz-long
findings=$base/findings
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
    local grown=$grown_base/$t seeds=tests/fuzz/corpus/$t
    mkdir -p "$grown" "$findings/$t" "$out/$t"
    rm -f "$out/$t"/fuzz-*.log "$out/$t.log"
    local dirs=("$grown")
    [ -d "$seeds" ] && dirs+=("$seeds")
    local bin_abs findings_abs dirs_abs=()
    bin_abs=$(realpath "$bin/$t")
    findings_abs=$(realpath "$findings/$t")
    for d in "${dirs[@]}"; do dirs_abs+=("$(realpath "$d")"); done
    local flags=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$findings_abs/")
    if [ "$workers" -gt 1 ]; then
        # Each worker writes its own log (fuzz-N.log) in the directory it
        # runs in; new inputs go to the shared grown corpus.
        (cd "$out/$t" && "$bin_abs" -jobs="$workers" -workers="$workers" "${flags[@]}" "${dirs_abs[@]}" \
            > "$out/$t.log" 2>&1)
    else
        "$bin_abs" "${flags[@]}" "${dirs_abs[@]}" > "$out/$t/fuzz-0.log" 2>&1
    fi
    echo $? > "$out/$t.status"
}
export -f run_one
export seconds workers bin out findings grown_base

echo "fuzz-long: ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time, ${workers} worker(s) each"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

status=0
printf '\n%-24s %14s %9s %s\n' target executions findings result
for t in "${targets[@]}"; do
    # Every worker's last count, summed.
    runs=$(for log in "$out/$t"/fuzz-*.log; do
               [ -f "$log" ] && sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1
           done | awk '{ s += $1 } END { if (NR) print s }')
    found=$(find "$findings/$t" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    code=$(cat "$out/$t.status" 2>/dev/null || echo '?')
    result=clean
    if [ "$found" -gt 0 ] || [ "$code" != 0 ]; then
        result="exit $code, see $out/$t/ and $findings/$t/"
        status=1
    fi
    printf '%-24s %14s %9s %s\n' "$t" "${runs:-?}" "$found" "$result"
done
exit $status
