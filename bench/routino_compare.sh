#!/bin/sh
# The whole autoroute query beside Debian's routino on the same network: the
# random town at capacity written as an OpenStreetMap extract (highways as
# primary roads, side streets as residential ones, one map unit a metre),
# split by routino's planetsplitter, and the same 32 pairs of points routed
# by routino's router for a car, quickest route, at the town's own speeds.
#
# Printed for each pair: our whole query (snapping, search rectangle,
# search, trace, route nodes; the best of 20 runs, in one process), routino's
# route (the sum of the times its router logs for finding the closest points
# and the route, files already loaded; the best of 5 runs), their ratio, and
# the two route lengths in metres; then the totals.
#
#   bench/routino_compare.sh        (JOBS=n for the build, 4 unless given)
set -eu
cd "$(dirname "$0")/.."

for tool in planetsplitter routino-router; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "routino_compare: $tool not found; it comes with Debian's routino package (apt-get install routino)" >&2
        exit 1
    fi
done
share=/usr/share/routino

cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-4}" --target route_pairs >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build/bin/route_pairs "$work" >"$work/ours.txt"
speeds=$(sed -n 's/^# speeds: highway \([0-9.]*\), side street \([0-9.]*\)$/\1 \2/p' "$work/ours.txt")
primary=${speeds% *}
residential=${speeds#* }
planetsplitter --dir="$work" --tagging="$share/tagging.xml" "$work/town.osm" >"$work/split.log" 2>&1

# routino's route time in microseconds: the steps it logs as "Found ...",
# each timed from its own start.
route_time() {
    tr '\r' '\n' <"$1" | sed -n 's/^.*\[ *\([0-9]*\):\([0-9.]*\)\] Found .*$/\1 \2/p' |
        awk '{ t += ($1 * 60 + $2) * 1e6 } END { printf "%.1f", t }'
}

printf '%4s %12s %12s %7s %12s %12s\n' pair ours_us routino_us ratio ours_m routino_m
grep -v '^#' "$work/ours.txt" | while read -r pair lat1 lon1 lat2 lon2 ours metres; do
    best=
    for run in 1 2 3 4 5; do
        (cd "$work" && routino-router --dir="$work" --profiles="$share/profiles.xml" \
            --translations="$share/translations.xml" --transport=motorcar --quickest \
            --speed-primary="$primary" --speed-residential="$residential" \
            --lat1="$lat1" --lon1="$lon1" --lat2="$lat2" --lon2="$lon2" \
            --output-text --logtime >"$work/router.log" 2>&1) || true
        t=$(route_time "$work/router.log")
        best=$(awk -v best="$best" -v t="$t" 'BEGIN { print (best == "" || t + 0 < best + 0) ? t : best }')
    done
    length=$(awk '!/^#/ { m += $3 * 1000 } END { printf "%.0f", m }' "$work/quickest.txt" 2>/dev/null || echo -)
    rm -f "$work/quickest.txt"
    echo "$pair $ours $best $metres $length"
done | awk '{
        printf "%4d %12.1f %12.1f %7.2f %12d %12s\n", $1, $2, $3, $2 / $3, $4, $5
        ours += $2; theirs += $3; n++
    } END {
        printf "all %d pairs: ours %.1f us, routino %.1f us a query: ratio %.2f\n", n, ours / n, theirs / n, ours / theirs
    }'
