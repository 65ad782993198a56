/*
 * Turns the nodes, ways and relations of an OpenStreetMap extract into a map's street segments,
 * names, address ranges and places, fitted to its integer units and fixed tables. importFile and
 * importFromMemory go through importRead, which tells the reader what to keep and count and hands
 * the extract to Importer. Importer::run then works in steps that pass results on in members: raw
 * ways, addresses and places, a projection to local metres, chains of joined ways, house numbers
 * along them, pieces inside the area, segments in map units. Distance along a chain links a
 * segment's ends to the street's numbers.
 */
#include "import.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "display/map_view.h"
#include "mapdata/format_text.h"
#include "mapdata/int_math.h"
#include "mapdata/place_file.h"
#include "osm_text.h"
#include "place_types.h"
#include "street_numbering.h"

namespace osmimport {
namespace {

using tolvane::formatText;

constexpr double kEarthRadius = 6371008.8;  // metres, the mean radius
// One degree of latitude on that sphere, about 111195 metres; a degree of longitude is this times
// the cosine of the latitude.
constexpr double kMetresPerDegree = kEarthRadius * 3.14159265358979323846 / 180;
constexpr double kMetresPerMile = 1609.344;
constexpr int kCentre = 16000;  // the map's centre on both axes
// The imported area spans at most this many units across and down, so that
// the main map, which fits everything at the screen's aspect (up to 1.55 on
// the EGA) with a margin of 1/16 on each side, shows all of it.
constexpr double kWidthUnits = 28000;
// Around kCentre these spans give x from 2000 to 30000 and y from 7000 to 25000, well inside an
// int16_t.
constexpr double kHeightUnits = 18000;
constexpr double kMinSpan = 200;         // metres: the smallest area a map shows
constexpr double kAddressReach = 100;    // metres from a house number to its street
constexpr double kAddressError = 2;      // metres along the street the search may find a number off
constexpr long kRoomLeft = 100;          // street table entries left free for the user's own streets
constexpr double kSamePlace = 50;        // metres: one place mapped twice (node and building)
constexpr size_t kPlaceLineLength = 79;  // a place file line
// The tolerances (metres) tried in turn when the streets must be made to fit.
constexpr double kFitTolerances[] = {0.5, 1, 2, 3, 5, 8, 12, 20, 30, 50, 80, 120, 200};
constexpr size_t kExamples = 10;  // cut names listed in the report

// ---- Geometry in local metres: x east, y north of the map's centre ----

struct Point {
    double x = 0, y = 0;
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Parameter (0..1) of the point of segment a-b nearest to p, and its distance.
double nearestOnSegment(Point p, Point a, Point b, double& dist) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // A segment of no length gives t = 0, its point a, instead of a division by zero.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    // Beyond an end, that end is the nearest point: for p = (12, 5), a = (0, 0) and b = (10, 0),
    // 1.2 becomes 1 and the distance is hypot(2, 5).
    t = std::clamp(t, 0.0, 1.0);
    dist = distance(p, {a.x + t * dx, a.y + t * dy});
    return t;
}

// A local projection centred on the imported area: true distances near it.
// Longitudes count from the centre the short way round, so that an area
// across the 180th meridian stays in one piece.
struct Projection {
    // cosLat0 must be the cosine of lat0 and is set together with it. It brings degrees of
    // longitude to their length at that latitude, half of a degree of latitude at 60 degrees.
    double lon0 = 0, lat0 = 0, cosLat0 = 1;
    Point operator()(LonLat p) const {
        // With lon0 = 179, a point at -179 has a difference of -358, which the remainder turns
        // into 2 degrees east.
        return {std::remainder(p.lon - lon0, 360.0) * cosLat0 * kMetresPerDegree, (p.lat - lat0) * kMetresPerDegree};
    }
};

struct Rect {
    Point min, max;
    bool contains(Point p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Liang-Barsky: the part [t0, t1] of a-b inside r; false when none.
bool clipSegment(Point a, Point b, const Rect& r, double& t0, double& t1) {
    // t0 and t1 start as the whole segment and are narrowed by each axis in turn. From x = -5 to
    // 15 in a rectangle from 0 to 10 they become 0.25 and 0.75. They are changed even when the
    // answer is false.
    t0 = 0;
    t1 = 1;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double lo[2] = {r.min.x - a.x, r.min.y - a.y}, hi[2] = {r.max.x - a.x, r.max.y - a.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            // Parallel to this pair of sides, the segment lies wholly between them or wholly
            // beyond one; there is no crossing to divide for.
            if (lo[axis] > 0 || hi[axis] < 0) return false;
            continue;
        }
        double ta = lo[axis] / d[axis], tb = hi[axis] / d[axis];
        // A segment that runs towards smaller values enters through the greater side, so its two
        // crossings come in reverse.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Even-odd rule over a set of edges that together close their rings.
struct Polygon {
    // The bounds start inside out, so the first point sets all four sides, and a polygon without
    // edges contains nothing.
    Rect bounds{{1e300, 1e300}, {-1e300, -1e300}};
    std::vector<std::pair<Point, Point>> edges;
    // Adds the edges between neighbouring points and none from the last back to the first, so a
    // ring must repeat its first point. An open run may be added too: the ways of a relation close
    // their rings together, in whatever order and direction they come.
    void addRing(const std::vector<Point>& ring) {
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            edges.push_back({ring[i], ring[i + 1]});
            for (Point p : {ring[i], ring[i + 1]}) {
                bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
                bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
            }
        }
    }
    bool contains(Point p) const {
        if (!bounds.contains(p)) return false;
        // Counts the edges crossed by a ray from p towards greater x: an odd count is inside, and
        // the ring of a hole turns it back to outside. An edge counts only when its ends lie on
        // different sides of p.y, which also leaves out level edges, so the division by b.y - a.y
        // is not reached with zero.
        bool inside = false;
        for (const auto& [a, b] : edges)
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        return inside;
    }
    // The area of the bounding box, not of the outline; zipAt uses it to prefer the smaller of two
    // areas that hold the same point.
    double size() const { return (bounds.max.x - bounds.min.x) * (bounds.max.y - bounds.min.y); }
};

// The centre of a closed ring by area; the mean of its points when it has
// no area.
Point centroidOf(const std::vector<Point>& ring) {
    // The sum of the cross products is twice the signed area, hence 3 * area below. A square from
    // 0 to 2 on both axes, taken anticlockwise, gives area = 8 and cx = 24, so x = 1. Taken the
    // other way round both signs change and the result stays.
    double area = 0, cx = 0, cy = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const double cross = ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
        area += cross;
        cx += (ring[i].x + ring[i + 1].x) * cross;
        cy += (ring[i].y + ring[i + 1].y) * cross;
    }
    // An outline that runs out and back along one line has no area to divide by.
    if (std::fabs(area) > 1e-9) return {cx / (3 * area), cy / (3 * area)};
    Point mean;
    for (Point p : ring) mean = {mean.x + p.x / ring.size(), mean.y + p.y / ring.size()};
    return mean;
}

// ---- What the extract's objects are to the map ----

// Street type of a highway: 0 highway, 1 other road a car may use, -1 none.
int streetTypeOf(std::string_view highway) {
    for (const char* v : {"motorway", "trunk", "primary", "motorway_link", "trunk_link", "primary_link"})
        if (highway == v) return 0;
    for (const char* v : {"secondary", "tertiary", "secondary_link", "tertiary_link", "unclassified", "residential",
                          "living_street", "service", "road"})
        if (highway == v) return 1;
    // Other values, such as footway or cycleway, end here; the importer counts them by value for
    // the report.
    return -1;
}

// Whether a way is closed to cars: the most particular of its access tags
// (motorcar, then motor_vehicle, vehicle, access) says private or no.
bool closedToCars(const Tags& tags) {
    for (const char* key : {"motorcar", "motor_vehicle", "vehicle", "access"}) {
        const std::string_view v = tags.get(key);
        // The first of the tags that is present decides alone: motorcar=yes keeps a way with
        // access=private open. Values other than private and no, such as destination, leave it
        // open too.
        if (!v.empty()) return v == "private" || v == "no";
    }
    return false;
}

// The lines besides streets that a map can show, each drawn dotted and only when its option asks
// for it.
enum class LineKind { None, Railway, River, Boundary };

// A way gets one kind, and the order of the tests decides: a river that is also an administrative
// boundary is a River, and only the option for rivers draws it.
LineKind lineKindOf(const Tags& tags) {
    const std::string_view railway = tags.get("railway");
    for (const char* v : {"rail", "light_rail", "narrow_gauge", "preserved", "monorail", "funicular"})
        if (railway == v) return LineKind::Railway;
    const std::string_view waterway = tags.get("waterway");
    if (waterway == "river" || waterway == "canal") return LineKind::River;
    if (tags.get("boundary") == "administrative") return LineKind::Boundary;
    return LineKind::None;
}

// A road without a usable name goes by its reference number, so it can still be joined and
// labelled.
std::string nameOf(const Tags& tags) {
    std::string name = toAscii(tags.get("name"));
    return name.empty() ? toAscii(tags.get("ref")) : name;
}

// The tags are tried in order, and one from which zipText gets nothing gives way to the next.
std::string postcodeTagOf(const Tags& tags) {
    for (const char* key : {"addr:postcode", "postal_code", "tiger:zip_left", "tiger:zip_right"}) {
        std::string zip = zipText(tags.get(key));
        if (!zip.empty()) return zip;
    }
    return "";
}

// addr:postcode alone is not enough, because a closed building carries it as part of its address
// and would become a postcode area of its own.
bool isPostcodeArea(const Tags& tags) {
    return tags.has("postal_code") || (tags.get("boundary") == "postal_code" && tags.has("addr:postcode"));
}

// Used both for what the importer draws and for importRead's count of lines outside the area, so
// that the two agree. LineKind::None is not wanted under any options.
bool wantedLine(LineKind kind, const ImportOptions& options) {
    return (kind == LineKind::Railway && options.railways) || (kind == LineKind::River && options.rivers) ||
           (kind == LineKind::Boundary && options.boundaries);
}

// ---- The importer ----

struct Vertex {
    // 0 for a point that is no node of the extract: a cut at the area's edge or a vertex added by
    // markStreetEnds.
    int64_t node = 0;
    Point p;
    double pos = 0;     // metres along its chain from the chain's start
    bool keep = false;  // an end, a junction or a cut: never simplified away
};

// One street (or dotted line) as a run of joined ways of the same name.
struct Chain {
    std::string name;  // in ASCII, before cutting to the name field
    // 0 or 1 as streetTypeOf gives it, 2 for a dotted line. Types above 1 get no house numbers.
    int type = 1;
    std::string zip;  // from the ways' tags; "" for none
    std::vector<Vertex> v;
};

// A RawAddress after projection, in metres; for a building p is the centroid of its outline.
struct AddressPoint {
    Point p;
    std::string street;
    HouseNumber number;
    std::string zip;
};

// Cells of a coarse grid over the map, by name: what lies near a point is
// found in its cell and the eight around it.
int64_t cellKey(uint64_t group, double x, double y, double cell) {
    // Packs a group and two cell numbers of 22 bits each into one key. floor keeps the cells on
    // either side of zero apart, and the mask wraps negative numbers into range. Cells 4194304
    // apart, or groups that need more than 20 bits, can share a key, so callers compare the group
    // and the distance as well.
    const auto c = [&](double v) {
        return static_cast<uint64_t>(static_cast<int64_t>(std::floor(v / cell)) & 0x3fffff);
    };
    return static_cast<int64_t>((group << 44) | (c(x) << 22) | c(y));
}

// The places kept so far, to find one mapped twice (the same name and type
// within kSamePlace metres).
class PlaceGrid {
public:
    // Whether such a place was seen; if not, it is now.
    bool seen(const std::string& name, const std::string& type, Point p) {
        // The size is read before the insertion, so new pairs are numbered 0, 1, 2 and so on,
        // while a known pair keeps its number.
        const uint64_t group = groups_.emplace(name + '\n' + type, groups_.size()).first->second;
        // A cell is as wide as the reach, so a point less than kSamePlace away is at most one cell
        // over in each direction.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                auto it = cells_.find(cellKey(group, p.x + dx * kSamePlace, p.y + dy * kSamePlace, kSamePlace));
                if (it == cells_.end()) continue;
                for (const auto& [g, q] : it->second)
                    if (g == group && distance(p, q) < kSamePlace) return true;
            }
        // A twin is not recorded, so distances count from the place that was kept. Of three equal
        // places at 0, 40 and 80 metres the second is dropped and the third stays.
        cells_[cellKey(group, p.x, p.y, kSamePlace)].push_back({group, p});
        return false;
    }

private:
    std::unordered_map<std::string, uint64_t> groups_;
    std::unordered_map<int64_t, std::vector<std::pair<uint64_t, Point>>> cells_;
};

struct PlaceOut {
    Point p;
    std::string type, name;
    std::vector<std::string> text;
};

// A segment in map units that still knows, in metres, where its ends lie on its chain. posA and
// posB are what the number runs are asked with, and mid is the point whose postcode area is looked
// up.
struct BuiltSegment {
    int16_t xA, yA, xB, yB;
    int chain;
    double posA, posB;
    Point mid;
    size_t run = 0;  // which of the street's number runs its numbers come from
};

// Holds the extract and the options by reference, and points into the extract's ways, so both must
// outlive it and stay unchanged. The members fill up as the steps go on, so one object serves one
// run.
class Importer {
    struct UsedWay {
        const OsmWay* way;
        int type;
        std::string name, zip;
    };
    struct RawAddress {
        LonLat at;
        std::string street;
        HouseNumber number;
        std::string zip;
    };
    struct RawPlace {
        std::vector<LonLat> points;
        // True when the points are one closed outline, whose centroid is the place; otherwise the
        // middle of their bounding box is taken.
        bool ring;
        std::string type, name;
        std::vector<std::string> text;
    };
    // A stretch of a chain inside the area, or the whole chain when nothing is cut. The positions
    // of its vertices still count from the start of the chain, as the numbering needs.
    struct Piece {
        int chain;
        std::vector<Vertex> v;
    };

public:
    // The counts of things outside begin with those the reader has already passed over, so the
    // report gives one total for both stages.
    Importer(const Extract& e, const ImportOptions& o)
        : extract_(e),
          options_(o),
          area_(areaOf(e, o)),
          chainsOutside_(e.streetsOutside),
          placesOutside_(e.placesOutside) {
        // Keeps pointers into the extract; of two ways with the same id the later one is found.
        for (const OsmWay& w : extract_.ways) wayById_[w.id] = &w;
    }

