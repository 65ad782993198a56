// How well the program's own address search finds real addresses on maps
// the importer made: for every address point of a real extract (a node
// with addr:housenumber and addr:street, a building by its centre), the
// segments of its street on the map that holds it are searched in the
// program's order, and the first one whose range holds the number on the
// street the point belongs to (the joined segments of that name nearest
// it; a village's street of the same name is stepped past, as the user
// does) gives the found point. Measured: whether it is found when its
// street is on the map (a segment of that name within the importer's
// reach of a house number, 100 m), and how far along the street the found
// point lies from the true point's foot on the street (the setback from
// the street is not measured). A city too large for one map is measured
// on its sheets, each point on the sheet whose own cell holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "lib/town_files.h"
#include "osm/import.h"
#include "osm/osm_text.h"
#include "osm/sheets.h"
#include "osm_tool.h"
#include "search/address_search.h"

namespace osmtest {
namespace {

constexpr double kMetresPerDegree = 6371008.8 * M_PI / 180;
constexpr double kStreetReach = 100;  // metres: the importer's reach from a house number to its street
const fs::path kDebianExtracts = "/usr/share/doc/python-osmnx-doc/examples/tests/input_data";
const fs::path kCity = kSource / "tests/osm/data/neubrandenburg.osm.bz2";

struct Point {
    double x = 0, y = 0;
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct AddressPoint {
    osmimport::LonLat at;
    std::string street, number;
};

// The address points of the extract that lie inside its bounds.
std::vector<AddressPoint> addressPoints(const osmimport::Extract& e) {
    std::vector<AddressPoint> points;
    const auto add = [&](osmimport::LonLat at, const osmimport::Tags& tags) {
        if (tags.has("addr:housenumber") && tags.has("addr:street") && e.bounds.contains(at))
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

// The points whose street and number another point of the extract also
// has, more than 100 m from it and less than a kilometre (further, it is
// mostly a street of the same name in another village): a number given
// twice, or a street's numbers starting again (the extract's, not the
// importer's).
int numbersGivenTwice(const std::vector<AddressPoint>& points) {
    std::map<std::pair<std::string, std::string>, std::vector<osmimport::LonLat>> at;
    for (const AddressPoint& p : points) at[{p.street, p.number}].push_back(p.at);
    int twice = 0;
    for (const auto& [key, places] : at)
        for (const osmimport::LonLat& a : places)
            twice += std::any_of(places.begin(), places.end(), [&](const osmimport::LonLat& b) {
                const double cosLat = std::cos(a.lat * M_PI / 180);
                const double d = std::hypot((a.lon - b.lon) * cosLat, a.lat - b.lat) * kMetresPerDegree;
                return d > 100 && d < 1000;
            });
    return twice;
}

struct Figures {
    int points = 0, streetOnMap = 0, found = 0;
    int otherStreetFirst = 0;             // found, but a street of the same name elsewhere showed it first
    std::vector<double> along;            // metres, for each address found
    std::map<std::string, int> notFound;  // by reason
    std::vector<std::string> examples;    // of the addresses not found

    void add(const Figures& f) {
        points += f.points, streetOnMap += f.streetOnMap, found += f.found, otherStreetFirst += f.otherStreetFirst;
        along.insert(along.end(), f.along.begin(), f.along.end());
        for (const auto& [reason, count] : f.notFound) notFound[reason] += count;
        examples.insert(examples.end(), f.examples.begin(), f.examples.end());
    }
};

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1];
}

// One imported map as the program reads it, and where it lies.
struct MeasuredMap {
    ReadBack r;
    osmimport::LonLat centre;
    double metresPerUnit = 1;
    std::vector<osmimport::StreetSides> sides;  // for each segment, how its street's two sides are numbered
};

// The figures of the points on each kind of street, by how the importer
// found its two sides numbered (the kind of the segment at the point's
// foot), and of those whose street is not on the map.
struct SplitFigures {
    std::array<Figures, osmimport::kStreetSidesKinds> bySides;
    Figures streetNotOnMap;

