// How well the program's own address search finds real addresses on maps
// the importer made: for every address point of a real extract inside its
// area (a node with addr:housenumber and addr:street, a building by its
// centre), the street's segments are searched in the program's order
// and the first one whose range holds the number gives the found point.
// Measured: whether it is found when its street is on the map, and how far
// along the street the found point lies from the true point's foot on
// the street (a building's setback from the street is not measured).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "lib/town_files.h"
#include "osm/import.h"
#include "osm/osm_text.h"
#include "osm_tool.h"
#include "search/address_search.h"

namespace osmtest {
namespace {

constexpr double kMetresPerDegree = 6371008.8 * M_PI / 180;
const fs::path kDebianExtracts = "/usr/share/doc/python-osmnx-doc/examples/tests/input_data";

struct Point {
    double x = 0, y = 0;
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct AddressPoint {
    osmimport::LonLat at;
    std::string street, number;
};

// The address points of the extract that lie inside `area`.
std::vector<AddressPoint> addressPoints(const osmimport::Extract& e, const osmimport::Box& area) {
    std::vector<AddressPoint> points;
    const auto add = [&](osmimport::LonLat at, const osmimport::Tags& tags) {
        if (tags.has("addr:housenumber") && tags.has("addr:street") && area.contains(at))
            points.push_back({at, std::string(tags.get("addr:street")), std::string(tags.get("addr:housenumber"))});
    };
    for (const osmimport::OsmNode& n : e.nodes) add(n.at, n.tags);
    for (const osmimport::OsmWay& w : e.ways) {
        if (!w.closed() || w.points.empty() || w.tags.has("addr:interpolation")) continue;
        osmimport::LonLat centre;
        for (size_t i = 0; i + 1 < w.points.size(); ++i) {
            centre.lon += w.points[i].lon / static_cast<double>(w.points.size() - 1);
            centre.lat += w.points[i].lat / static_cast<double>(w.points.size() - 1);
        }
        add(centre, w.tags);
    }
    return points;
}

struct Figures {
    int points = 0, streetOnMap = 0, found = 0;
    std::vector<double> along;  // metres, for each address found
    std::vector<std::string> notFound;
};

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1];
}

// Imports `extract` (to its own bounds) and searches for its addresses.
Figures measure(const fs::path& extract) {
    osmimport::ImportOptions options;
    options.extractName = "accuracy";
    const osmimport::ImportResult result = osmimport::importFile(extract.string(), options);
    const TempDir temp("osm-accuracy");
    std::string error;
    EXPECT_TRUE(demodata::writeMapFiles(result.map, temp.path, "A.ST", "A.PL", error)) << error;
    const ReadBack r = readBack(temp.path, "A");
    EXPECT_TRUE(r.ok);
    const osmimport::Extract e = osmimport::readExtract(extract.string());
    EXPECT_TRUE(e.hasBounds);

    const double cosLat = std::cos(result.centre.lat * M_PI / 180), unit = result.metresPerUnit;
    const auto metresOf = [&](osmimport::LonLat p) {
        return Point{std::remainder(p.lon - result.centre.lon, 360.0) * cosLat * kMetresPerDegree,
                     (p.lat - result.centre.lat) * kMetresPerDegree};
    };
    const auto worldToMetres = [&](double x, double y) { return Point{(x - 16000) * unit, (16000 - y) * unit}; };

    Figures f;
    for (const AddressPoint& a : addressPoints(e, e.bounds)) {
        ++f.points;
        std::string street = osmimport::toAscii(a.street).substr(0, osmimport::kNameLength);
        while (!street.empty() && street.back() == ' ') street.pop_back();
        const std::vector<int> segments = r.segmentsNamed(street);
        if (segments.empty()) continue;
        ++f.streetOnMap;
        const auto number = osmimport::parseHouseNumber(a.number);
        if (!number) continue;
        const std::string direction = number->direction.empty() ? "." : number->direction;
        const Point truth = metresOf(a.at);
        std::optional<Point> found;
        double footDistance = 1e300;
        Point foot;
        for (int i : segments) {
            const auto& s = r.map->segments[i];
            const Point p = worldToMetres(s.x1, s.y1), q = worldToMetres(s.x2, s.y2);
            if (!found)
                if (auto at = tolvane::addressLocation(s, r.addresses[i], number->number, direction))
                    found = worldToMetres(at->x + 0.5, at->y + 0.5);
            const double dx = q.x - p.x, dy = q.y - p.y, len2 = dx * dx + dy * dy;
            const double t = len2 > 0 ? std::clamp(((truth.x - p.x) * dx + (truth.y - p.y) * dy) / len2, 0.0, 1.0) : 0;
            const Point on{p.x + t * dx, p.y + t * dy};
            if (distance(on, truth) < footDistance) footDistance = distance(on, truth), foot = on;
        }
        if (!found) {
            f.notFound.push_back(a.number + " " + street);
            continue;
        }
        ++f.found;
        f.along.push_back(distance(*found, foot));
    }
    return f;
}

TEST(OsmAddressAccuracy, RealAddressesFoundNearTheirHouses) {
    Figures all;
    std::printf("%-44s %6s %8s %6s %9s %9s %9s\n", "extract", "points", "on map", "found", "median m", "p95 m",
                "max m");
    for (const char* name : {"West-Oakland.osm.bz2", "planet_10.068,48.135_10.071,48.137.osm"}) {
        const fs::path extract = kDebianExtracts / name;
        ASSERT_TRUE(fs::exists(extract)) << "tools/install-deps.sh installs python-osmnx-doc";
        const Figures f = measure(extract);
        std::printf("%-44s %6d %8d %6d %9.1f %9.1f %9.1f\n", name, f.points, f.streetOnMap, f.found,
                    quantile(f.along, 0.5), quantile(f.along, 0.95), quantile(f.along, 1));
        for (const std::string& a : f.notFound) std::printf("  not found: %s\n", a.c_str());
        all.points += f.points, all.streetOnMap += f.streetOnMap, all.found += f.found;
        all.along.insert(all.along.end(), f.along.begin(), f.along.end());
        all.notFound.insert(all.notFound.end(), f.notFound.begin(), f.notFound.end());
    }
    std::printf("%-44s %6d %8d %6d %9.1f %9.1f %9.1f\n", "all", all.points, all.streetOnMap, all.found,
                quantile(all.along, 0.5), quantile(all.along, 0.95), quantile(all.along, 1));
    EXPECT_EQ(all.found, all.streetOnMap) << "every address whose street is on the map";
    EXPECT_LE(quantile(all.along, 0.5), 3.0);
    EXPECT_LE(quantile(all.along, 0.95), 8.0);
}

}  // namespace
}  // namespace osmtest