    // The order is part of the method. The projection needs the collected ways and places, and the
    // place count is checked after clipping but before the longer work on streets. Numbers are
    // fitted before the chains are cut, so a street that crosses the edge is numbered from its
    // whole length. useRoomForNumbers can spend only what fitSegments has left free.
    ImportResult run() {
        collectStreetsAndLines();
        collectAddresses();
        collectPlaces();
        // Looks at the whole extract, before anything is clipped; finish tests again for an area
        // that turns out to be empty. Having found undrawn lines earns a message that names the
        // option for them.
        if (streetWays_.empty() && lineWays_.empty() && rawPlaces_.empty()) {
            if (!unusedLines_.empty())
                throw ImportError(
                    "the extract holds no streets or places (its railways, rivers or boundaries are drawn with "
                    "--lines)");
            throw ImportError("the extract holds no streets or places");
        }
        chooseProjection();
        clipPlaces();
        checkPlaceCount();
        buildChains();
        collectPostcodeAreas();
        numberChains();
        clipToArea();
        std::vector<BuiltSegment> segments = fitSegments();
        useRoomForNumbers(segments);
        return finish(segments);
    }

private:
    // A way the map uses must have all its nodes, on the globe.
    const OsmWay& usable(const OsmWay& w) const {
        // Asked for a way when the map is about to use it, so gaps in ways that the map does not
        // use do not stop the import.
        if (!w.missingNode) return w;
        const auto way = static_cast<long long>(w.id), node = static_cast<long long>(*w.missingNode);
        if (w.offGlobe)
            throw ImportError(formatText("way %lld uses node %lld, whose position is off the globe", way, node));
        // One node found after the ways shows that the extract is out of order, which explains the
        // gap better than calling the node absent.
        if (extract_.nodeAfterWays)
            throw ImportError(
                formatText("way %lld uses node %lld, which is not among the nodes before the ways: "
                           "the extract is not sorted (node %lld comes after a way); "
                           "sort it by type and id first",
                           way, node, static_cast<long long>(*extract_.nodeAfterWays)));
        throw ImportError(formatText("way %lld refers to node %lld, which the extract does not hold", way, node));
    }
    const OsmWay* wayOf(int64_t id) const {
        auto it = wayById_.find(id);
        return it == wayById_.end() ? nullptr : it->second;
    }
    bool wantLine(LineKind kind) const { return wantedLine(kind, options_); }

    void collectStreetsAndLines() {
        // A border way can carry the boundary tag itself and belong to the relations on both sides
        // of it; the set makes it one line.
        std::set<int64_t> lineIds;
        for (const OsmWay& w : extract_.ways) {
            // Such a way has no length to draw. It is counted when it has tags and passed over in
            // silence when it has none.
            if (w.nodes.size() < 2) {
                if (!w.tags.empty()) ++waysWithoutLength_;
                continue;
            }
            const std::string_view highway = w.tags.get("highway");
            // A highway mapped as an area, such as a square, has an outline instead of a course,
            // so it is no street; it may still pass the test for lines below.
            if (!highway.empty() && w.tags.get("area") != "yes") {
                const int type = streetTypeOf(highway);
                // Being closed is asked only of ways that cars could use otherwise, so a private
                // footway is counted with the footways.
                if (type >= 0 && !options_.keepPrivate && closedToCars(w.tags)) {
                    ++closedToCars_;
                } else if (type >= 0) {
                    streetWays_.push_back({&usable(w), type, nameOf(w.tags), postcodeTagOf(w.tags)});
                } else {
                    ++notForCars_[std::string(highway)];
                }
                // The way's own railway, waterway and boundary tags are not looked at. As a member
                // of a boundary relation it can still become a dotted line below.
                continue;
            }
            const LineKind kind = lineKindOf(w.tags);
            if (kind == LineKind::None) continue;
            if (!wantLine(kind)) {
                ++unusedLines_[kind];
                continue;
            }
            if (lineIds.insert(w.id).second) lineWays_.push_back({&usable(w), 2, nameOf(w.tags), ""});
        }
        // Administrative boundaries are mostly relations of untagged ways.
        for (const OsmRelation& r : extract_.relations) {
            if (r.tags.get("boundary") != "administrative") continue;
            if (!options_.boundaries) {
                ++unusedLines_[LineKind::Boundary];
                continue;
            }
            for (const OsmMember& m : r.ways) {
                const OsmWay* w = wayOf(m.way);
                // A member that the extract lacks is passed over, and the rest of the border is
                // drawn. The line takes the relation's name, and a way shared by two relations
                // that of the first, unless its own tags have already made it a line.
                if (w && w->nodes.size() >= 2 && lineIds.insert(w->id).second)
                    lineWays_.push_back({&usable(*w), 2, nameOf(r.tags), ""});
            }
        }
    }

