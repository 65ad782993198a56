// The fast autoroute search, trace and scans against the reference ones on
// random towns: after every trip (random ends and search rectangle or the
// first one offered, all streets or the highways only, now and then ESC
// part-way) the snapped ends, the marks snapping leaves, the first search
// square, the costs, predecessors, entry points, candidates, settled bits,
// traced paths, route nodes and every drawing, countdown and keyboard poll
// on the way must be the same. Now and then the streets are edited between
// trips, as the editing commands do, without telling the searches, and now
// and then a street is moved between the first square's count and its
// marks.
#include <gtest/gtest.h>

#include <array>

#include "display/geometry.h"
#include "route/autoroute_trips.h"

namespace tolvane {
namespace {

TEST(AutorouteEquivalence, TheFastSearchFindsWhatTheReferenceFinds) {
    for (const unsigned seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        test::TwinTowns twins;
        test::makeRandomTown(*twins.map[0], 500, seed);
        test::makeRandomTown(*twins.map[1], 500, seed);
        std::mt19937 rng(seed * 7919u);
        int routed = 0, stopped = 0, highwaysOnly = 0, firstSquare = 0, moved = 0;
        for (int trip = 0; trip < 150; ++trip) {
            if (trip % 8 == 7)
                for (auto& map : twins.map) test::editTown(*map, seed * 1000u + static_cast<unsigned>(trip));
            const test::Trip t = test::randomTrip(rng);
            std::mt19937 alterRng(static_cast<unsigned>(trip));
            bool found = false;
            ASSERT_EQ(test::compareTrip(twins, t, alterRng, &found), "") << "trip " << trip;
            routed += found;
            stopped += t.escapeAtPoll > 0;
            highwaysOnly += t.freewaysOnly && found;
            firstSquare += t.firstSquareMarked && found;
            moved += t.movedBeforeMarking >= 0;
        }
        // Enough trips of each kind, or the comparison would test little.
        EXPECT_GT(routed, 60);
        EXPECT_GT(stopped, 5);
        EXPECT_GT(highwaysOnly, 0);
        EXPECT_GT(firstSquare, 20);
        EXPECT_GT(moved, 5);
    }
}

// Snapping and the first search square through the meeting graph's boxes
// against the scans of every segment: the same segment, point and marks, and the same count,
// for tolerances from none to wider than the town (the narrowing, the
// wider squares when nothing is near, points off the streets' bounds and
// on the edge of the map), all streets or the highways only.
TEST(AutorouteEquivalence, SnappingThroughTheBoxesFindsWhatTheScanFinds) {
    test::TwinTowns twins;
    for (auto& map : twins.map) test::makeRandomTown(*map, 700, 5);
    std::mt19937 rng(77);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int widened = 0;
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE(trial);
        const bool highwaysOnly = trial % 5 == 4;
        const int16_t x = static_cast<int16_t>(trial % 7 == 0 ? uniform(0, 1) * 32000 : uniform(0, 32000));
        const int16_t y = static_cast<int16_t>(uniform(0, 32000));
        const int tolerance = std::array{0, 1, 3, 20, 150, 1500, 40000}[static_cast<size_t>(uniform(0, 6))];
        const WorldPoint to{static_cast<int16_t>(uniform(0, 32000)), static_cast<int16_t>(uniform(0, 32000))};
        int snapped[2], count[2];
        WorldPoint nearest[2] = {};
        for (int k = 0; k < 2; ++k) {
            MapData& map = *twins.map[k];
            MeetingGraph* const graph = k == 0 ? nullptr : &twins.state[k]->fast.graph;
            map.showType = {true, !highwaysOnly, !highwaysOnly};
            applyTypeFilter(map);
            test::RecordingHooks quiet;
            snapped[k] = snap_to_street(map, x, y, tolerance, nearest[k], quiet, graph);
            count[k] = countStreetsInSquare(map, to.x, to.y, tolerance, graph);
        }
        ASSERT_EQ(snapped[0], snapped[1]);
        ASSERT_EQ(nearest[0], nearest[1]);
        ASSERT_EQ(count[0], count[1]);
        for (int i = 0; i < twins.map[0]->segmentCount; ++i)
            ASSERT_EQ(twins.map[0]->segments[static_cast<size_t>(i)].flags,
                      twins.map[1]->segments[static_cast<size_t>(i)].flags)
                << "segment " << i;
        // The wider squares were needed when a street was found that the
        // tolerance's own square does not reach.
        if (snapped[0] >= 0 && tolerance > 0) {
            const StreetSegment& s = twins.map[0]->segments[static_cast<size_t>(snapped[0])];
            widened +=
                endsBeyondOneEdge(clamp_world(x - tolerance), clamp_world(y - tolerance), clamp_world(x + tolerance),
                                  clamp_world(y + tolerance), s.x1, s.y1, s.x2, s.y2);
        }
    }
    EXPECT_GT(widened, 5);
}

}  // namespace
}  // namespace tolvane