    Figures all() const {
        Figures f = streetNotOnMap;
        for (const Figures& k : bySides) f.add(k);
        return f;
    }
    void add(const SplitFigures& s) {
        for (size_t k = 0; k < bySides.size(); ++k) bySides[k].add(s.bySides[k]);
        streetNotOnMap.add(s.streetNotOnMap);
    }
};

// The segments of `segments` joined end to end (within two units, as the
// program joins a street) with segment `from`.
std::vector<bool> joinedWith(const ReadBack& r, const std::vector<int>& segments, size_t from) {
    std::vector<bool> in(segments.size(), false);
    in[from] = true;
    const auto near = [](int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) <= 2 && std::abs(y1 - y2) <= 2; };
    const auto meet = [&](int a, int b) {
        const auto &s = r.map->segments[a], &t = r.map->segments[b];
        return near(s.x1, s.y1, t.x1, t.y1) || near(s.x1, s.y1, t.x2, t.y2) || near(s.x2, s.y2, t.x1, t.y1) ||
               near(s.x2, s.y2, t.x2, t.y2);
    };
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = 0; i < segments.size(); ++i)
            for (size_t j = 0; j < segments.size() && !in[i]; ++j)
                if (in[j] && meet(segments[i], segments[j])) in[i] = grown = true;
    }
    return in;
}

// Searches `m` for each of `points`.
SplitFigures measure(const MeasuredMap& m, const std::vector<const AddressPoint*>& points) {
    const ReadBack& r = m.r;
    const double cosLat = std::cos(m.centre.lat * M_PI / 180), unit = m.metresPerUnit;
    const auto metresOf = [&](osmimport::LonLat p) {
        return Point{std::remainder(p.lon - m.centre.lon, 360.0) * cosLat * kMetresPerDegree,
                     (p.lat - m.centre.lat) * kMetresPerDegree};
    };
    const auto worldToMetres = [&](double x, double y) { return Point{(x - 16000) * unit, (16000 - y) * unit}; };
    std::map<std::string, std::vector<int>> segmentsByName;
    for (int i = 0; i < r.map->segmentCount; ++i) segmentsByName[r.nameOf(i)].push_back(i);

    SplitFigures split;
    for (const AddressPoint* a : points) {
        std::string street = osmimport::toAscii(a->street).substr(0, osmimport::kNameLength);
        while (!street.empty() && street.back() == ' ') street.pop_back();
        const auto named = segmentsByName.find(street);
        if (named == segmentsByName.end()) {
            ++split.streetNotOnMap.points;
            continue;
        }
        const std::vector<int>& segments = named->second;
        const Point truth = metresOf(a->at);
        double footDistance = 1e300;
        Point foot;
        size_t footSegment = 0;
        for (size_t k = 0; k < segments.size(); ++k) {
            const auto& s = r.map->segments[segments[k]];
            const Point p = worldToMetres(s.x1, s.y1), q = worldToMetres(s.x2, s.y2);
            const double dx = q.x - p.x, dy = q.y - p.y, len2 = dx * dx + dy * dy;
            const double t = len2 > 0 ? std::clamp(((truth.x - p.x) * dx + (truth.y - p.y) * dy) / len2, 0.0, 1.0) : 0;
            const Point on{p.x + t * dx, p.y + t * dy};
            if (distance(on, truth) < footDistance) footDistance = distance(on, truth), foot = on, footSegment = k;
        }
        if (footDistance > kStreetReach) {
            ++split.streetNotOnMap.points;
            continue;
        }
        Figures& f = split.bySides[static_cast<size_t>(m.sides[static_cast<size_t>(segments[footSegment])])];
        ++f.points;
        ++f.streetOnMap;
        const auto number = osmimport::parseHouseNumber(a->number);
        const auto missed = [&](const std::string& reason) {
            ++f.notFound[reason];
            f.examples.push_back(a->number + " " + street + ": " + reason);
        };
        if (!number) {
            missed("no number read");
            continue;
        }
        const std::string direction = number->direction.empty() ? "." : number->direction;
        const std::vector<bool> own = joinedWith(r, segments, footSegment);
        std::optional<Point> found;
        bool elsewhereFirst = false, numbered = false;
        for (size_t k = 0; k < segments.size() && !found; ++k) {
            const int i = segments[k];
            numbered = numbered || (own[k] && (r.addresses[i].addressA || r.addresses[i].addressB));
            if (auto at = tolvane::addressLocation(r.map->segments[i], r.addresses[i], number->number, direction)) {
                if (own[k])
                    found = worldToMetres(at->x + 0.5, at->y + 0.5);
                else
                    elsewhereFirst = true;
            }
        }
        if (!found) {
            missed(numbered ? "no range holds it" : "its street has no numbers");
            continue;
        }
        ++f.found;
        f.otherStreetFirst += elsewhereFirst;
        f.along.push_back(distance(*found, foot));
    }
    return split;
}