    // House numbers: nodes and buildings with addr:housenumber, and the
    // numbers along addr:interpolation ways between numbered nodes.
    void collectAddresses() {
        for (const OsmNode& n : extract_.nodes) {
            auto number = parseHouseNumber(n.tags.get("addr:housenumber"));
            if (!number) continue;
            // The index of the record added next. Indices are kept, not pointers, because the
            // vector moves its records as it grows.
            addressNodes_[n.id] = rawAddresses_.size();
            rawAddresses_.push_back(
                {n.at, toAscii(n.tags.get("addr:street")), *number, zipText(n.tags.get("addr:postcode"))});
        }
        for (const OsmWay& w : extract_.ways) {
            auto number = parseHouseNumber(w.tags.get("addr:housenumber"));
            // Only a closed way is a building here; an interpolation way is a line between houses,
            // even if it carries a number itself.
            if (number && w.closed() && !w.tags.has("addr:interpolation")) {
                rawAddresses_.push_back(
                    {{}, toAscii(w.tags.get("addr:street")), *number, zipText(w.tags.get("addr:postcode"))});
                // The position was left empty above, since the centroid is taken in metres and
                // there is no projection yet. chooseProjection finds the outline under the same
                // index.
                rawRings_[rawAddresses_.size() - 1] = &usable(w);
            }
        }
        for (const OsmWay& w : extract_.ways) {
            if (!w.tags.has("addr:interpolation")) continue;
            // Called for its check alone: points[i] is read below by the index of the node, which
            // needs every node to have been found.
            usable(w);
            const std::string street = toAscii(w.tags.get("addr:street"));
            std::vector<size_t> numbered;  // indices into w.nodes of numbered nodes
            for (size_t i = 0; i < w.nodes.size(); ++i) {
                auto it = addressNodes_.find(w.nodes[i]);
                if (it == addressNodes_.end()) continue;
                RawAddress& a = rawAddresses_[it->second];
                // Written back to the record itself, so a numbered node without a street also
                // gains one for its own sake, not just for the numbers between.
                if (a.street.empty()) a.street = street;
                numbered.push_back(i);
            }
            for (size_t k = 0; k + 1 < numbered.size(); ++k) {
                // Copies, because the push_back below may move the vector and leave references
                // hanging.
                const RawAddress from = rawAddresses_[addressNodes_[w.nodes[numbered[k]]]];
                const RawAddress to = rawAddresses_[addressNodes_[w.nodes[numbered[k + 1]]]];
                // Numbers of different directions do not lie on one rising scale, so nothing can
                // be placed between them.
                if (from.number.direction != to.number.direction) continue;
                // Spread by the count of nodes, not by distance: between 2 and 10 with three nodes
                // in between, f is 0.25, 0.5 and 0.75 and the numbers are 4, 6 and 8.
                for (size_t i = numbered[k] + 1; i < numbered[k + 1]; ++i) {
                    const double f = static_cast<double>(i - numbered[k]) / (numbered[k + 1] - numbered[k]);
                    HouseNumber h = from.number;
                    h.number = static_cast<int32_t>(
                        std::lround(from.number.number + f * (to.number.number - from.number.number)));
                    rawAddresses_.push_back({w.points[i], from.street, h, from.zip});
                }
            }
        }
    }

    std::vector<std::string> placeText(const Tags& tags) {
        std::vector<std::string> text;
        std::string street = toAscii(tags.get("addr:street"));
        const std::string number = toAscii(tags.get("addr:housenumber"));
        // A number without a street is dropped.
        if (!number.empty() && !street.empty()) street = number + " " + street;
        std::string town = toAscii(tags.get("addr:postcode"));
        const std::string city = toAscii(tags.get("addr:city"));
        if (!city.empty()) town = town.empty() ? city : town + " " + city;
        // The 2 is the comma and space. "12 Mill Lane" and "12345 Alder Falls" share a line, while
        // two long halves get a line each.
        if (!street.empty() && !town.empty() && street.size() + 2 + town.size() <= kPlaceLineLength)
            text.push_back(street + ", " + town);
        else
            for (const std::string& line : {street, town})
                if (!line.empty()) text.push_back(line);
        const std::string hours = toAscii(tags.get("opening_hours"));
        if (!hours.empty()) text.push_back("Open " + hours);
        // Lines longer than the place file's are broken at a space where
        // one is near, else cut.
        std::vector<std::string> lines;
        for (std::string line : text) {
            while (line.size() > kPlaceLineLength) {
                // The search starts at index 79, one past the last character that fits, so a line
                // whose 79th character ends a word is not broken earlier than need be.
                size_t at = line.rfind(' ', kPlaceLineLength);
                // A space in the first 39 characters would leave a mostly empty line, so the text
                // is cut at the full length instead, even within a word.
                if (at == std::string::npos || at < kPlaceLineLength / 2) at = kPlaceLineLength;
                lines.push_back(line.substr(0, at));
                // The space at the break goes. at is below line.size() here, and each round takes
                // at least 39 characters away, so the loop ends.
                line = line.substr(line[at] == ' ' ? at + 1 : at);
            }
            lines.push_back(line);
        }
        // A text line that begins like the line between two places would
        // be read as the start of another one.
        for (std::string& line : lines)
            if (tolvane::isSeparatorLine(line)) {
                line.insert(0, " ");
                // A line that was already full gives up its last character for the space.
                if (line.size() > kPlaceLineLength) line.pop_back();
                ++separatorLikeLines_;
            }
        return lines;
    }

    void collectPlaces() {
        // Shared by nodes, ways and relations, so that all three are held to the same rule: a
        // place needs both a name and a type that placeTypeOf knows.
        const auto add = [&](const Tags& tags, std::vector<LonLat> points, bool ring) {
            const std::string name = toAscii(tags.get("name"));
            const std::string type = placeTypeOf(tags);
            if (name.empty() || type.empty()) return;
            if (!wantedPlaceType(type, options_)) {
                ++placesOfOtherTypes_;
                return;
            }
            rawPlaces_.push_back({std::move(points), ring, type, name, placeText(tags)});
        };
        for (const OsmNode& n : extract_.nodes) add(n.tags, {n.at}, false);
        // Type and name are tested before usable, which throws: a way that makes no place may lack
        // nodes. Ways with a highway tag are left to the streets.
        for (const OsmWay& w : extract_.ways)
            if (w.closed() && !w.tags.has("highway") && !placeTypeOf(w.tags).empty() && w.tags.has("name"))
                add(w.tags, usable(w).points, true);
        for (const OsmRelation& r : extract_.relations) {
            if (r.tags.get("type") != "multipolygon" || placeTypeOf(r.tags).empty() || !r.tags.has("name")) continue;
            // The points of the outer ways are strung together in the order of the members, which
            // need not follow the outline. That is enough for a bounding box, and so the place is
            // added with ring = false.
            std::vector<LonLat> points;
            for (const OsmMember& m : r.ways)
                if (const OsmWay* w = wayOf(m.way); w && m.role != "inner")
                    points.insert(points.end(), usable(*w).points.begin(), w->points.end());
            // A relation that still has some of its outer ways is placed by those; only one with
            // none at all is left out.
            if (points.empty()) {
                report_.push_back("left out: place " + toAscii(r.tags.get("name")) +
                                  ", whose outline the extract does not hold");
                continue;
            }
            add(r.tags, std::move(points), false);
        }
    }

    // The projection is centred on the area given, else on everything the
    // map will show, and that centre is the map's (16000, 16000). The area
    // fills the units it may have across or down, at a scale rounded up to
    // three figures (the street file keeps six decimals).
    void chooseProjection() {
        Box box;
        if (area_) {
            box = *area_;
        } else {
            // Longitudes from the first point's, the short way round.
            box = {{1e300, 1e300}, {-1e300, -1e300}};
            std::optional<double> from;
            const auto extend = [&](LonLat p) {
                if (!from) from = p.lon;
                // Unrolls the longitudes around the first point: after 179.9, a point at -179.9
                // counts as 180.1, so the box is 0.2 degrees wide and not almost the whole globe.
                const double lon = *from + std::remainder(p.lon - *from, 360.0);
                box.min = {std::min(box.min.lon, lon), std::min(box.min.lat, p.lat)};
                box.max = {std::max(box.max.lon, lon), std::max(box.max.lat, p.lat)};
            };
            for (const auto* list : {&streetWays_, &lineWays_})
                for (const UsedWay& u : *list)
                    for (LonLat p : u.way->points) extend(p);
            for (const RawPlace& p : rawPlaces_)
                for (LonLat q : p.points) extend(q);
        }
        // The unrolled middle may lie beyond 180 degrees, and the remainder brings it back into
        // the usual range.
        projection_.lon0 = std::remainder((box.min.lon + box.max.lon) / 2, 360.0);
        projection_.lat0 = (box.min.lat + box.max.lat) / 2;
        projection_.cosLat0 = std::cos(projection_.lat0 * 3.14159265358979323846 / 180);
        const Point lo = projection_(box.min), hi = projection_(box.max);
        // With no area to cut to, this is the box of everything shown; clipToArea and clipPlaces
        // leave it unused then.
        areaRect_ = {lo, hi};
        // The tighter of the two directions sets the scale: 10 by 10 km needs 0.357 m a unit
        // across but 0.556 down, so 0.556 is taken. kMinSpan keeps the result above zero when
        // everything lies at one point.
        const double metresPerUnit =
            std::max({(hi.x - lo.x) / kWidthUnits, (hi.y - lo.y) / kHeightUnits, kMinSpan / kWidthUnits});
        const double raw = metresPerUnit / kMetresPerMile * 1000;
        // The step is one unit of the third figure. A scale of 0.5556 m a unit is 0.34521 miles
        // per 1000 units, the step is 0.001 and the result 0.346. Rounding down would let the area
        // outgrow its span. The 1e-9 stops rounding noise from raising a value that already has
        // three figures.
        const double step = std::pow(10.0, std::floor(std::log10(raw)) - 2);
        // Printed with six decimals and read back, so the positions below are worked out with the
        // very number that the file will hold.
        milesPer1000_ = std::strtod(formatText("%lf", std::ceil(raw / step - 1e-9) * step).c_str(), nullptr);
        // Derived again from the rounded scale; the unrounded one would put each position slightly
        // off from what the map claims.
        metresPerUnit_ = milesPer1000_ * kMetresPerMile / 1000;

        for (size_t i = 0; i < rawAddresses_.size(); ++i) {
            RawAddress& a = rawAddresses_[i];
            AddressPoint point{projection_(a.at), a.street, a.number, a.zip};
            if (auto ring = rawRings_.find(i); ring != rawRings_.end())
                point.p = centroidOf(project(ring->second->points));
            addresses_.push_back(point);
        }
        PlaceGrid samePlaces;
        for (const RawPlace& r : rawPlaces_) {
            Point p;
            const std::vector<Point> pts = project(r.points);
            if (r.ring) {
                p = centroidOf(pts);
            } else {
                // For a node the box is that one point, and its middle is the node itself.
                Rect b{{1e300, 1e300}, {-1e300, -1e300}};
                for (Point q : pts)
                    b = {{std::min(b.min.x, q.x), std::min(b.min.y, q.y)},
                         {std::max(b.max.x, q.x), std::max(b.max.y, q.y)}};
                p = {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2};
            }
            // One place mapped twice (a node in its building) is taken once.
            if (!samePlaces.seen(r.name, r.type, p)) placeList_.push_back({p, r.type, r.name, r.text});
        }
    }

