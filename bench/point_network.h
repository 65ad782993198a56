// The street network of a map as points and stretches between them, as
// routers outside the program see a network: a point at every end of a
// shown highway or side street and at every point where two of them meet,
// and a stretch between neighbouring points along a segment, with the
// segment's cost of that stretch.
#pragma once
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "route/autoroute.h"

namespace tolvane::test {

struct PointNetwork {
    struct Stretch {
        size_t a, b;
        int32_t cost;
        int segment;
    };
    std::vector<WorldPoint> points;
    std::vector<Stretch> stretches;  // segment by segment, each along it from its first end

    PointNetwork(const MapData& map, const MeetingGraph& meetings, const TypeWeights& weights) {
        std::map<std::pair<int, int>, size_t> index;
        auto vertex = [&](WorldPoint p) {
            const auto [it, added] = index.emplace(std::pair<int, int>(p.x, p.y), points.size());
            if (added) points.push_back(p);
            return it->second;
        };
        auto isStreet = [&](int i) {
            const StreetSegment& s = map.segments[static_cast<size_t>(i)];
            return s.shown() && s.typeNumber() <= 1;
        };
        for (int i = 0; i < map.segmentCount; ++i) {
            if (!isStreet(i)) continue;
            const StreetSegment& s = map.segments[static_cast<size_t>(i)];
            std::vector<WorldPoint> along = {{s.x1, s.y1}, {s.x2, s.y2}};
            for (const Meeting& m : meetings.of(i))
                if (isStreet(m.segment)) along.push_back(m.at);
            auto fromFirst = [&](WorldPoint p) { return point_distance(s.x1, s.y1, p.x, p.y); };
            std::stable_sort(along.begin(), along.end(),
                             [&](WorldPoint p, WorldPoint q) { return fromFirst(p) < fromFirst(q); });
            along.erase(std::unique(along.begin(), along.end()), along.end());
            for (size_t k = 1; k < along.size(); ++k)
                stretches.push_back(
                    {vertex(along[k - 1]), vertex(along[k]),
                     travelCost(s, point_distance(along[k - 1].x, along[k - 1].y, along[k].x, along[k].y), weights),
                     i});
        }
    }

    // The point nearest p (the first on a tie).
    size_t nearest(WorldPoint p) const {
        size_t best = 0;
        for (size_t v = 1; v < points.size(); ++v)
            if (point_distance(p.x, p.y, points[v].x, points[v].y) <
                point_distance(p.x, p.y, points[best].x, points[best].y))
                best = v;
        return best;
    }
};

}  // namespace tolvane::test