// The extract imported to its own bounds as one map.
SplitFigures measureOneMap(const fs::path& extract) {
    osmimport::ImportOptions options;
    options.extractName = "accuracy";
    const osmimport::ImportResult result = osmimport::importFile(extract.string(), options);
    const TempDir temp("osm-accuracy");
    std::string error;
    EXPECT_TRUE(demodata::writeMapFiles(result.map, temp.path, "A.ST", "A.PL", error)) << error;
    MeasuredMap m{readBack(temp.path, "A"), result.centre, result.metresPerUnit, result.sides};
    EXPECT_TRUE(m.r.ok);
    const osmimport::Extract e = osmimport::readExtract(extract.string());
    EXPECT_TRUE(e.hasBounds);
    const std::vector<AddressPoint> points = addressPoints(e);
    std::vector<const AddressPoint*> all;
    for (const AddressPoint& p : points) all.push_back(&p);
    return measure(m, all);
}

// The figures of one sheet, and how full its street table is.
struct SheetFigures {
    std::string name;
    int segments = 0;
    SplitFigures figures;
};

struct CityFigures {
    std::vector<SheetFigures> sheets;
    int onNoSheet = 0;   // address points in no sheet's cell
    int givenTwice = 0;  // address points whose number its street has again 100 m to 1 km away

    SplitFigures all() const {
        SplitFigures f;
        for (const SheetFigures& s : sheets) f.add(s.figures);
        f.streetNotOnMap.points += onNoSheet;
        return f;
    }
};

// The extract cut into sheets as `osm_import --sheets` cuts it, each
// point measured on the sheet whose cell holds it.
CityFigures measureSheets(const fs::path& extract) {
    osmimport::ImportOptions options;
    options.extractName = "accuracy";
    const osmimport::Extract e = osmimport::readSheetsExtract(extract.string(), options);
    EXPECT_TRUE(e.hasBounds);
    const TempDir temp("osm-accuracy-sheets");
    const osmimport::SheetsResult sheets = osmimport::importSheets(e, options, temp.path, "ACC", true);
    const std::vector<AddressPoint> points = addressPoints(e);
    std::vector<bool> measured(points.size(), false);
    CityFigures city;
    for (const osmimport::SheetMap& sheet : sheets.sheets) {
        std::vector<const AddressPoint*> inCell;
        for (size_t i = 0; i < points.size(); ++i)
            if (!measured[i] && sheet.cell.contains(points[i].at)) inCell.push_back(&points[i]), measured[i] = true;
        MeasuredMap m{readBack(temp.path, sheet.name), sheet.centre, sheet.metresPerUnit, sheet.sides};
        EXPECT_TRUE(m.r.ok) << sheet.name;
        if (!m.r.ok) continue;
        city.sheets.push_back({sheet.name, m.r.map->segmentCount, measure(m, inCell)});
    }
    city.onNoSheet = static_cast<int>(std::count(measured.begin(), measured.end(), false));
    city.givenTwice = numbersGivenTwice(points);
    return city;
}

void printRow(const std::string& name, const Figures& f) {
    std::printf("%-40s %6d %8d %6d %9.1f %9.1f %9.1f\n", name.c_str(), f.points, f.streetOnMap, f.found,
                quantile(f.along, 0.5), quantile(f.along, 0.95), quantile(f.along, 1));
}