    std::vector<Point> project(const std::vector<LonLat>& points) const {
        std::vector<Point> out;
        out.reserve(points.size());
        for (LonLat p : points) out.push_back(projection_(p));
        return out;
    }

    // Ways of one name, type and zip code that meet end to end become one
    // chain, so that simplification and house numbers run along the whole
    // street; a closed way stays a chain of its own.
    void buildChains() {
        for (const auto* list : {&streetWays_, &lineWays_}) {
            std::map<std::tuple<std::string, int, std::string>, std::vector<const UsedWay*>> groups;
            // The map sorts its keys by name; this list keeps the order in which they first came,
            // and so the chains follow the extract.
            std::vector<std::tuple<std::string, int, std::string>> order;
            for (const UsedWay& u : *list) {
                // Ways without a name would all fall into one group and be joined into streets
                // that do not exist.
                if (u.name.empty() || u.way->closed()) {
                    addChain(u);
                    continue;
                }
                auto key = std::tuple{u.name, u.type, u.zip};
                if (groups[key].empty()) order.push_back(key);
                groups[key].push_back(&u);
            }
            for (const auto& key : order) joinWays(groups[key]);
        }
        // Counts how often each node occurs in all chains, taking a node repeated in a row as one.
        // More than one use means a junction, or a street that crosses itself. Those vertices must
        // survive simplification, or streets that meet would come apart.
        std::unordered_map<int64_t, int> uses;
        for (const Chain& c : chains_)
            for (size_t i = 0; i < c.v.size(); ++i)
                if (i == 0 || c.v[i].node != c.v[i - 1].node) ++uses[c.v[i].node];
        for (Chain& c : chains_) {
            for (Vertex& v : c.v) v.keep = uses[v.node] > 1;
            c.v.front().keep = c.v.back().keep = true;
        }
    }

    void joinWays(const std::vector<const UsedWay*>& ways) {
        // From an end node to the ways that begin or end there; a joint is found without comparing
        // every pair.
        std::unordered_multimap<int64_t, size_t> ends;
        for (size_t i = 0; i < ways.size(); ++i) {
            ends.emplace(ways[i]->way->nodes.front(), i);
            ends.emplace(ways[i]->way->nodes.back(), i);
        }
        std::vector<bool> used(ways.size(), false);
        for (size_t start = 0; start < ways.size(); ++start) {
            if (used[start]) continue;
            used[start] = true;
            std::vector<std::pair<size_t, bool>> run{{start, false}};  // way, reversed
            const auto endNode = [&](std::pair<size_t, bool> w, bool last) {
                const auto& nodes = ways[w.first]->way->nodes;
                // The end of a way as it runs in the chain: for a reversed one the last node is
                // nodes.front().
                return (last != w.second) ? nodes.back() : nodes.front();
            };
            // First grows the run at its end as far as it goes, then at its front, so it does not
            // matter which way of the street comes first in the extract.
            for (bool forward : {true, false}) {
                for (;;) {
                    const int64_t at = forward ? endNode(run.back(), true) : endNode(run.front(), false);
                    // Both ends of the run are the same node, so it has become a loop and going on
                    // would pass through its start.
                    if (at == (forward ? endNode(run.front(), false) : endNode(run.back(), true))) break;  // closed
                    auto [lo, hi] = ends.equal_range(at);
                    size_t next = ways.size();
                    // Where several ways leave the node, the earliest one is taken. The multimap
                    // promises no order among equal keys, so without this the result could differ
                    // between libraries.
                    for (auto it = lo; it != hi; ++it)
                        if (!used[it->second] && (next == ways.size() || it->second < next)) next = it->second;
                    if (next == ways.size()) break;
                    used[next] = true;
                    // At the end of the run a way that starts here is taken as it is; at the front
                    // it must be turned round, so that it finishes here.
                    const bool startsHere = ways[next]->way->nodes.front() == at;
                    if (forward)
                        run.push_back({next, !startsHere});
                    else
                        run.insert(run.begin(), {next, startsHere});
                }
            }
            Chain c{ways[start]->name, ways[start]->type, ways[start]->zip, {}};
            for (auto [w, reversed] : run) {
                const OsmWay& way = *ways[w]->way;
                for (size_t k = 0; k < way.nodes.size(); ++k) {
                    const size_t i = reversed ? way.nodes.size() - 1 - k : k;
                    // Each way after the first begins with the node at which the one before it
                    // ended; adding it twice would make a segment of no length.
                    if (!c.v.empty() && k == 0) continue;  // the joint, already there
                    c.v.push_back({way.nodes[i], projection_(way.points[i]), 0, false});
                }
            }
            finishChain(std::move(c));
        }
    }

    void addChain(const UsedWay& u) {
        Chain c{u.name, u.type, u.zip, {}};
        for (size_t i = 0; i < u.way->nodes.size(); ++i)
            c.v.push_back({u.way->nodes[i], projection_(u.way->points[i]), 0, false});
        finishChain(std::move(c));
    }

    void finishChain(Chain c) {
        // The one place where positions are set: running totals in metres, so pos of the last
        // vertex is the length of the chain.
        for (size_t i = 1; i < c.v.size(); ++i) c.v[i].pos = c.v[i - 1].pos + distance(c.v[i - 1].p, c.v[i].p);
        if (c.v.size() >= 2) chains_.push_back(std::move(c));
    }

    void collectPostcodeAreas() {
        for (const OsmWay& w : extract_.ways) {
            if (!w.closed() || !isPostcodeArea(w.tags)) continue;
            Polygon area;
            area.addRing(project(usable(w).points));
            postcodeAreas_.push_back({postcodeTagOf(w.tags), std::move(area)});
        }
        for (const OsmRelation& r : extract_.relations) {
            if (!isPostcodeArea(r.tags)) continue;
            Polygon area;
            bool complete = !r.ways.empty();
            for (const OsmMember& m : r.ways) {
                const OsmWay* w = wayOf(m.way);
                // Asked here in place of usable, because a gap costs no more than this one area.
                // An outline that is not closed would make the even-odd count wrong, so the whole
                // area is given up.
                if (!w || w->missingNode) {
                    complete = false;
                    break;
                }
                // Roles are not looked at: an inner ring is added like an outer one, and the
                // even-odd rule makes it a hole.
                area.addRing(project(w->points));
            }
            const std::string code = postcodeTagOf(r.tags);
            if (!complete) {
                report_.push_back("left out: postcode area " + code +
                                  ", whose outline the extract does not hold whole");
                continue;
            }
            postcodeAreas_.push_back({code, std::move(area)});
        }
    }

