// The fast autoroute search and trace against the reference ones on random
// towns:
// after every trip (random ends and search rectangle, all streets or the
// highways only, now and then ESC part-way) the costs, predecessors, entry
// points, candidates, settled bits, traced paths, route nodes and every
// drawing, countdown and keyboard poll on the way must be the same. Now and
// then the streets are edited between trips, as the editing commands do,
// without telling the searches.
#include <gtest/gtest.h>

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
        int routed = 0, stopped = 0, highwaysOnly = 0;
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
        }
        // Enough trips of each kind, or the comparison would test little.
        EXPECT_GT(routed, 60);
        EXPECT_GT(stopped, 5);
        EXPECT_GT(highwaysOnly, 0);
    }
}

}  // namespace
}  // namespace tolvane