void printFigures(const std::string& name, const Figures& f) {
    printRow(name, f);
    for (const auto& [reason, count] : f.notFound) std::printf("  not found, %s: %d\n", reason.c_str(), count);
    if (f.otherStreetFirst) std::printf("  found after a street of the same name elsewhere: %d\n", f.otherStreetFirst);
    for (size_t i = 0; i < f.examples.size() && i < 20; ++i) std::printf("    %s\n", f.examples[i].c_str());
}

// A row for each kind of street, and one for the points whose street is
// not on the map.
void printBySides(const std::string& indent, const SplitFigures& f) {
    const char* kinds[osmimport::kStreetSidesKinds] = {"sides at one rate", "up one side, down the other",
                                                       "sides at different rates", "one side, or too few"};
    for (size_t k = 0; k < f.bySides.size(); ++k) printRow(indent + kinds[k], f.bySides[k]);
    printRow(indent + "street not on the map", f.streetNotOnMap);
}

void printHeading() {
    std::printf("%-40s %6s %8s %6s %9s %9s %9s\n", "extract", "points", "on map", "found", "median m", "p95 m",
                "max m");
}

// The goal: every address whose street is on the map found, half of them
// within 3 m of their house along the street, 95 % within 8 m.
TEST(OsmAddressAccuracy, SmallExtractsFoundNearTheirHouses) {
    printHeading();
    Figures all;
    for (const char* name : {"West-Oakland.osm.bz2", "planet_10.068,48.135_10.071,48.137.osm"}) {
        const fs::path extract = kDebianExtracts / name;
        ASSERT_TRUE(fs::exists(extract)) << "tools/install-deps.sh installs python-osmnx-doc";
        const Figures f = measureOneMap(extract).all();
        printFigures(name, f);
        all.add(f);
    }
    printFigures("both", all);
    EXPECT_EQ(all.found, all.streetOnMap) << "every address whose street is on the map";
    EXPECT_LE(quantile(all.along, 0.5), 3.0);
    EXPECT_LE(quantile(all.along, 0.95), 8.0);
}

// The city does not reach the goal yet, and its maps cannot: a segment
// holds one range of numbers for both sides of the street, and many of its
// streets have their two sides numbered at different rates (or the sheet
// at its centre has no room left to split segments where the numbers
// bend). Until it does, the figures reached must hold. Printed: the
// figures by the kind of street, for the whole city and for its fullest
// sheet against the others.
TEST(OsmAddressAccuracy, CitySheetsFoundNearTheirHouses) {
    printHeading();
    const CityFigures sheets = measureSheets(kCity);
    const Figures city = sheets.all().all();
    printFigures("neubrandenburg.osm.bz2 (sheets)", city);
    printBySides("  ", sheets.all());
    std::printf("  numbers their street has again 100 m to 1 km away (the extract's): %d\n", sheets.givenTwice);
    ASSERT_FALSE(sheets.sheets.empty());
    const auto fullest = std::max_element(sheets.sheets.begin(), sheets.sheets.end(),
                                          [](const auto& a, const auto& b) { return a.segments < b.segments; });
    SplitFigures others;
    for (const SheetFigures& s : sheets.sheets)
        if (&s != &*fullest) others.add(s.figures);
    printRow(" sheet " + fullest->name + " (" + std::to_string(fullest->segments) + " of " +
                 std::to_string(osmimport::kSegmentCapacity) + " segments)",
             fullest->figures.all());
    printBySides("   ", fullest->figures);
    printRow(" the other " + std::to_string(sheets.sheets.size() - 1) + " sheets", others.all());
    printBySides("   ", others);
    EXPECT_GE(city.streetOnMap, 10000);
    EXPECT_GE(city.found, 10040);
    EXPECT_LE(quantile(city.along, 0.5), 8.9);
    EXPECT_LE(quantile(city.along, 0.95), 89.0);
}

}  // namespace
}  // namespace osmtest