    // Each house number goes to the nearest chain of its street within
    // reach, at its position along that chain.
    void numberChains() {
        // The streets' segments in a grid of cells kAddressReach wide, by
        // street name; a segment across too many cells is looked at for
        // every house number of its name instead.
        struct SegmentRef {
            // vertex is the first of the segment's two vertices in the chain.
            uint32_t name, chain, vertex;
        };
        constexpr double kMaxCells = 4096;
        std::unordered_map<std::string, uint32_t> nameIds;
        std::unordered_map<int64_t, std::vector<SegmentRef>> cells;
        std::unordered_map<uint32_t, std::vector<SegmentRef>> longSegments;
        for (size_t ci = 0; ci < chains_.size(); ++ci) {
            const Chain& c = chains_[ci];
            // Dotted lines take no house numbers, and an address is matched by name, so a street
            // without one cannot be found.
            if (c.type > 1 || c.name.empty()) continue;
            const uint32_t name = nameIds.emplace(c.name, static_cast<uint32_t>(nameIds.size())).first->second;
            for (size_t i = 0; i + 1 < c.v.size(); ++i) {
                const SegmentRef ref{name, static_cast<uint32_t>(ci), static_cast<uint32_t>(i)};
                const Point a = c.v[i].p, b = c.v[i + 1].p;
                const double x0 = std::floor(std::min(a.x, b.x) / kAddressReach),
                             x1 = std::floor(std::max(a.x, b.x) / kAddressReach);
                const double y0 = std::floor(std::min(a.y, b.y) / kAddressReach),
                             y1 = std::floor(std::max(a.y, b.y) / kAddressReach);
                // A slanting segment fills its whole bounding box with entries, so the cost grows
                // with the square of its length. At 100 m a cell, 64 by 64 cells are still
                // entered, while 7 by 7 km, about 70 by 70 cells, goes to the other list.
                if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
                    longSegments[name].push_back(ref);
                    continue;
                }
                for (double x = x0; x <= x1; ++x)
                    for (double y = y0; y <= y1; ++y)
                        cells[cellKey(name, x * kAddressReach, y * kAddressReach, kAddressReach)].push_back(ref);
            }
        }
        // One numbering for each chain, under the same index, including chains that receive no
        // number.
        numbering_.assign(chains_.size(), StreetNumbering{});
        std::vector<const std::vector<SegmentRef>*> near;
        for (const AddressPoint& a : addresses_) {
            // The match is on the full name in ASCII, letter for letter: an address in "Main St"
            // does not find "Main Street".
            auto it = nameIds.find(a.street);
            if (a.street.empty() || it == nameIds.end()) {
                ++addressesWithoutStreet_;
                continue;
            }
            const uint32_t name = it->second;
            near.clear();
            // The cells are as wide as the reach, so these nine hold every segment of the street
            // within it. The long segments are added after them.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (auto cell = cells.find(
                            cellKey(name, a.p.x + dx * kAddressReach, a.p.y + dy * kAddressReach, kAddressReach));
                        cell != cells.end())
                        near.push_back(&cell->second);
            if (auto lines = longSegments.find(name); lines != longSegments.end()) near.push_back(&lines->second);
            // Starting at the reach itself means that a street exactly 100 m away is too far,
            // since a first match must be nearer than this.
            double best = kAddressReach;
            size_t bestChain = chains_.size(), bestVertex = 0;
            double bestPos = 0;
            bool bestLeft = false;
            for (const std::vector<SegmentRef>* list : near)
                for (const SegmentRef& ref : *list) {
                    // Keys can collide, so the cell may hold segments of another street.
                    if (ref.name != name) continue;
                    const Chain& c = chains_[ref.chain];
                    const size_t i = ref.vertex;
                    double d;
                    const double t = nearestOnSegment(a.p, c.v[i].p, c.v[i + 1].p, d);
                    // The nearest segment; between equally near ones (a
                    // corner) the first of the streets' order.
                    if (d < best || (d == best && bestChain != chains_.size() &&
                                     std::pair{size_t{ref.chain}, i} < std::pair{bestChain, bestVertex})) {
                        best = d;
                        bestChain = ref.chain;
                        bestVertex = i;
                        // The share t of the segment becomes a distance from the start of the
                        // chain, the scale on which the numbers are fitted.
                        bestPos = c.v[i].pos + t * (c.v[i + 1].pos - c.v[i].pos);
                        const Point along{c.v[i + 1].p.x - c.v[i].p.x, c.v[i + 1].p.y - c.v[i].p.y};
                        // The cross product is positive to the left of the chain's direction:
                        // along (10, 0), a house 3 m north gives 10 * 3 = 30, so left.
                        bestLeft = along.x * (a.p.y - c.v[i].p.y) - along.y * (a.p.x - c.v[i].p.x) > 0;
                    }
                }
            if (bestChain == chains_.size()) {
                ++addressesWithoutStreet_;
                continue;
            }
            ++addressesUsed_;
            StreetNumbering& n = numbering_[bestChain];
            double value = a.number.number;
            if (!a.number.direction.empty()) {
                // The first direction met on a chain counts upwards, and a second one is taken as
                // negative. With N first, 200 S to 200 N is one rising line from -200 to 200;
                // finish drops the sign again and asks directionOf for the letter.
                if (n.direction.empty()) n.direction = a.number.direction;
                if (a.number.direction != n.direction) {
                    if (n.otherDirection.empty()) n.otherDirection = a.number.direction;
                    if (a.number.direction == n.otherDirection) value = -value;
                }
            }
            n.add(bestPos, value, bestLeft);
            // Counts how many houses name each zip code; zipAt takes the most frequent one when
            // nothing better is known.
            if (!a.zip.empty()) ++n.zips[a.zip];
        }
        // Comes after the loop, because a chain's numbers arrive in the order of the extract,
        // mixed with those of other streets.
        fitNumbers();
    }

    void fitNumbers() {
        for (size_t ci = 0; ci < chains_.size(); ++ci)
            if (!numbering_[ci].empty()) numbering_[ci].fit(chains_[ci].v.back().pos, 3 * metresPerUnit_);
    }

    // With an area given, the chains are cut at its edges into pieces.
    void clipToArea() {
        for (size_t ci = 0; ci < chains_.size(); ++ci) {
            const Chain& c = chains_[ci];
            if (!area_) {
                // Without an area the whole chain is one piece, so the later steps need not tell
                // the two cases apart.
                pieces_.push_back({static_cast<int>(ci), c.v});
                continue;
            }
            std::vector<Vertex> piece;
            bool any = false;
            for (size_t i = 0; i + 1 < c.v.size(); ++i) {
                const Vertex &a = c.v[i], &b = c.v[i + 1];
                double t0, t1;
                if (!clipSegment(a.p, b.p, areaRect_, t0, t1) || t1 <= t0) continue;  // outside, or touching a corner
                // At exactly 0 or 1 the vertex stays the node it was, with its own keep mark. In
                // between it is a new point, marked to stay; between positions 100 and 200, t =
                // 0.25 gives 125.
                const auto at = [&](double t) {
                    return Vertex{t == 0   ? a.node
                                  : t == 1 ? b.node
                                           : 0,
                                  {a.p.x + t * (b.p.x - a.p.x), a.p.y + t * (b.p.y - a.p.y)},
                                  a.pos + t * (b.pos - a.pos),
                                  t == 0   ? a.keep
                                  : t == 1 ? b.keep
                                           : true};
                };
                // The street enters the area here or begins inside it. Otherwise a is already the
                // last vertex of the open piece.
                if (t0 > 0 || piece.empty()) {
                    // A piece is still open at this point when the street left the area exactly at
                    // a vertex; it is stored before the next one starts.
                    if (piece.size() >= 2) pieces_.push_back({static_cast<int>(ci), piece});
                    piece = {at(t0)};
                    piece.back().keep = true;
                }
                piece.push_back(at(t1));
                any = true;
                // The street leaves the area inside this segment, which ends the piece. If it
                // comes back, a further piece of the same chain begins, with positions that carry
                // on from the chain's start.
                if (t1 < 1) {
                    piece.back().keep = true;
                    pieces_.push_back({static_cast<int>(ci), piece});
                    piece.clear();
                }
            }
            if (piece.size() >= 2) pieces_.push_back({static_cast<int>(ci), piece});
            if (!any) ++chainsOutside_;
        }
    }

    void clipPlaces() {
        if (!area_) return;
        std::vector<PlaceOut> inside;
        for (PlaceOut& p : placeList_) {
            if (areaRect_.contains(p.p))
                inside.push_back(std::move(p));
            else
                ++placesOutside_;
        }
        placeList_ = std::move(inside);
    }

    // Counts what is left after clipping, so an area with few places can be cut from an extract
    // with far too many. Also stops before the streets are worked on.
    void checkPlaceCount() const {
        if (static_cast<long>(placeList_.size()) > kPlaceCapacity)
            throw TableFull(formatText("the extract has %zu places; the place table holds %d.\n", placeList_.size(),
                                       kPlaceCapacity) +
                            "  Cut the area with --bbox MINLON,MINLAT,MAXLON,MAXLAT, or keep some types with "
                            "--place-types park,schl,...");
    }

    // Douglas-Peucker between the vertices that must stay.
    static void simplify(const std::vector<Vertex>& v, double tolerance, std::vector<Vertex>& out) {
        out.clear();
        // No tolerance keeps every vertex, even those on a straight line, which gives the count of
        // segments before simplification.
        if (tolerance <= 0) {
            out = v;
            return;
        }
        std::vector<bool> keep(v.size(), false);
        std::vector<std::pair<size_t, size_t>> stack;
        size_t from = 0;
        keep[0] = true;
        for (size_t i = 1; i < v.size(); ++i) {
            // The last vertex is taken whatever its mark, as the first was above, so a piece keeps
            // both its ends.
            if (!v[i].keep && i + 1 < v.size()) continue;
            keep[i] = true;
            // The stretches between fixed vertices are simplified each on its own.
            stack.push_back({from, i});
            from = i;
        }
        // A stack of its own in place of recursion, so a way with very many nodes cannot exhaust
        // the call stack.
        while (!stack.empty()) {
            auto [a, b] = stack.back();
            stack.pop_back();
            // Starting at the tolerance means that only a vertex farther off than that splits the
            // stretch. With ends (0, 0) and (100, 0), a vertex at (50, 4) goes at 5 m and stays at
            // 3 m. at = 0 can stand for none, because i is at least 1.
            double worst = tolerance;
            size_t at = 0;
            for (size_t i = a + 1; i < b; ++i) {
                double d;
                nearestOnSegment(v[i].p, v[a].p, v[b].p, d);
                if (d > worst) worst = d, at = i;
            }
            if (at) {
                keep[at] = true;
                stack.push_back({a, at});
                stack.push_back({at, b});
            }
        }
        for (size_t i = 0; i < v.size(); ++i)
            if (keep[i]) out.push_back(v[i]);
    }

    int16_t worldX(double x) const { return tolvane::clamp_world(tolvane::trunc32(kCentre + x / metresPerUnit_)); }
    // y is subtracted, because metres count northwards and map units downwards: 500 m north at 0.5
    // m a unit is y = 15000.
    int16_t worldY(double y) const { return tolvane::clamp_world(tolvane::trunc32(kCentre - y / metresPerUnit_)); }

    // Changes no member, so it can be run with one tolerance after another, as fitSegments and
    // fitHint do, each time from the untouched pieces. vanished is set anew by each call.
    std::vector<BuiltSegment> buildSegments(double tolerance, long& vanished) const {
        std::vector<BuiltSegment> out;
        std::vector<Vertex> kept;
        vanished = 0;
        for (const Piece& piece : pieces_) {
            simplify(piece.v, tolerance, kept);
            const std::vector<NumberRun>& runs = numbering_[static_cast<size_t>(piece.chain)].runs();
            // After simplification, so that the added vertices cannot be taken out again.
            if (!runs.empty()) markStreetEnds(piece.chain, runs[0], kept);
            const size_t before = out.size();
            size_t a = 0;
            for (size_t b = 1; b < kept.size(); ++b) {
                const int16_t xA = worldX(kept[a].p.x), yA = worldY(kept[a].p.y);
                const int16_t xB = worldX(kept[b].p.x), yB = worldY(kept[b].p.y);
                // The vertex falls on the same map unit as a, so it makes no segment, and a stays
                // where it is. Of vertices at x = 10, 10, 10 and 12 on one row, a single segment
                // from the first to the fourth remains, and its positions cover the whole stretch.
                if (xA == xB && yA == yB) continue;
                out.push_back({xA,
                               yA,
                               xB,
                               yB,
                               piece.chain,
                               kept[a].pos,
                               kept[b].pos,
                               {(kept[a].p.x + kept[b].p.x) / 2, (kept[a].p.y + kept[b].p.y) / 2}});
                a = b;
            }
            // The whole piece fell on one unit, so nothing of it can be drawn.
            if (out.size() == before) ++vanished;
        }
        return out;
    }

    // Where houses stand beyond an end of the street, a vertex a few units
    // in from that end ends the stretch over which they are spread, so
    // that each of them is found near the end.
    void markStreetEnds(int chain, const NumberRun& n, std::vector<Vertex>& v) const {
        if (v.size() < 2) return;
        const double length = chains_[static_cast<size_t>(chain)].v.back().pos;
        // Interpolates by position. Both uses below ask for a position strictly inside the
        // segment, so the divisor is above zero.
        const auto at = [&](const Vertex& a, const Vertex& b, double pos) {
            const double f = (pos - a.pos) / (b.pos - a.pos);
            return Vertex{0, {a.p.x + f * (b.p.x - a.p.x), a.p.y + f * (b.p.y - a.p.y)}, pos, true};
        };
        // Only the piece that reaches the true end of the chain gets the vertex; an end made by
        // the area's edge has streets beyond it. A knot outside the last segment changes nothing,
        // and a negative one is taken as none.
        if (const double k = n.endKnot(false); k >= 0 && v.back().pos == length && v[v.size() - 2].pos < k)
            v.insert(v.end() - 1, at(v[v.size() - 2], v.back(), k));
        if (const double k = n.endKnot(true); k > 0 && v.front().pos == 0 && v[1].pos > k)
            v.insert(v.begin() + 1, at(v[0], v[1], k));
    }

    // The room the street table has left (but kRoomLeft entries) makes the
    // numbers fit closer. First a street whose two sides are numbered
    // each on its own (up one side and back down the other) is given
    // twice, once with each side's numbers. Then segments are split where
    // the numbers bend: in each round every segment whose number placed
    // worst (the knot of its run that the search finds farthest from its
    // place, with the ends' numbers as stored, whole) is more than
    // kAddressError metres off, the worst first, is split there.
    void useRoomForNumbers(std::vector<BuiltSegment>& segments) {
        long room = kSegmentCapacity - kRoomLeft - static_cast<long>(segments.size());
        // Within kRoomLeft of a full table nothing is added, and the map is complete without this
        // step.
        if (room <= 0) return;
        std::vector<BuiltSegment> out;
        for (size_t from = 0; from < segments.size();) {
            // The segments of a chain lie next to each other, because pieces_ was filled chain by
            // chain.
            size_t to = from;
            while (to < segments.size() && segments[to].chain == segments[from].chain) ++to;
            const auto count = static_cast<long>(to - from);
            // With three runs, 1 and 2 stand for the single sides, while segments start out with
            // run 0. A street is doubled as a whole or not at all, since half of it would leave
            // one side without its numbers.
            if (numbering_[static_cast<size_t>(segments[from].chain)].runs().size() == 3 && count <= room) {
                room -= count;
                for (size_t run : {1, 2})
                    for (size_t i = from; i < to; ++i) out.push_back(segments[i]), out.back().run = run;
            } else {
                out.insert(out.end(), segments.begin() + static_cast<long>(from),
                           segments.begin() + static_cast<long>(to));
            }
            from = to;
        }
        segments = std::move(out);
        long splits = 0;
        // Each round splits a segment at most once and judges the halves afresh in the next, as
        // their new end numbers move the rest. It ends when no number is more than kAddressError
        // off that a split could help, or when the room is used up. A split point differs from
        // both ends, so the segments keep getting shorter.
        for (bool again = true; again && room > 0;) {
            std::vector<std::pair<double, size_t>> worst;  // (metres off, segment)
            std::vector<std::pair<double, std::pair<int16_t, int16_t>>> at(segments.size());
            for (size_t i = 0; i < segments.size(); ++i)
                if (const auto split = worstPlacedNumber(segments[i]); split.first > kAddressError)
                    worst.push_back({split.first, i}), at[i] = split.second;
            // Worst first, so that the cut to the room left drops the smallest errors.
            std::sort(worst.begin(), worst.end(), std::greater<>());
            if (static_cast<long>(worst.size()) > room) worst.resize(static_cast<size_t>(room));
            again = !worst.empty();
            // Marks instead of splitting in order of error, so the segments keep their order along
            // the street.
            std::vector<bool> split(segments.size(), false);
            for (const auto& w : worst) split[w.second] = true;
            out.clear();
            for (size_t i = 0; i < segments.size(); ++i) {
                const BuiltSegment& s = segments[i];
                if (!split[i]) {
                    out.push_back(s);
                    continue;
                }
                const auto [pos, point] = at[i];
                // Both halves keep the mid of the segment they came from, and so get the same zip
                // code. They share the split point, and finish will give it the same number in
                // both.
                out.push_back({s.xA, s.yA, point.first, point.second, s.chain, s.posA, pos, s.mid, s.run});
                out.push_back({point.first, point.second, s.xB, s.yB, s.chain, pos, s.posB, s.mid, s.run});
                --room;
                ++splits;
            }
            segments.swap(out);
        }
        if (splits) report_.push_back(formatText("segments split where the house numbers bend: %ld", splits));
    }

    // How far off the search finds the number of segment `s` placed worst
    // (metres), and that number's position with its point on the map.
    std::pair<double, std::pair<double, std::pair<int16_t, int16_t>>> worstPlacedNumber(const BuiltSegment& s) const {
        std::pair<double, std::pair<double, std::pair<int16_t, int16_t>>> worst{0, {0, {0, 0}}};
        const auto& runs = numbering_[static_cast<size_t>(s.chain)].runs();
        // A distance of 0 tells the caller that there is nothing to split. The later division by
        // posB - posA relies on this test.
        if (runs.empty() || s.posB <= s.posA) return worst;
        const NumberRun& run = runs[s.run];
        // Rounded as finish stores them, so the error is judged with the numbers that the search
        // will see.
        const double ra = std::round(run.at(s.posA)), rb = std::round(run.at(s.posB));
        const auto& knots = run.knots();
        // Starts after any knot at posA itself: with 1e300 as second value the pair is greater
        // than every real knot there. The ends are exact already and need no test.
        for (auto k = std::upper_bound(knots.begin(), knots.end(), std::pair{s.posA, 1e300});
             k != knots.end() && k->first < s.posB; ++k) {
            // Where the search would put the number, by going evenly from one end's number to the
            // other's. On 0 to 100 m with numbers 1 to 101, a knot of 51 at 30 m is sought at 50 m
            // and is 20 m off. Equal ends, or a number outside them, count as off by the whole
            // segment.
            const double t = ra == rb ? -1 : (run.at(k->first) - ra) / (rb - ra);
            const double off = t < 0 || t > 1 ? s.posB - s.posA : std::fabs(s.posA + t * (s.posB - s.posA) - k->first);
            if (off <= worst.first) continue;
            const double f = (k->first - s.posA) / (s.posB - s.posA);
            const auto x = static_cast<int16_t>(std::lround(s.xA + f * (s.xB - s.xA)));
            const auto y = static_cast<int16_t>(std::lround(s.yA + f * (s.yB - s.yA)));
            // In whole units the knot falls on an end, and a split there would make a segment of
            // no length.
            if ((x == s.xA && y == s.yA) || (x == s.xB && y == s.yB)) continue;
            worst = {off, {k->first, {x, y}}};
        }
        return worst;
    }

    std::string capacityAdvice(long segments) const {
        return formatText("the streets need %ld segments; the street table holds %d", segments, kSegmentCapacity);
    }

    std::vector<BuiltSegment> fitSegments() {
        long vanished = 0;
        std::vector<BuiltSegment> segments;
        if (options_.simplify == ImportOptions::Simplify::Tolerance) {
            segments = buildSegments(options_.tolerance, vanished);
            toleranceUsed_ = options_.tolerance;
            if (static_cast<long>(segments.size()) > kSegmentCapacity)
                throw TableFull(capacityAdvice(static_cast<long>(segments.size())) +
                                formatText(" even simplified within %g m.\n", options_.tolerance) + fitHint());
            // Built once more without simplifying just to tell the report how many segments there
            // were; its count of vanished pieces must not replace the real one.
            long ignored;
            report_.push_back(formatText("simplified: %zu segments joined into %zu, within %g m",
                                         buildSegments(0, ignored).size(), segments.size(), options_.tolerance));
        } else {
            // Straightening is applied in both other modes, whether or not the table is full.
            const double straighten = options_.straighten;
            segments = buildSegments(straighten, vanished);
            toleranceUsed_ = straighten;
            if (straighten > 0) {
                long ignored;
                report_.push_back(formatText("straightened within %g m: %zu segments joined into %zu", straighten,
                                             buildSegments(0, ignored).size(), segments.size()));
            }
            if (static_cast<long>(segments.size()) > kSegmentCapacity) {
                const long unsimplified = static_cast<long>(segments.size());
                double fit = 0;
                // The list rises, so the first tolerance that fits is the one of them that changes
                // the streets least. Values up to the straightening are passed over, as that has
                // just proved too little.
                for (double t : kFitTolerances) {
                    if (t <= straighten) continue;
                    segments = buildSegments(t, vanished);
                    if (static_cast<long>(segments.size()) <= kSegmentCapacity) {
                        fit = t;
                        break;
                    }
                }
                if (fit == 0)
                    throw TableFull(capacityAdvice(unsimplified) +
                                    formatText(", and still %zu simplified within %g m.\n", segments.size(),
                                               kFitTolerances[std::size(kFitTolerances) - 1]) +
                                    "  Cut the area with --bbox MINLON,MINLAT,MAXLON,MAXLAT.");
                // With simplifying switched off the search served the message alone: it can name a
                // tolerance that would do, but the streets are not changed unasked.
                if (options_.simplify == ImportOptions::Simplify::Off)
                    throw TableFull(
                        capacityAdvice(unsimplified) + ".\n" +
                        "  Cut the area with --bbox MINLON,MINLAT,MAXLON,MAXLAT, or simplify the streets:\n" +
                        formatText("  --simplify fit joins nearly straight segments (within %g m here), "
                                   "--simplify METRES within a tolerance of your own.",
                                   fit));
                toleranceUsed_ = fit;
                report_.push_back(formatText("simplified: %ld segments joined into %zu, within %g m", unsimplified,
                                             segments.size(), fit));
            }
        }
        // The count belongs to the last build that was kept, since the builds for comparison write
        // to another variable.
        if (vanished)
            report_.push_back(
                formatText("left out: %ld streets or pieces of streets shorter than one map unit", vanished));
        return segments;
    }

    // The street names the main map has room for (on the EGA, where the
    // program writes a name on a segment at least as long across or down
    // as its letters, six pixels each): of `segments`, in a window fitted
    // as the main map fits it to `map`.
    std::pair<long, long> namesWithRoom(const std::vector<BuiltSegment>& segments, const demodata::Town& map) const {
        // The window comes from the finished map, while the segments may be another set: finish
        // also passes the unsimplified ones and compares both counts at the same scale.
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        const auto include = [&](double x, double y) {
            x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
        };
        for (const auto& s : map.segments) include(s.xA, s.yA), include(s.xB, s.yB);
        for (const auto& p : map.places) include(p.x, p.y);
        // An empty map or a single point has no extent to scale by.
        if (x2 <= x1 && y2 <= y1) return {0, 0};
        const double mx = (x2 - x1) / 16, my = (y2 - y1) / 16;
        const double aspect = tolvane::viewAspect(tolvane::AdapterKind::Ega);
        // The taller of two needs: the height itself, or the height that goes with the width at
        // the screen's aspect.
        const double height = std::max((x2 - x1 + 2 * mx) / aspect, y2 - y1 + 2 * my);
        const double scaleY = tolvane::viewMapHeight(tolvane::AdapterKind::Ega) / height;
        const double scaleX = scaleY * tolvane::kScaleRatio;
        std::map<std::string, bool> room;
        for (const BuiltSegment& s : segments) {
            const Chain& c = chains_[s.chain];
            if (c.type > 1 || c.name.empty()) continue;
            // A name of 10 letters needs 60 pixels; letters beyond the name field are not written
            // and so not counted.
            const double need = 6.0 * std::min(c.name.size(), kNameLength);
            bool& has = room[c.name];
            // One segment long enough, on any chain of that name, is sufficient for the name to
            // appear.
            has = has || std::abs(s.xB - s.xA) * scaleX >= need || std::abs(s.yB - s.yA) * scaleY >= need;
        }
        long with = 0;
        for (const auto& [name, has] : room) with += has;
        return {with, static_cast<long>(room.size())};
    }

    std::string fitHint() const {
        long vanished;
        // Looks for the first tolerance above the one given that would have fitted. Each try
        // builds all segments again, which is affordable because the import is about to fail.
        for (double t : kFitTolerances)
            if (t > options_.tolerance && static_cast<long>(buildSegments(t, vanished).size()) <= kSegmentCapacity)
                return formatText("  Cut the area with --bbox, or simplify within %g m (--simplify fit finds it).", t);
        return "  Cut the area with --bbox MINLON,MINLAT,MAXLON,MAXLAT.";
    }

    std::string zipAt(const BuiltSegment& s) const {
        const Chain& c = chains_[s.chain];
        // The way's own tag wins, then the postcode area around the segment, then the code most of
        // the street's houses name. Dotted lines stop here.
        if (!c.zip.empty() || c.type > 1) return c.zip;
        const Polygon* best = nullptr;
        const std::string* code = nullptr;
        // Where areas overlap or nest, the one with the smallest bounding box is taken as the more
        // exact; between equal ones the first stays.
        for (const auto& [areaCode, area] : postcodeAreas_)
            if (area.contains(s.mid) && (!best || area.size() < best->size())) best = &area, code = &areaCode;
        if (code) return *code;
        const auto& zips = numbering_[s.chain].zips;
        auto most = std::max_element(zips.begin(), zips.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        return most == zips.end() ? "" : most->first;
    }

    // A text cut to its field, the cut noted once for the report.
    std::string cut(const std::string& text, size_t length, std::map<std::string, std::string>& cuts) const {
        if (text.size() <= length) return text;
        // A cut just behind a word can leave spaces at the end, which are removed, so the result
        // may be shorter than the field.
        std::string shorter = text.substr(0, length);
        while (!shorter.empty() && shorter.back() == ' ') shorter.pop_back();
        cuts[text] = shorter;
        return shorter;
    }

    static void reportCuts(std::vector<std::string>& report, const char* what, size_t length,
                           const std::map<std::string, std::string>& cuts) {
        if (cuts.empty()) return;
        report.push_back(formatText("%s cut to %zu characters: %zu", what, length, cuts.size()));
        size_t shown = 0;
        for (const auto& [from, to] : cuts) {
            // With 13 cuts ten are listed, and the eleventh round writes "... and 3 more".
            if (shown++ == kExamples) {
                report.push_back(formatText("  ... and %zu more", cuts.size() - kExamples));
                break;
            }
            report.push_back("  \"" + from + "\" -> \"" + to + "\"");
        }
    }

    ImportResult finish(const std::vector<BuiltSegment>& segments) {
        ImportResult result;
        demodata::Town& map = result.map;
        std::map<std::string, std::string> nameCuts, zipCuts;
        std::unordered_map<std::string, int16_t> nameIndex;
        for (const BuiltSegment& s : segments) {
            const std::string name = cut(chains_[s.chain].name, kNameLength, nameCuts);
            // Names that become equal by the cut share one entry, and all unnamed streets share
            // the empty name. The limit keeps the index from wrapping in an int16_t, as the size
            // of the name table is checked only after the loop.
            auto [it, added] = nameIndex.emplace(name, static_cast<int16_t>(std::min<size_t>(map.names.size(), 32767)));
            if (added) map.names.push_back(name);
            map.segments.push_back({s.xA, s.yA, s.xB, s.yB, it->second, chains_[s.chain].type, 0});
            const StreetNumbering& n = numbering_[s.chain];
            demodata::TownAddress a;
            if (!n.runs().empty()) {
                const NumberRun& run = n.runs()[s.run];
                const double vA = run.at(s.posA), vB = run.at(s.posB);
                // Rounded: a number cut down would give two segments the
                // same end number, and the search would land a segment early.
                a.numberA = static_cast<int32_t>(std::lround(std::min(std::fabs(vA), 2147483647.0)));
                a.numberB = static_cast<int32_t>(std::lround(std::min(std::fabs(vB), 2147483647.0)));
                a.directionA = n.directionOf(vA);
                a.directionB = n.directionOf(vB);
            }
            const std::string zip = cut(zipAt(s), kZipLength, zipCuts);
            // A dot marks a segment without a zip code; the count for the report below relies on
            // it.
            a.zip = zip.empty() ? "." : zip;
            // One address and one entry in sides for each segment, pushed in step, so all three
            // lists share their indices.
            map.addresses.push_back(a);
            result.sides.push_back(n.sides());
        }
        if (static_cast<long>(map.names.size()) > kNameCapacity)
            throw TableFull(
                formatText("the streets have %zu names; the name table holds %d.\n", map.names.size(), kNameCapacity) +
                "  Cut the area with --bbox MINLON,MINLAT,MAXLON,MAXLAT.");

        const std::vector<PlaceOut>& places = placeList_;
        std::map<std::string, std::string> placeCuts;
        for (const PlaceOut& p : places)
            map.places.push_back({worldX(p.p.x), worldY(p.p.y), p.type, cut(p.name, kNameLength, placeCuts), p.text});
        // The extract held something, or run would have stopped, but none of it lies in the area
        // or is large enough to draw.
        if (map.segments.empty() && map.places.empty())
            throw NothingInArea("the extract holds no streets or places inside the area given");

        std::map<std::string, std::string> titleCut;
        map.title = cut(options_.title.empty() ? defaultTitle() : toAscii(options_.title), kTitleLength, titleCut);
        map.milesPer1000 = milesPer1000_;
        result.toleranceUsed = toleranceUsed_;
        result.centre = {projection_.lon0, projection_.lat0};
        result.metresPerUnit = metresPerUnit_;

        std::vector<std::string>& r = result.report;
        const auto [withRoom, named] = namesWithRoom(segments, map);
        long ignored;
        // How many names would fit with every vertex kept, to show what simplifying gained. It
        // costs another build, so it is skipped when nothing was simplified.
        const long withRoomBefore = toleranceUsed_ > 0 ? namesWithRoom(buildSegments(0, ignored), map).first : withRoom;
        r.push_back("title: " + map.title);
        r.push_back(formatText("scale: %g miles per 1000 map units, centred on %.5f %c, %.5f %c", milesPer1000_,
                               std::fabs(projection_.lat0), projection_.lat0 >= 0 ? 'N' : 'S',
                               std::fabs(projection_.lon0), projection_.lon0 >= 0 ? 'E' : 'W'));
        r.push_back(formatText("streets: %zu segments (of %d), %zu names (of %d); places: %zu (of %d)",
                               map.segments.size(), kSegmentCapacity, map.names.size(), kNameCapacity,
                               map.places.size(), kPlaceCapacity));
        long ranged = 0, zipped = 0;
        // A range counts as present when either end has a number, since a segment without one
        // keeps 0 at both.
        for (const auto& a : map.addresses) ranged += a.numberA || a.numberB, zipped += a.zip != ".";
        r.push_back(
            formatText("house numbers: %ld on streets, %ld without their street near them; "
                       "%ld segments with address ranges, %ld with zip codes",
                       addressesUsed_, addressesWithoutStreet_, ranged, zipped));
        // The notes gathered by the earlier steps, in the order in which they arose.
        r.insert(r.end(), report_.begin(), report_.end());
        r.push_back(
            formatText("named streets long enough for their name on the main map: %ld of %ld (%ld with every "
                       "node)",
                       withRoom, named, withRoomBefore));
        if (!notForCars_.empty()) {
            std::string line = "left out (not for cars):";
            for (const auto& [value, count] : notForCars_) line += formatText(" %ld %s,", count, value.c_str());
            // Takes off the comma after the last entry.
            line.pop_back();
            r.push_back(line + " ways");
        }
        // The area came from the extract's own bounds and nobody asked for the cut, so the report
        // tells how to avoid it.
        if (area_ && !options_.area)
            r.push_back(formatText("cut to the extract's bounds %.5f,%.5f,%.5f,%.5f (--whole keeps everything)",
                                   area_->min.lon, area_->min.lat, area_->max.lon, area_->max.lat));
        if (closedToCars_)
            r.push_back(formatText("left out (closed to cars, access=private or no): %ld ways (--private keeps them)",
                                   closedToCars_));
        if (waysWithoutLength_)
            r.push_back(formatText("left out: %ld ways with fewer than two nodes", waysWithoutLength_));
        if (separatorLikeLines_)
            r.push_back(
                formatText("place text lines beginning with *--- moved one space right: %ld", separatorLikeLines_));
        if (chainsOutside_ || placesOutside_)
            r.push_back(formatText("left out (outside the area): %ld streets or lines, %ld places", chainsOutside_,
                                   placesOutside_));
        if (placesOfOtherTypes_)
            r.push_back(formatText("left out (other place types): %ld places", placesOfOtherTypes_));
        for (const auto& [kind, count] : unusedLines_) {
            const char* what = kind == LineKind::Railway ? "railway" : kind == LineKind::River ? "river" : "boundary";
            const char* option = kind == LineKind::Railway ? "--railways"
                                 : kind == LineKind::River ? "--rivers"
                                                           : "--boundaries";
            r.push_back(formatText("not drawn: %ld %s ways or relations (%s draws them dotted)", count, what, option));
        }
        reportCuts(r, "street names", kNameLength, nameCuts);
        reportCuts(r, "place names", kNameLength, placeCuts);
        reportCuts(r, "zip codes", kZipLength, zipCuts);
        reportCuts(r, "title", kTitleLength, titleCut);
        return result;
    }

    std::string defaultTitle() const {
        if (!options_.area) return options_.extractName;
        // areaOf hands back options.area when it is set, so area_ holds a value here.
        const Box& b = *area_;
        return options_.extractName +
               formatText(", area %.5f,%.5f,%.5f,%.5f", b.min.lon, b.min.lat, b.max.lon, b.max.lat);
    }

    const Extract& extract_;
    const ImportOptions& options_;
    std::unordered_map<int64_t, const OsmWay*> wayById_;
    std::vector<UsedWay> streetWays_, lineWays_;
    std::map<std::string, long> notForCars_;
    std::map<LineKind, long> unusedLines_;
    std::vector<RawAddress> rawAddresses_;
    // From a node's id to its record in rawAddresses_, for the numbers along interpolation ways.
    std::unordered_map<int64_t, size_t> addressNodes_;
    // Outlines of buildings with a number, by index in rawAddresses_.
    std::unordered_map<size_t, const OsmWay*> rawRings_;
    std::vector<RawPlace> rawPlaces_;
    long placesOfOtherTypes_ = 0;

    std::optional<Box> area_;  // what the map is cut to; none for the whole extract
    Projection projection_;
    Rect areaRect_;
    // The first two give the same scale in miles and in metres and are set together by
    // chooseProjection.
    double milesPer1000_ = 1, metresPerUnit_ = 1, toleranceUsed_ = 0;
    std::vector<AddressPoint> addresses_;
    std::vector<PlaceOut> placeList_;
    std::vector<Chain> chains_;
    std::vector<std::pair<std::string, Polygon>> postcodeAreas_;
    // Runs parallel to chains_: numbering_[i] belongs to chains_[i].
    std::vector<StreetNumbering> numbering_;
    long addressesUsed_ = 0, addressesWithoutStreet_ = 0;
    std::vector<Piece> pieces_;
    long chainsOutside_ = 0, placesOutside_ = 0;
    long closedToCars_ = 0, waysWithoutLength_ = 0, separatorLikeLines_ = 0;
    std::vector<std::string> report_;
};

}  // namespace

