// Random towns and trips for the two autoroute searches: a town of streets
// on a jittered grid with gaps (dead ends), highways across it with letter
// classes, dotted lines and one-segment streets; trips between random
// points with a random search rectangle, with all streets or the highways
// only. A trip runs the reference search and trace on one copy of the town
// and the fast ones on another and tells where they part.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mapdata/int_math.h"
#include "mapdata/map_data.h"
#include "route/autoroute.h"

namespace tolvane::test {

// `count` segments (at most 4001) from the seed; every segment shown.
inline void makeRandomTown(MapData& map, int count, unsigned seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    map.segmentCount = 0;
    map.nameCount = 0;
    auto name = [&](const std::string& text) {
        map.names[static_cast<size_t>(map.nameCount)].assign(text);
        return static_cast<int16_t>(map.nameCount++);
    };
    auto add = [&](int x1, int y1, int x2, int y2, int type, int letterClass, int16_t nameIndex) {
        if (map.segmentCount >= count) return;
        StreetSegment& s = map.segments[static_cast<size_t>(map.segmentCount++)];
        s = StreetSegment{static_cast<int16_t>(std::clamp(x1, 0, 32000)),
                          static_cast<int16_t>(std::clamp(x2, 0, 32000)),
                          static_cast<int16_t>(std::clamp(y1, 0, 32000)),
                          static_cast<int16_t>(std::clamp(y2, 0, 32000)),
                          nameIndex,
                          0};
        s.setTypeNumber(type);
        s.setLetterClass(letterClass);
    };

    // The highways first: long chains across the town, west to east and
    // north to south in turn, so that they cross each other and, off the
    // grid, cross streets in mid-segment.
    const int highways = std::max(2, count / 1000 + 1);
    for (int h = 0; h < highways; ++h) {
        const int16_t n = name("Highway " + std::to_string(h + 1));
        const bool across = h % 2 == 0;
        int along = uniform(500, 2000), off = uniform(4000, 28000);
        const int letterClass = uniform(0, 3) == 0 ? uniform(1, 10) : 0;
        while (along < 31000) {
            const int nextAlong = along + uniform(300, 1200),
                      nextOff = std::clamp(off + uniform(-600, 600), 500, 31500);
            if (across)
                add(along, off, nextAlong, nextOff, 0, letterClass, n);
            else
                add(off, along, nextOff, nextAlong, 0, letterClass, n);
            along = nextAlong;
            off = nextOff;
        }
    }

    // Streets along the rows and the columns of a jittered grid; now and
    // then a piece starts a unit or two off its crossing, as hand-drawn
    // junctions do, so that ends meet without being equal.
    auto sloppy = [&](int v) { return uniform(0, 7) == 0 ? v + uniform(-2, 2) : v; };
    const int side = std::max(3, static_cast<int>(std::sqrt(count / 2.3)));
    const int step = 30000 / side;
    std::vector<std::array<int, 2>> node(static_cast<size_t>(side * side));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            node[static_cast<size_t>(r * side + c)] = {1000 + c * step + uniform(-step / 5, step / 5),
                                                       1000 + r * step + uniform(-step / 5, step / 5)};
    for (int r = 0; r < side; ++r) {
        const int16_t rowName = name("Row " + std::to_string(r));
        const int16_t columnName = name("Column " + std::to_string(r));
        for (int c = 0; c + 1 < side; ++c) {
            // A gap now and then leaves dead ends; some pieces are dotted
            // lines or carry a letter class.
            const int type = uniform(0, 40) == 0 ? 2 : 1;
            const int letterClass = uniform(0, 8) == 0 ? uniform(1, 10) : 0;
            if (uniform(0, 11) != 0) {
                const auto& a = node[static_cast<size_t>(r * side + c)];
                const auto& b = node[static_cast<size_t>(r * side + c + 1)];
                add(sloppy(a[0]), sloppy(a[1]), b[0], b[1], type, letterClass, rowName);
            }
            if (uniform(0, 11) != 0) {
                const auto& a = node[static_cast<size_t>(c * side + r)];
                const auto& b = node[static_cast<size_t>((c + 1) * side + r)];
                add(sloppy(a[0]), sloppy(a[1]), b[0], b[1], type, letterClass, columnName);
            }
        }
    }

    // One-segment streets fill the town up: short pieces from a grid node
    // (so that most of them join it) or anywhere, and now and then a piece
    // along the middle of a row's block, a few units beside it (nearly on
    // top of the street: the two meet as parallel pieces).
    while (map.segmentCount < count) {
        const int16_t n = map.nameCount < kMaxStreetNames ? name("Lane " + std::to_string(map.segmentCount)) : 0;
        if (uniform(0, 7) == 0) {
            const int r = uniform(0, side - 1), c = uniform(0, side - 2);
            const auto& a = node[static_cast<size_t>(r * side + c)];
            const auto& b = node[static_cast<size_t>(r * side + c + 1)];
            const int off = uniform(1, 3);
            add((3 * a[0] + b[0]) / 4, (3 * a[1] + b[1]) / 4 + off, (a[0] + 3 * b[0]) / 4, (a[1] + 3 * b[1]) / 4 + off,
                1, 0, n);
            continue;
        }
        const auto& a = node[static_cast<size_t>(uniform(0, side * side - 1))];
        const bool joined = uniform(0, 3) != 0;
        const int x = joined ? a[0] : uniform(500, 31500), y = joined ? a[1] : uniform(500, 31500);
        add(x, y, x + uniform(-step / 2, step / 2), y + uniform(-step / 2, step / 2), uniform(0, 9) == 0 ? 0 : 1, 0, n);
    }
    applyTypeFilter(map);
}

// An edit of the town's streets between two trips, the same for the same
// seed: a segment's first end moved onto another's second end, the last
// segment dropped, or a new side street joining two segments' ends.
inline void editTown(MapData& map, unsigned seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    StreetSegment& a = map.segments[static_cast<size_t>(uniform(0, map.segmentCount - 1))];
    const StreetSegment& b = map.segments[static_cast<size_t>(uniform(0, map.segmentCount - 1))];
    switch (uniform(0, 2)) {
        case 0:
            a.x1 = b.x2;
            a.y1 = b.y2;
            break;
        case 1:
            if (map.segmentCount > 2) --map.segmentCount;
            break;
        default:
            if (map.segmentCount < kMaxSegments) {
                StreetSegment& added = map.segments[static_cast<size_t>(map.segmentCount++)];
                added = StreetSegment{a.x2, b.x1, a.y2, b.y1, 0, 0};
                added.setTypeNumber(1);
            }
    }
    applyTypeFilter(map);
}

// What a search reports: every hook call in order.
class RecordingHooks : public AutorouteHooks {
public:
    // ESC at the poll with this number (1 the first); 0 never.
    explicit RecordingHooks(int escapeAtPoll = 0) : escapeAt_(escapeAtPoll) {}
    void reached(int segment) override { log << "r" << segment << ' '; }
    void countdown(int remaining) override { log << "t" << remaining << ' '; }
    bool escape() override {
        log << "p ";
        return ++polls_ == escapeAt_;
    }
    void piece(WorldPoint a, WorldPoint b) override {
        log << "[" << a.x << ',' << a.y << '-' << b.x << ',' << b.y << "] ";
    }
    void node(int16_t x, int16_t y, int16_t segment) override { log << "n" << x << ',' << y << ',' << segment << ' '; }
    std::ostringstream log;

private:
    int escapeAt_;
    int polls_ = 0;
};

// One town twice, each with its own search state.
struct TwinTowns {
    std::unique_ptr<MapData> map[2] = {std::make_unique<MapData>(), std::make_unique<MapData>()};
    std::unique_ptr<AutorouteState> state[2] = {std::make_unique<AutorouteState>(), std::make_unique<AutorouteState>()};
};

struct Trip {
    WorldPoint from, to;
    SearchArea area;
    // The first search square marked in place of `area`, as offered; with
    // the end of one segment moved to `from` between its count and its
    // marks (this segment, modulo the count; -1 none).
    bool firstSquareMarked = false;
    int movedBeforeMarking = -1;
    bool freewaysOnly = false;
    int tolerance = 0;
    int escapeAtPoll = 0;
};

inline Trip randomTrip(std::mt19937& rng) {
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Trip t;
    t.from = {static_cast<int16_t>(uniform(1000, 31000)), static_cast<int16_t>(uniform(1000, 31000))};
    t.to = {static_cast<int16_t>(uniform(1000, 31000)), static_cast<int16_t>(uniform(1000, 31000))};
    const int margin = uniform(0, 8000);
    t.area = {clamp_world(std::min(t.from.x, t.to.x) - margin - uniform(0, 2000)),
              clamp_world(std::min(t.from.y, t.to.y) - margin - uniform(0, 2000)),
              clamp_world(std::max(t.from.x, t.to.x) + margin + uniform(0, 2000)),
              clamp_world(std::max(t.from.y, t.to.y) + margin + uniform(0, 2000))};
    t.freewaysOnly = uniform(0, 3) == 0;
    t.tolerance = uniform(100, 3000);
    t.escapeAtPoll = uniform(0, 9) == 0 ? uniform(1, 200) : 0;
    t.firstSquareMarked = uniform(0, 2) == 0;
    t.movedBeforeMarking = t.firstSquareMarked && uniform(0, 3) == 0 ? uniform(0, kMaxSegments) : -1;
    return t;
}

// Where the two searches of one trip part; "" when they agree. `routed`
// tells whether the trip found its way.
inline std::string compareTrip(TwinTowns& twins, const Trip& trip, std::mt19937& rng, bool* routed = nullptr) {
    int snapped[2][2];
    WorldPoint startPoint[2], endPoint[2];
    SearchResult result[2];
    bool traced[2] = {false, false};
    WorldPoint cursor[2] = {};  // where each trace left the map cursor
    RecordingHooks hooks[2] = {RecordingHooks(trip.escapeAtPoll), RecordingHooks(trip.escapeAtPoll)};
    const WorldPoint alterTo = {static_cast<int16_t>(std::uniform_int_distribution<int>(1000, 31000)(rng)),
                                static_cast<int16_t>(std::uniform_int_distribution<int>(1000, 31000)(rng))};
    // The reference scans every segment, the fast side only those whose
    // boxes, kept with its meeting graph, reach each square.
    auto graphOf = [&](int k) { return k == 0 ? nullptr : &twins.state[k]->fast.graph; };
    SearchSquare square[2];
    for (int k = 0; k < 2; ++k) {
        MapData& map = *twins.map[k];
        map.showType = {true, !trip.freewaysOnly, !trip.freewaysOnly};
        applyTypeFilter(map);
        twins.state[k]->weights = typeWeights(map.parameters);
        RecordingHooks quiet;
        snapped[k][0] = snap_to_street(map, trip.from.x, trip.from.y, trip.tolerance, startPoint[k], quiet, graphOf(k));
        snapped[k][1] = snap_to_street(map, trip.to.x, trip.to.y, trip.tolerance, endPoint[k], quiet, graphOf(k));
        square[k] = firstSearchSquare(map, trip.from, trip.to, graphOf(k));
    }
    if (snapped[0][0] != snapped[1][0] || snapped[0][1] != snapped[1][1]) return "snapped segments";
    if (snapped[0][0] >= 0 && startPoint[0] != startPoint[1]) return "snapped start";
    if (snapped[0][1] >= 0 && endPoint[0] != endPoint[1]) return "snapped destination";
    if (square[0].half != square[1].half) return "first search square";
    for (int i = 0; i < twins.map[0]->segmentCount; ++i)
        if (twins.map[0]->segments[static_cast<size_t>(i)].flags !=
            twins.map[1]->segments[static_cast<size_t>(i)].flags)
            return "marks left by snapping";
    if (snapped[0][0] < 0 || snapped[0][1] < 0) {
        if (routed) *routed = false;
        return "";
    }
    for (int k = 0; k < 2; ++k) {
        MapData& map = *twins.map[k];
        AutorouteState& state = *twins.state[k];
        if (trip.movedBeforeMarking >= 0) {
            StreetSegment& moved = map.segments[static_cast<size_t>(trip.movedBeforeMarking % map.segmentCount)];
            moved.x1 = trip.from.x;
            moved.y1 = trip.from.y;
        }
        state.segmentsEvaluated =
            markSearchArea(map, trip.firstSquareMarked ? square[k].area() : trip.area, graphOf(k));
        result[k] = (k == 0 ? referenceSearch : autorouteSearch)(map, state, startPoint[k], snapped[k][0],
                                                                 snapped[k][1], hooks[k]);
        if (result[k] == SearchResult::Reached) {
            cursor[k] = endPoint[k];
            const auto trace = k == 0 ? referenceTrace : tracePath;
            traced[k] = trace(map, state, cursor[k], snapped[k][1], hooks[k]) &&
                        buildRouteNodes(map, state, cursor[k], hooks[k]);
            // And Alter: another destination from the same tree.
            cursor[k] = alterTo;
            WorldPoint altered;
            RecordingHooks quiet;
            const int d = snap_to_street(map, alterTo.x, alterTo.y, trip.tolerance, altered, quiet, graphOf(k));
            if (trace(map, state, cursor[k], d, hooks[k])) buildRouteNodes(map, state, cursor[k], hooks[k]);
        }
    }
    const MapData& a = *twins.map[0];
    const MapData& b = *twins.map[1];
    const AutorouteState& sa = *twins.state[0];
    const AutorouteState& sb = *twins.state[1];
    if (routed) *routed = traced[0];
    if (result[0] != result[1]) return "result";
    if (sa.bestCost != sb.bestCost) return "best costs";
    if (sa.predecessor != sb.predecessor) return "predecessors";
    if (sa.entryX != sb.entryX || sa.entryY != sb.entryY) return "entry points";
    if (sa.candidateCount != sb.candidateCount || sa.candidates != sb.candidates) return "candidates";
    if (sa.pathLength != sb.pathLength || sa.path != sb.path) return "path";
    if (cursor[0] != cursor[1]) return "cursor";
    if (traced[0] != traced[1]) return "tracing";
    for (int i = 0; i < a.segmentCount; ++i)
        if (a.segments[static_cast<size_t>(i)].flags != b.segments[static_cast<size_t>(i)].flags)
            return "segment flags";
    if (hooks[0].log.str() != hooks[1].log.str()) return "drawing, countdown, polls or nodes";
    return "";
}

}  // namespace tolvane::test