// An empty list of types means that all are wanted; a thing without a type is not wanted in either
// case.
bool wantedPlaceType(const std::string& type, const ImportOptions& options) {
    return !type.empty() &&
           (options.placeTypes.empty() ||
            std::find(options.placeTypes.begin(), options.placeTypes.end(), type) != options.placeTypes.end());
}

ImportResult importExtract(const Extract& extract, const ImportOptions& options) {
    return Importer(extract, options).run();
}

// An area the user gives comes first, and it holds even with options.whole. The extract's bounds
// apply only without that option.
std::optional<Box> areaOf(const Extract& extract, const ImportOptions& options) {
    if (options.area) return options.area;
    if (!options.whole && extract.hasBounds) return extract.bounds;
    return std::nullopt;
}

namespace {

// Reads with `readWith` what the import needs, and imports it.
ImportResult importRead(const std::function<Extract(const ReadOptions&)>& readWith, const std::string& fileName,
                        const ImportOptions& options, const std::function<void(int pass, double done)>& progress) {
    ReadOptions read;
    read.area = options.area;
    read.areaFromBounds = !options.whole;
    read.progress = progress;
    // Places are counted as they are read, each name and type once within
    // a cell of kSamePlace: an extract with far more than the table
    // holds is refused then, before it fills the memory. (The exact count
    // comes after the import has found the places mapped twice.)
    std::unordered_set<std::string> seen;
    long places = 0;
    long streetsOutside = 0, placesOutside = 0;
    // Counts what the reader leaves out, by the same tests the importer applies to what it keeps,
    // so things the map would not show anyway are not reported as lost.
    read.outside = [&](const Tags& tags, bool way) {
        const std::string_view highway = tags.get("highway");
        if (way && !highway.empty())
            streetsOutside += streetTypeOf(highway) >= 0 && (options.keepPrivate || !closedToCars(tags));
        else if (way && lineKindOf(tags) != LineKind::None)
            streetsOutside += wantedLine(lineKindOf(tags), options);
        else if (!tags.get("name").empty() && wantedPlaceType(placeTypeOf(tags), options))
            ++placesOutside;
    };
    // Used for counting: it answers true for every node and stops the reading by an exception.
    // Like the other callback it refers to local variables, so it is good only while readWith
    // runs.
    read.keepNode = [&](const OsmNode& node) {
        if (node.tags.get("name").empty() || placeTypeOf(node.tags).empty()) return true;
        const std::string type = placeTypeOf(node.tags);
        if (!wantedPlaceType(type, options)) return true;
        // The cell in degrees of latitude, about 0.00045; longitudes are scaled by the cosine at
        // the node's own latitude to match.
        const double cell = kSamePlace / kMetresPerDegree;
        const std::string key =
            std::string(node.tags.get("name")) + '\n' + type + '\n' + std::to_string(std::floor(node.at.lat / cell)) +
            ',' + std::to_string(std::floor(node.at.lon * std::cos(node.at.lat * 3.14159265358979323846 / 180) / cell));
        // One place mapped twice can fall on both sides of a cell's edge and count double, so the
        // limit is twice the capacity and leaves closer cases to checkPlaceCount.
        if (seen.insert(key).second && ++places > 2 * kPlaceCapacity)
            throw ImportError(formatText("the extract has more than %d places; the place table holds %d.\n",
                                         2 * kPlaceCapacity, kPlaceCapacity) +
                              "  Cut the area with --bbox MINLON,MINLAT,MAXLON,MAXLAT, or keep some types with "
                              "--place-types park,schl,...");
        return true;
    };
    Extract extract = readWith(read);
    // Set before the import, because the Importer takes its starting counts from them.
    extract.streetsOutside = streetsOutside;
    extract.placesOutside = placesOutside;
    ImportResult result = importExtract(extract, options);
    result.report.insert(result.report.begin(), formatText("%s: %ld nodes, %ld ways, %ld relations", fileName.c_str(),
                                                           extract.nodesRead, extract.waysRead, extract.relationsRead));
    return result;
}

}  // namespace

ImportResult importFile(const std::string& fileName, const ImportOptions& options,
                        const std::function<void(int pass, double done)>& progress) {
    return importRead([&](const ReadOptions& read) { return readExtract(fileName, read); }, fileName, options,
                      progress);
}

ImportResult importFromMemory(std::string_view bytes, bool pbf, const ImportOptions& options) {
    return importRead([&](const ReadOptions& read) { return readExtractFromMemory(bytes, pbf, "the extract", read); },
                      "the extract", options, {});
}

std::string extractNameOf(const std::string& fileName) {
    // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole name is kept.
    std::string name = fileName.substr(fileName.find_last_of('/') + 1);
    // Endings come off until none is left: town.osm.pbf becomes town.osm and then town. A name
    // that is nothing but an ending stays, so the result is not empty for it.
    for (bool again = true; again;) {
        again = false;
        for (const char* ending : {".bz2", ".gz", ".pbf", ".osm", ".xml", ".opl", ".o5m"}) {
            const std::string_view e = ending;
            if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
                name.resize(name.size() - e.size());
                again = true;
            }
        }
    }
    return name;
}

}  // namespace osmimport
