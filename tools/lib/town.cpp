/*
 * Builds a made-up town from a seed: streets as polylines cut into straight segments, then places
 * standing beside them. street() is the one way segments get in; it appends to the segments, the
 * addresses and info_ together, so one index fits all three. The district steps also note their
 * round areas in urban_, which ruralRoads() reads, and places() needs the finished streets, so the
 * order in build() matters. All steps draw from one random sequence, so adding, dropping or moving
 * a draw changes whatever is built after it.
 */
#include "town.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace demodata {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A point or a vector in map units, x to the east and y to the south. Coordinates stay in double
// until world() rounds them for storage, so rounding does not add up along a street.
struct P {
    double x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double k) { return {a.x * k, a.y * k}; }
double length(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// The vector must not be zero, since its length is the divisor.
P unit(P a) { return a * (1.0 / length(a)); }
// A quarter turn that keeps the length: (1, 0) becomes (0, 1), so for a vector going east the
// result points south.
P normal(P a) { return {-a.y, a.x}; }
P polar(double angle, double r) { return {std::cos(angle) * r, std::sin(angle) * r}; }
P lerp(P a, P b, double t) { return a + (b - a) * t; }

// A quadratic curve from a to b bent towards c, as n straight pieces.
std::vector<P> curve(P a, P c, P b, int n) {
    // Gives n + 1 points, with a and b as the exact ends. The curve does not pass through c: at t
    // = 0.5 it is at a quarter of a, half of c and a quarter of b.
    std::vector<P> out;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        out.push_back(lerp(lerp(a, c, t), lerp(c, b, t), t));
    }
    return out;
}

// A polyline through the given points, each leg cut into pieces of about
// `step` units.
std::vector<P> subdivide(const std::vector<P>& points, double step) {
    // Needs at least one point. The given points stay in the result as corners, and a leg shorter
    // than half a step is still one piece. A leg of 1000 with step 400 gives 2.5, rounded to 3
    // pieces of about 333.
    std::vector<P> out{points.front()};
    for (size_t i = 1; i < points.size(); ++i) {
        const int n = std::max(1, static_cast<int>(std::lround(length(points[i] - points[i - 1]) / step)));
        for (int k = 1; k <= n; ++k) out.push_back(lerp(points[i - 1], points[i], static_cast<double>(k) / n));
    }
    return out;
}

// splitmix64: the same numbers on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    // The state moves by a fixed odd amount and the output is a scrambled copy of it, so any seed
    // will do, 0 included.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits divided by 2 to the power 53 give a fraction from 0 up to but not including
    // 1, which a double holds exactly. chance() goes through here as well and so uses up one draw
    // whatever p is.
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(next() >> 11) / 9007199254740992.0;
    }
    // Both ends are included: range(0, 8999) has 9000 outcomes. hi must not be below lo, or the
    // divisor can become 0.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool chance(double p) { return uniform(0, 1) < p; }
    // The list must not be empty. The result refers into the list and lives no longer than it
    // does.
    template <typename T>
    const T& pick(const std::vector<T>& v) {
        return v[next() % v.size()];
    }

private:
    uint64_t state_;
};

// What a street is, for the places that go along it.
enum class Kind { Downtown, Arterial, Residential, Industrial, Rural, Highway, Border };

// The order carries meaning: places() takes its family names from "Abbott" to the end of the list,
// so that word must stay, and must stay first in its group. Street names and '@' marks draw from
// the whole list. Adding or removing a word changes the outcome of the draws for a given seed.
const std::vector<std::string> kWords = {
    "Acorn",       "Alder",     "Amber",      "Apple",     "Arbor",     "Ash",         "Aspen",       "Aster",
    "Autumn",      "Badger",    "Balsam",     "Bay",       "Bayberry",  "Beacon",      "Beech",       "Bellflower",
    "Birch",       "Bittern",   "Blackberry", "Bluebell",  "Bluebird",  "Bluff",       "Bobcat",      "Bramble",
    "Briar",       "Brook",     "Buckeye",    "Butternut", "Cameo",     "Canary",      "Canyon",      "Cardinal",
    "Carriage",    "Cascade",   "Cedar",      "Chapel",    "Cherry",    "Chestnut",    "Cider",       "Clover",
    "Cobble",      "Colt",      "Comet",      "Copper",    "Coral",     "Cottage",     "Cottonwood",  "Cougar",
    "Coyote",      "Crane",     "Creek",      "Crest",     "Cricket",   "Crystal",     "Cypress",     "Daisy",
    "Deer",        "Dogwood",   "Dove",       "Eagle",     "Ember",     "Elk",         "Emerald",     "Falcon",
    "Fawn",        "Fern",      "Finch",      "Fir",       "Flint",     "Fox",         "Foxglove",    "Garnet",
    "Glen",        "Goldfinch", "Granite",    "Grouse",    "Harbor",    "Harvest",     "Hawk",        "Hazel",
    "Heather",     "Hemlock",   "Heron",      "Hickory",   "Holly",     "Honeysuckle", "Hummingbird", "Indigo",
    "Iris",        "Ivy",       "Jasmine",    "Jay",       "Juniper",   "Kestrel",     "Lantern",     "Larch",
    "Lark",        "Laurel",    "Lavender",   "Ledge",     "Lilac",     "Linden",      "Lotus",       "Magnolia",
    "Mallard",     "Maple",     "Marigold",   "Marsh",     "Meadow",    "Mesa",        "Mill",        "Mint",
    "Mockingbird", "Moss",      "Mulberry",   "Myrtle",    "Oak",       "Orchard",     "Oriole",      "Osprey",
    "Otter",       "Owl",       "Palomino",   "Partridge", "Pebble",    "Pelican",     "Peony",       "Pheasant",
    "Pine",        "Plover",    "Plum",       "Poplar",    "Poppy",     "Prairie",     "Primrose",    "Quail",
    "Quarry",      "Rabbit",    "Raven",      "Redbud",    "Redwood",   "Ridge",       "Robin",       "Rose",
    "Rosewood",    "Ruby",      "Saddle",     "Sage",      "Sandpiper", "Sapphire",    "Sassafras",   "Sequoia",
    "Shadow",      "Shale",     "Sparrow",    "Spruce",    "Starling",  "Stone",       "Summit",      "Sumac",
    "Sunflower",   "Swallow",   "Swan",       "Sycamore",  "Tamarack",  "Teal",        "Thistle",     "Thrush",
    "Timber",      "Topaz",     "Trillium",   "Tulip",     "Tupelo",    "Turtle",      "Valley",      "Velvet",
    "Violet",      "Walnut",    "Warbler",    "Willow",    "Wisteria",  "Wren",        "Yarrow",      "Yew",
    "Abbott",      "Adams",     "Ainsley",    "Aldridge",  "Barlow",    "Barton",      "Beckett",     "Bennett",
    "Blake",       "Bradford",  "Brewster",   "Burton",    "Calloway",  "Carver",      "Chandler",    "Clayton",
    "Colby",       "Conway",    "Crawford",   "Dalton",    "Dawson",    "Decker",      "Dunmore",     "Easton",
    "Ellison",     "Emerson",   "Fairfax",    "Fenwick",   "Fletcher",  "Garrison",    "Gideon",      "Grayson",
    "Hadley",      "Halston",   "Harper",     "Hastings",  "Hollis",    "Huxley",      "Jarvis",      "Kendall",
    "Kingsley",    "Lancaster", "Langley",    "Lawson",    "Lindell",   "Mercer",      "Merritt",     "Morrow",
    "Norwood",     "Oakley",    "Pemberton",  "Prescott",  "Quincy",    "Radcliff",    "Remington",   "Rutledge",
    "Sawyer",      "Shelby",    "Sheridan",   "Stanton",   "Sterling",  "Talbot",      "Thornton",    "Tilden",
    "Truman",      "Upton",     "Vance",      "Waverly",   "Whitman",   "Winslow",     "Yardley",     "Arcadia",
    "Avalon",      "Belmont",   "Brentwood",  "Camden",    "Cambridge", "Carlisle",    "Chelsea",     "Clarendon",
    "Danbury",     "Dover",     "Essex",      "Fairview",  "Glendale",  "Hampton",     "Highland",    "Kensington",
    "Lexington",   "Marlow",    "Newport",    "Oxford",    "Preston",   "Richmond",    "Salem",       "Stratford",
    "Surrey",      "Tiverton",  "Windsor",    "Woodland",
};

// The districts; a point belongs to the one whose centre is nearest.
struct DistrictPlan {
    const char* name;
    const char* zip;
    P centre;
    double radius;  // of a suburb
};
// The position in this list is the district number used throughout, in info_ and in street().
// Entries with radius 0 are laid out by functions of their own; the others go through suburb().
const std::vector<DistrictPlan> kDistricts = {
    {"Downtown", "47301", {16000, 15000}, 0},     {"Northgate", "47302", {16000, 12200}, 0},
    {"Old Town", "47303", {11800, 11200}, 0},     {"Lakeview", "47304", {21000, 10600}, 0},
    {"Eastwood", "47305", {21800, 15300}, 1100},  {"Meadows", "47306", {21200, 19500}, 1350},
    {"Riverside", "47307", {17700, 20000}, 1250}, {"Ironworks", "47308", {11400, 19300}, 0},
    {"Hillcrest", "47309", {10200, 16000}, 1150}, {"Pinecrest", "47310", {17600, 8500}, 1250},
    {"Brookside", "47311", {25900, 21600}, 1100}, {"Westfield", "47312", {8000, 21000}, 1250},
    {"Northwood", "47313", {8800, 8100}, 1100},   {"Fox Hollow", "47314", {23800, 7600}, 1000},
};

class TownBuilder {
public:
    explicit TownBuilder(uint64_t seed) : rng_(seed) {
        // Copied in table order, so a district number means the same in town_.districts as in
        // kDistricts.
        for (const DistrictPlan& d : kDistricts) town_.districts.push_back({d.name, d.zip, d.centre.x, d.centre.y});
    }

    Town build();

private:
    // Throws on an unknown name, so a misspelt district stops the build instead of putting streets
    // in the wrong one.
    int district(const std::string& name) const {
        for (size_t i = 0; i < kDistricts.size(); ++i)
            if (name == kDistricts[i].name) return static_cast<int>(i);
        throw std::logic_error("no district " + name);
    }
    int nearestDistrict(P p) const {
        // The comparison is strict, so at equal distance the earlier entry of the table wins.
        int best = 0;
        for (size_t i = 1; i < kDistricts.size(); ++i)
            if (length(p - kDistricts[i].centre) < length(p - kDistricts[best].centre)) best = static_cast<int>(i);
        return best;
    }

    // Gives the index of a street name and adds the name on first use. Streets laid in several
    // calls, such as Main St downtown and again in arterials(), thereby share one entry.
    int name(const std::string& text) {
        auto it = nameIndex_.find(text);
        if (it != nameIndex_.end()) return it->second;
        // Names may have at most 29 characters. The check comes before either list is touched, and
        // places() holds its own names to the same limit.
        if (text.size() > 29) throw std::logic_error("street name too long: " + text);
        const int index = static_cast<int>(town_.names.size());
        town_.names.push_back(text);
        nameIndex_[text] = index;
        return index;
    }
    // A name not used yet: a word of the list and one of the suffixes.
    int freshName(const std::vector<const char*>& suffixes) {
        // Draws again after a clash, so the number of draws depends on the names taken so far. The
        // word list and the suffixes must leave a free pair, or the loop would not end.
        for (;;) {
            std::string text = rng_.pick(kWords) + " " + suffixes[rng_.next() % suffixes.size()];
            if (!nameIndex_.count(text)) return name(text);
        }
    }

    void street(const std::vector<P>& points, int nameIdx, int type, int letterClass, Kind kind, int districtIdx = -1);

    void downtownAndNorthgate();
    void oldTown();
    void lakeview();
    void ironworks();
    void suburb(const std::string& districtName, P centre, double radius);
    void highways();
    void interchangeDiamond(P at, P along, P across, const std::string& exit);
    void interchangeCloverleaf(P at, P along, P across, const std::string& exit);
    void arterials();
    void ruralRoads();
    void borders();
    void places();
    std::string addressNear(size_t segment, double t, bool oddSide);
    bool placeFree(P p) const;

    bool nearUrbanArea(P p, double margin) const;

    Rng rng_;
    Town town_;
    // The reverse of town_.names: a name leads to its index there. name() fills both together.
    std::map<std::string, int> nameIndex_;
    // What places() has to know of a segment beyond its ends and name: the sort of street, and the
    // district whose name goes into texts.
    struct SegmentInfo {
        Kind kind;
        int district;
    };
    std::vector<SegmentInfo> info_;
    // Round areas taken by districts: rural roads stay out of them.
    std::vector<std::pair<P, double>> urban_;
};

// Rounds to the nearest whole unit. The upper limit of 32000 is inside the range of int16_t, so a
// stray point throws here rather than wrapping to the other side of the map.
int16_t world(double v) {
    const long r = std::lround(v);
    if (r < 0 || r > 32000) throw std::logic_error("coordinate outside the world");
    return static_cast<int16_t>(r);
}

// Appends one segment and one address for each leg of the polyline. Without a districtIdx every
// leg takes the district nearest to its middle, so a long road changes its zip code on the way.
void TownBuilder::street(const std::vector<P>& points, int nameIdx, int type, int letterClass, Kind kind,
                         int districtIdx) {
    // House numbers run along the street's main direction: E-W streets count
    // from the x base line, N-S streets from the y base line.
    const P span = points.back() - points.front();
    const bool eastWest = std::fabs(span.x) >= std::fabs(span.y);
    for (size_t i = 1; i < points.size(); ++i) {
        TownSegment s;
        s.xA = world(points[i - 1].x);
        s.yA = world(points[i - 1].y);
        s.xB = world(points[i].x);
        s.yB = world(points[i].y);
        // Two close points can round to the same place. The leg is dropped before anything is
        // appended, which keeps the three lists in step.
        if (s.xA == s.xB && s.yA == s.yB) continue;
        s.nameIndex = static_cast<int16_t>(nameIdx);
        s.type = type;
        s.letterClass = letterClass;
        TownAddress a;
        const P mid = lerp(points[i - 1], points[i], 0.5);
        const int d = districtIdx >= 0 ? districtIdx : nearestDistrict(mid);
        if (type != kDottedLine) a.zip = kDistricts[d].zip;
        // Only side streets get house numbers and directions. Highways, ramps and dotted lines
        // keep the defaults of TownAddress for these.
        if (type == kSideStreet) {
            // Signed distances from the base line: negative is west or north, and 0 counts as east
            // or south.
            const double da = eastWest ? s.xA - kBaseX : s.yA - kBaseY;
            const double db = eastWest ? s.xB - kBaseX : s.yB - kBaseY;
            auto direction = [&](double v) {
                return std::string(eastWest ? (v < 0 ? "W" : "E") : (v < 0 ? "N" : "S"));
            };
            a.directionA = direction(da);
            a.directionB = direction(db);
            a.numberA = houseNumberAt(std::fabs(da));
            a.numberB = houseNumberAt(std::fabs(db));
            // The end away from the base line closes its block with the last
            // even number before the next hundred.
            const bool across = a.directionA != a.directionB;
            // A leg from 100 to 300 east of the base line gets the numbers 100 and 200, and the
            // far end becomes 198, so that 200 is left to the next block. On a leg across the base
            // line the numbers rise towards both ends, so both are closed: 100 W and 100 E become
            // 98 and 98.
            if ((across || std::fabs(da) > std::fabs(db)) && a.numberA > 0 && a.numberA % 100 == 0) a.numberA -= 2;
            if ((across || std::fabs(db) > std::fabs(da)) && a.numberB > 0 && a.numberB % 100 == 0) a.numberB -= 2;
        }
        town_.segments.push_back(s);
        town_.addresses.push_back(a);
        info_.push_back({kind, d});
    }
}

// Downtown: a grid of 200-unit blocks around the base lines, N-S streets
// with names and numbered E-W avenues. Northgate continues the N-S streets
// northwards with longer blocks and tree-named cross streets.
void TownBuilder::downtownAndNorthgate() {
    // Listed from west to east, one name for each i from -8 to 7; the avenues below run from north
    // to south, one for each j from -7 to 6.
    const std::vector<std::string> northSouth = {
        "Water St", "Mill St",  "Front St", "Church St", "Market St", "Court St", "Bridge St", "Main St",
        "Broadway", "State St", "Union St", "Pearl St",  "Spring St", "Park Ave", "Grove St",  "Liberty St"};
    const std::vector<std::string> eastWest = {"1st Ave",  "2nd Ave",     "3rd Ave",  "4th Ave", "5th Ave",
                                               "6th Ave",  "Central Ave", "8th Ave",  "9th Ave", "10th Ave",
                                               "11th Ave", "12th Ave",    "13th Ave", "14th Ave"};
    const int dt = district("Downtown"), ng = district("Northgate");
    // The half block puts the base lines in the middle of a block. Main St, at i = -1, lies 100
    // units west of the x base line, and Central Ave, at j = -1, lies 100 north of the y base
    // line.
    auto xs = [](int i) { return kBaseX + (i + 0.5) * 200; };  // i = -8..7
    auto ys = [](int j) { return kBaseY + (j + 0.5) * 200; };  // j = -7..6
    // Listed from south to north. The loop below reads them backwards, so that each street runs
    // from north to south right through both districts.
    const std::vector<double> northRows = {13400, 13100, 12600, 12300, 12000, 11700, 11400, 11100};
    for (int i = -8; i <= 7; ++i) {
        const std::string& n = northSouth[i + 8];
        std::vector<P> pts;
        // The four outer streets, two on each side, stop at the top avenue and have no part in
        // Northgate.
        const bool north = i >= -6 && i <= 5;
        if (north)
            for (auto it = northRows.rbegin(); it != northRows.rend(); ++it) pts.push_back({xs(i), *it});
        const size_t northCount = pts.size();
        for (int j = -7; j <= 6; ++j) pts.push_back({xs(i), ys(j)});
        const bool artery = n == "Main St" || n == "Broadway";
        const int letter = artery ? 0 : 2;
        if (north) {
            // Takes one point more than the northern rows, the corner with the top avenue. The
            // downtown part starts at that same corner, so the two parts join although they differ
            // in district and kind.
            std::vector<P> upper(pts.begin(), pts.begin() + static_cast<long>(northCount) + 1);
            street(upper, name(n), kSideStreet, artery ? 0 : 1, Kind::Residential, ng);
            street(std::vector<P>(pts.begin() + static_cast<long>(northCount), pts.end()), name(n), kSideStreet, letter,
                   Kind::Downtown, dt);
        } else {
            street(pts, name(n), kSideStreet, letter, Kind::Downtown, dt);
        }
    }
    for (int j = -7; j <= 6; ++j) {
        std::vector<P> pts;
        for (int i = -8; i <= 7; ++i) pts.push_back({xs(i), ys(j)});
        const bool artery = eastWest[j + 7] == "Central Ave";
        street(pts, name(eastWest[j + 7]), kSideStreet, artery ? 0 : 2, Kind::Downtown, dt);
    }
    const std::vector<const char*> trees = {"St"};
    for (double y : northRows) {
        std::vector<P> pts;
        for (int i = -6; i <= 5; ++i) pts.push_back({xs(i), y});
        // The northernmost row takes a fixed name because arterials() carries Northern Blvd on
        // from both its ends. The other rows draw a name.
        street(pts, y == 11100 ? name("Northern Blvd") : freshName(trees), kSideStreet, 0, Kind::Residential, ng);
    }
    // Two circles, one about the downtown grid and one about Northgate, for ruralRoads() to keep
    // out of.
    urban_.push_back({{16000, 14000}, 2300});
    urban_.push_back({{16000, 12200}, 1500});
}

// Old Town: the first settlement, a grid turned 20 degrees along the old
// river road, inside a round boundary.
void TownBuilder::oldTown() {
    const int ot = district("Old Town");
    const P c = kDistricts[ot].centre;
    const double radius = 1500, bw = 300, bh = 200;
    const double angle = -20 * kPi / 180;
    // As y grows to the south, the negative angle makes u point east and somewhat north. v is
    // square to it.
    const P u = polar(angle, 1), v = normal(u);
    const std::vector<const char*> suffixes = {"St", "Ln", "Row"};
    for (int family = 0; family < 2; ++family) {
        // The two families swap their roles: the spacing of one is the step of the other. Both
        // therefore have their points on the same 300 by 200 lattice, and the streets cross at
        // shared corners.
        const P along = family == 0 ? u : v, across = family == 0 ? v : u;
        const double step = family == 0 ? bw : bh, spacing = family == 0 ? bh : bw;
        const int lines = static_cast<int>(radius / spacing);
        for (int k = -lines; k <= lines; ++k) {
            const double offset = k * spacing;
            // Half the chord of the circle at this offset. At offset 1400 it is about 538, which
            // holds one step of 300, so that street has three points.
            const double half = std::sqrt(radius * radius - offset * offset);
            const int m = static_cast<int>(half / step);
            // At offset 1500 the chord has no length left. A single point would make no street.
            if (m < 1) continue;
            std::vector<P> pts;
            for (int t = -m; t <= m; ++t) pts.push_back(c + across * offset + along * (t * step));
            street(pts, freshName(suffixes), kSideStreet, rng_.chance(0.3) ? 1 : 0, Kind::Residential, ot);
        }
    }
    // The area is noted a little wider than the grid, so country roads end short of its edge.
    urban_.push_back({c, radius + 150});
}

// Lakeview: rings of streets round Alder Lake, joined by radial streets.
void TownBuilder::lakeview() {
    const int lv = district("Lakeview");
    const P c = kDistricts[lv].centre;
    const double stepAngle = 8 * kPi / 180;
    const std::vector<const char*> ringSuffixes = {"Dr", "Cres", "Way", "Ter"};
    const std::vector<double> rings = {900, 1100, 1300, 1500};
    for (size_t r = 0; r < rings.size(); ++r) {
        // Each ring is named piece by piece, 48 degrees a name.
        for (int piece = 0; piece < 7; ++piece) {
            std::vector<P> pts;
            for (int k = 0; k <= 6; ++k) {
                // The last point of a piece has the same angle as the first of the next, so the
                // pieces join. Seven pieces of 48 degrees make 336, which leaves each ring open by
                // 24 degrees. The term with r turns each ring slightly against the one inside it.
                const double a = (piece * 6 + k) * stepAngle + r * 0.05;
                // The wave moves the radius by up to 4 percent, so the ring of 900 runs between
                // 864 and 936.
                pts.push_back(c + polar(a, rings[r] * (1 + 0.04 * std::sin(3 * a))));
            }
            street(pts, freshName(ringSuffixes), kSideStreet, 0, Kind::Residential, lv);
        }
    }
    const std::vector<const char*> radialSuffixes = {"Rd", "Ave", "St"};
    for (int k = 0; k < 42; k += 6) {
        std::vector<P> pts;
        for (size_t r = 0; r < rings.size(); ++r) {
            // The same angle and wave as in the ring loop, so each radial passes through the rings
            // exactly where their pieces start. A change to one formula has to be made in both.
            const double a = k * stepAngle + r * 0.05;
            pts.push_back(c + polar(a, rings[r] * (1 + 0.04 * std::sin(3 * a))));
        }
        street(pts, freshName(radialSuffixes), kSideStreet, 0, Kind::Residential, lv);
    }
    urban_.push_back({c, 1650});
}

// Ironworks: the industrial quarter, long blocks and slow truck streets.
void TownBuilder::ironworks() {
    const int iw = district("Ironworks");
    const P c = kDistricts[iw].centre;
    const std::vector<const char*> suffixes = {"St", "Rd", "Way"};
    // Seven streets 500 apart and five cross streets 400 apart, made from the same coordinates so
    // that their corners coincide. The outer corners are 1700 from the centre, inside the 1900
    // noted below.
    for (int i = -3; i <= 3; ++i) {
        std::vector<P> pts;
        for (int j = -2; j <= 2; ++j) pts.push_back({c.x + i * 500, c.y + j * 400});
        street(pts, freshName(suffixes), kSideStreet, 3, Kind::Industrial, iw);
    }
    for (int j = -2; j <= 2; ++j) {
        std::vector<P> pts;
        for (int i = -3; i <= 3; ++i) pts.push_back({c.x + i * 500, c.y + j * 400});
        street(pts, freshName(suffixes), kSideStreet, 3, Kind::Industrial, iw);
    }
    urban_.push_back({c, 1900});
}

// A suburb: two winding loop streets joined by spokes, with courts off the
// loops, some of them branching. The loops are named piece by piece.
void TownBuilder::suburb(const std::string& districtName, P centre, double radius) {
    const int di = district(districtName);
    // The phases and the stretch are drawn once per suburb. sx and sy add up to 2, so what the
    // plan gains in width it loses in height.
    const double ph1 = rng_.uniform(0, 2 * kPi), ph2 = rng_.uniform(0, 2 * kPi);
    const double sx = rng_.uniform(0.9, 1.1), sy = 2 - sx;
    // The point of a loop at angle a, for a mean radius r. The wave w stays between 0.87 and 1.13.
    // Both loops use the same phases, so they bend alike, and the inner one cannot cross the outer
    // one.
    auto loopPoint = [&](double a, double r) {
        const double w = 1 + 0.08 * std::sin(3 * a + ph1) + 0.05 * std::sin(5 * a + ph2);
        return centre + P{std::cos(a) * r * w * sx, std::sin(a) * r * w * sy};
    };
    const int spokes = 4;
    const double outerR = 0.85 * radius, innerR = 0.45 * radius;
    // Aims at pieces of about 130 units, then rounds the count down to a multiple of 12, because
    // the outer loop is cut into 12 names and 4 spokes. With radius 1100 the loop is about 5875
    // long, which gives 45 pieces and so 36.
    const int outerN = static_cast<int>(2 * kPi * outerR / 130 / 12) * 12;
    const int innerN = static_cast<int>(2 * kPi * innerR / 130 / 6) * 6;
    const std::vector<const char*> loopSuffixes = {"Dr", "Way", "Trl", "Pkwy", "Blvd"};
    const std::vector<const char*> courtSuffixes = {"Ct", "Pl", "Cir", "Ln", "Ct", "Way"};
    // n must divide evenly by pieces, or the last points would get no street. The ring ends on its
    // starting point again, and the +1 below makes neighbouring pieces share a corner. The points
    // are returned so that spokes and courts can start on them.
    auto loop = [&](double r, int n, int pieces) {
        std::vector<P> ring;
        for (int k = 0; k <= n; ++k) ring.push_back(loopPoint(2 * kPi * k / n, r));
        const int per = n / pieces;
        for (int p = 0; p < pieces; ++p)
            street(std::vector<P>(ring.begin() + p * per, ring.begin() + (p + 1) * per + 1), freshName(loopSuffixes),
                   kSideStreet, 0, Kind::Residential, di);
        return ring;
    };
    const std::vector<P> outer = loop(outerR, outerN, 12);
    const std::vector<P> inner = loop(innerR, innerN, 6);
    // Spokes from the inner loop out to the outer loop and on beyond it.
    for (int s = 0; s < spokes; ++s) {
        // Ends are taken from the points of the loops, so a spoke meets real corners of both.
        const P a = inner[static_cast<size_t>(s * innerN / spokes)];
        const P b = outer[static_cast<size_t>(s * outerN / spokes)];
        // Goes on past the outer loop by 0.35 of the radius, straight away from the centre.
        const P beyond = b + unit(b - centre) * (0.35 * radius);
        street({a, lerp(a, b, 0.5), b, beyond}, freshName(loopSuffixes), kSideStreet, 0, Kind::Residential, di);
    }
    // Lays one dead-end street of length len. The direction must have length 1, since both the
    // length and the bend are measured by it.
    auto court = [&](P from, P direction, double len, bool mayBranch) {
        const P side = normal(direction);
        std::vector<P> pts{from};
        // Worked out for straight courts as well, because a branch starts here in either case.
        const P middle = from + direction * (len * 0.5);
        if (rng_.chance(0.4)) {
            pts.push_back(middle);
            // The second half may turn by up to about 22 degrees to either side. unit() takes back
            // the length that the sideways part adds, so the court keeps its full length.
            pts.push_back(middle + unit(direction + side * rng_.uniform(-0.4, 0.4)) * (len * 0.5));
        } else {
            pts.push_back(from + direction * len);
        }
        street(pts, freshName(courtSuffixes), kSideStreet, rng_.chance(0.3) ? 1 : 0, Kind::Residential, di);
        // The chance is drawn only where a branch is allowed, so inner courts use one draw fewer.
        if (mayBranch && rng_.chance(0.5)) {
            const P branch = side * (rng_.chance(0.5) ? 1.0 : -1.0);
            street({middle, middle + branch * (len * 0.35)}, freshName(courtSuffixes), kSideStreet, 0,
                   Kind::Residential, di);
        }
    };
    for (int k = 1; k < outerN; ++k) {
        // Corners at a spoke and directly beside one get no court. With 36 corners a spoke comes
        // at every ninth, so the remainders 0, 1 and 8 are skipped and 2 to 7 are used.
        const int fromSpoke = k % (outerN / spokes);
        if (fromSpoke == 0 || fromSpoke == 1 || fromSpoke == outerN / spokes - 1) continue;
        const P p = outer[static_cast<size_t>(k)];
        const P out = unit(p - centre);
        // Even corners send a court outwards, where there is room for a longer one with a branch.
        // Odd ones send a short court, without a branch, into the band between the loops.
        if (k % 2 == 0)
            court(p, out, rng_.uniform(0.18, 0.28) * radius, true);
        else
            court(p, out * -1, rng_.uniform(0.11, 0.16) * radius, false);
    }
    // At most every third corner of the inner loop gets a court. Its length is at most 0.26 of the
    // radius, too short to reach the centre.
    for (int k = 2; k < innerN; k += 3) {
        if (k % (innerN / spokes) == 0) continue;
        const P p = inner[static_cast<size_t>(k)];
        court(p, unit(centre - p), rng_.uniform(0.18, 0.26) * radius, false);
    }
    urban_.push_back({centre, radius * 1.15});
}

void TownBuilder::interchangeDiamond(P at, P along, P across, const std::string& exit) {
    // One name for the whole exit, shared by its four ramps.
    const int n = name(exit);
    for (int a : {-1, 1})
        for (int b : {-1, 1}) {
            // One ramp for each quadrant, from a point 380 along the highway to a point 170 along
            // the crossing street. At (15900, 12850) with a = b = 1 it runs from (16280, 12880) to
            // (15925, 13020), in three pieces.
            const P start = at + along * (a * 380.0) + across * (b * 30.0);
            const P end = at + across * (b * 170.0) + along * (a * 25.0);
            const P bend = at + along * (a * 150.0) + across * (b * 60.0);
            street(curve(start, bend, end, 3), n, kHighway, 0, Kind::Highway);
        }
}

void TownBuilder::interchangeCloverleaf(P at, P along, P across, const std::string& exit) {
    const int n = name(exit);
    const double r = 130;
    for (int a : {-1, 1})
        for (int b : {-1, 1}) {
            // A loop in each quadrant, touching both highways.
            const P q = at + along * (a * (r + 25)) + across * (b * (r + 25));
            std::vector<P> loopPts;
            // The directions from the loop's centre q to the two highways. q is 155 from each
            // line, so with radius 130 the loop comes within 25 of both.
            const P toAlong = across * (-b * 1.0), toAcross = along * (-a * 1.0);
            const double a0 = std::atan2(toAlong.y, toAlong.x);
            double a1 = std::atan2(toAcross.y, toAcross.x);
            // The long way round: three quarters of a circle.
            double sweep = a1 - a0;
            while (sweep <= 0) sweep += 2 * kPi;
            // By now the sweep is 90 or 270 degrees. A sweep of 90 would be the short arc next to
            // the crossing; taking off a full turn makes it -270, the long way round in the other
            // sense.
            if (sweep < kPi) sweep -= 2 * kPi;
            for (int k = 0; k <= 7; ++k) loopPts.push_back(q + polar(a0 + sweep * k / 7, r));
            street(loopPts, n, kHighway, 0, Kind::Highway);
            // An outer ramp for the right turn.
            const P start = at + along * (a * 650.0) + across * (b * 40.0);
            // Starts and ends 650 from the crossing, so the ramp passes outside the loop of its
            // quadrant.
            const P end = at + across * (b * 650.0) + along * (a * 40.0);
            street(curve(start, at + along * (a * 420.0) + across * (b * 420.0), end, 3), n, kHighway, 0,
                   Kind::Highway);
        }
}

// Three highways: I-40 east-west north of downtown, Highway 9 north-south
// west of it, and Highway 31 bending round the south and east.
void TownBuilder::highways() {
    // Corner points of the three lines; subdivide() cuts them into pieces of about 600. I-40 and
    // Highway 31 share the corner (25000, 12750), where their interchange stands.
    const std::vector<P> i40 = {{5800, 13700},  {9500, 13250},  {12600, 12850}, {19000, 12850},
                                {22000, 13050}, {25000, 12750}, {27000, 12100}};
    const std::vector<P> hwy9 = {{13600, 6600}, {14000, 9200}, {14000, 21000}, {13500, 24000}};
    const std::vector<P> hwy31 = {{6000, 22700},  {10500, 22000}, {17000, 22100}, {21000, 21900}, {23600, 20700},
                                  {24600, 18500}, {24900, 15000}, {25000, 12750}, {25300, 10000}, {25800, 7200}};
    street(subdivide(i40, 600), name("Interstate 40"), kHighway, 0, Kind::Highway);
    street(subdivide(hwy9, 600), name("Highway 9"), kHighway, 0, Kind::Highway);
    street(subdivide(hwy31, 600), name("Highway 31"), kHighway, 0, Kind::Highway);
    // The positions are typed in to match the lines above and the streets that cross them, so
    // moving a highway means moving its interchanges too. Exit 18 takes its direction from the
    // slanting leg of I-40 it stands on.
    interchangeCloverleaf({14000, 12850}, {1, 0}, {0, 1}, "I-40 / Hwy 9 Exchange");
    interchangeCloverleaf({25000, 12750}, {1, 0}, {0, 1}, "I-40 / Hwy 31 Exchange");
    interchangeDiamond({15900, 12850}, {1, 0}, {0, 1}, "Exit 14 Main St");
    interchangeDiamond({20600, 12950}, unit(P{22000, 13050} - P{19000, 12850}), {0, 1}, "Exit 18 Lakeview");
    interchangeDiamond({14000, 14900}, {0, 1}, {1, 0}, "Exit 3 Central Ave");
    interchangeDiamond({15900, 22060}, {1, 0}, {0, 1}, "Exit 22 Main St");
    interchangeDiamond({24940, 14100}, {0, 1}, {1, 0}, "Exit 27 Central Ave");
}

// Through streets joining the districts.
void TownBuilder::arterials() {
    // These roads reuse names of the downtown grid and Northgate and set out from the edges of
    // those grids, by fixed coordinates: y = 11100 is the northernmost row. A change to the grid
    // has to be repeated here. No district is given, so each piece gets the zip code of the
    // nearest one.
    street(subdivide({{15900, 11100}, {15900, 9900}, {16000, 7000}}, 400), name("Main St"), kSideStreet, 0,
           Kind::Arterial);
    street(subdivide({{15900, 16300}, {15900, 17900}, {15750, 19000}, {15900, 23200}}, 400), name("Main St"),
           kSideStreet, 0, Kind::Arterial);
    street(subdivide({{14500, 14900}, {12400, 14900}, {11000, 14500}, {9000, 14300}, {6500, 14300}}, 400),
           name("Central Ave"), kSideStreet, 0, Kind::Arterial);
    street(subdivide({{17500, 14900}, {19300, 14900}, {20100, 13650}, {23400, 13650}, {24500, 14100}, {27000, 14100}},
                     400),
           name("Central Ave"), kSideStreet, 0, Kind::Arterial);
    street(subdivide({{14900, 11100}, {13600, 9600}, {10500, 9450}, {7500, 9500}}, 400), name("Northern Blvd"),
           kSideStreet, 0, Kind::Arterial);
    street(subdivide({{17100, 11100}, {18600, 12450}, {23500, 12450}, {26500, 12200}}, 400), name("Northern Blvd"),
           kSideStreet, 0, Kind::Arterial);
    street(subdivide({{14500, 16300}, {13200, 17400}, {11400, 18500}, {7000, 18900}}, 400), name("Foundry Rd"),
           kSideStreet, 0, Kind::Arterial);
    street(subdivide({{17500, 16300}, {18800, 17600}, {20600, 18100}, {24600, 18500}, {27500, 18400}}, 400),
           name("River Rd"), kSideStreet, 0, Kind::Arterial);
}

bool TownBuilder::nearUrbanArea(P p, double margin) const {
    // True inside any of the circles widened by margin. It knows only the areas noted so far, so
    // it must be asked after the districts are laid out.
    for (const auto& [c, r] : urban_)
        if (length(p - c) < r + margin) return true;
    return false;
}

// County roads on the mile grid outside the built-up areas, each line named
// in pieces of up to three miles.
void TownBuilder::ruralRoads() {
    // "Rd" stands twice to be drawn half of the time.
    const std::vector<const char*> suffixes = {"Rd", "Rd", "Pike", "Ln"};
    auto line = [&](P from, P step, int count) {
        std::vector<P> piece;
        // Ends the current piece. Three in ten are left out, which makes gaps in the mile grid. A
        // lone point is no street and costs no draw.
        auto flush = [&]() {
            if (piece.size() >= 2 && rng_.chance(0.7)) street(piece, freshName(suffixes), kSideStreet, 4, Kind::Rural);
            piece.clear();
        };
        for (int k = 0; k <= count; ++k) {
            const P p = from + step * k;
            const bool inside = p.x >= 7000 && p.x <= 27000 && p.y >= 7000 && p.y <= 23000;
            // A point in or near a built-up area closes the piece before it, and the road starts
            // anew beyond the area.
            if (!inside || nearUrbanArea(p, 250)) {
                flush();
                continue;
            }
            piece.push_back(p);
            // After three points, two steps of 1000, the piece is closed and the next one begins
            // at the same point, so the road can go on from there under another name.
            if (piece.size() == 3) {
                flush();
                piece.push_back(p);
            }
        }
        flush();
    };
    // The step counts take the lines exactly to the far edges: 7000 + 16 * 1000 = 23000 and 7000 +
    // 20 * 1000 = 27000.
    for (int x = 7000; x <= 27000; x += 1000) line({static_cast<double>(x), 7000}, {0, 1000}, 16);
    for (int y = 7000; y <= 23000; y += 1000) line({7000, static_cast<double>(y)}, {1000, 0}, 20);
}

// Dotted lines: the town limits, Alder River, the railway and the lake shore.
void TownBuilder::borders() {
    // The first point is repeated at the end to close the outline. As dotted lines, the borders
    // get no house numbers and no zip codes, and places() passes them over.
    std::vector<P> limits = {{6600, 6400},   {11000, 6400},  {11000, 5800},  {20500, 5800},  {20500, 6400},
                             {27600, 6400},  {27600, 11000}, {28200, 11000}, {28200, 19500}, {27600, 19500},
                             {27600, 23800}, {18000, 23800}, {18000, 24400}, {9500, 24400},  {9500, 23800},
                             {5400, 23800},  {5400, 13000},  {6600, 13000},  {6600, 6400}};
    street(subdivide(limits, 2000), name("Town Limits"), kDottedLine, 0, Kind::Border);
    std::vector<P> river;
    // The two waves together move the river by at most 540 to the north or south of y = 17850.
    for (double x = 5400; x <= 28200; x += 300)
        river.push_back({x, 17850 + 380 * std::sin(x / 1900) + 160 * std::sin(x / 650 + 1)});
    street(river, name("Alder River"), kDottedLine, 0, Kind::Border);
    street(subdivide({{5400, 19400},
                      {9300, 18700},
                      {12500, 17400},
                      {14200, 16550},
                      {18000, 16550},
                      {20500, 16700},
                      {23800, 16900},
                      {28200, 16700}},
                     400),
           name("Northern Railway"), kDottedLine, 0, Kind::Border);
    const P lake = kDistricts[district("Lakeview")].centre;
    std::vector<P> shore;
    // Point 30 falls on point 0 again and closes the shore. The waves take the radius to less than
    // 732, which stays inside the innermost street ring of lakeview(), 864 at its narrowest.
    for (int k = 0; k <= 30; ++k) {
        const double a = 2 * kPi * k / 30;
        shore.push_back(lake + polar(a, 620 * (1 + 0.12 * std::sin(2 * a + 1) + 0.06 * std::sin(5 * a))));
    }
    street(shore, name("Alder Lake"), kDottedLine, 0, Kind::Border);
}

// The address at a fraction t along a segment, as it is written on a letter.
std::string TownBuilder::addressNear(size_t segment, double t, bool oddSide) {
    const TownAddress& a = town_.addresses[segment];
    const double from = a.numberA;
    // Puts both ends on one number line: if the directions differ, end B counts as negative. From
    // 98 W to 98 E the line runs from 98 to -98; t = 0.25 gives 49 on the W side, and t = 0.75
    // gives -49, which is 49 on the E side.
    const double to = a.directionA == a.directionB ? a.numberB : -a.numberB;
    const double v = from + t * (to - from);
    int32_t number = static_cast<int32_t>(std::fabs(v));
    // Moves the number up by one where needed, so that one side of the street is odd and the other
    // even: 49 stays 49 on the odd side and becomes 50 on the even one. The next line keeps 0 from
    // being used as a number.
    if (number % 2 != (oddSide ? 1 : 0)) number += 1;
    if (number < 1) number = oddSide ? 1 : 2;
    const std::string& direction = v >= 0 ? a.directionA : a.directionB;
    return std::to_string(number) + " " + (direction == "." ? "" : direction + " ") +
           town_.names[static_cast<size_t>(town_.segments[segment].nameIndex)] + ", " + a.zip;
}

bool TownBuilder::placeFree(P p) const {
    for (const TownPlace& q : town_.places)
        if (std::fabs(q.x - p.x) < 45 && std::fabs(q.y - p.y) < 45) return false;
    return true;
}

struct PlaceKind {
    const char* type;
    int count;
    // A kind listed twice is drawn twice as often: restaurants look for a downtown street two
    // times out of three.
    std::vector<Kind> along;            // streets it stands on
    std::vector<const char*> patterns;  // '@' a word, '#' a surname-like word, '%' the district
    std::vector<const char*> facts;     // further text lines to choose from
};

// Worked through in this order, so earlier kinds have first choice of the free spots. A pattern
// without a mark gives the same name each time and can be used once at most in a town.
const std::vector<PlaceKind> kPlaceKinds = {
    {"rest",
     70,
     {Kind::Downtown, Kind::Downtown, Kind::Arterial},
     {"@ Grill", "#'s Diner", "Cafe @", "@ Bistro", "The @ Table", "# Pizza", "@ Noodle House", "@ Tavern",
      "# Steakhouse", "@ Bakery Cafe"},
     {"Open daily 7 am - 10 pm", "Seats 80, patio in summer", "Breakfast served all day", "Steaks and seafood",
      "Family style, children's menu", "Live music Friday nights", "Closed Mondays", "Take-out and delivery"}},
    {"shop",
     70,
     {Kind::Downtown, Kind::Arterial, Kind::Residential},
     {"# Hardware", "@ Books", "@ Market", "# & Sons Grocery", "@ Florist", "# Shoes", "@ Pharmacy", "@ Outfitters",
      "# Music", "@ Gifts", "@ Bicycle Shop"},
     {"Open Mon - Sat 9 am - 6 pm", "Free parking behind the store", "Family owned since 1952",
      "Repairs while you wait", "Sunday 12 - 5 pm", "Delivery in town"}},
    {"hotel",
     20,
     {Kind::Downtown, Kind::Arterial},
     {"@ Inn", "Hotel #", "@ Motor Lodge", "The # House", "@ Suites"},
     {"120 rooms, pool", "Free breakfast", "Meeting rooms for 200", "Near the highway exit", "Pets welcome",
      "Restaurant and lounge"}},
    {"bank",
     16,
     {Kind::Downtown, Kind::Arterial},
     {"First # Bank", "@ Savings and Loan", "# Trust Company", "Alder Falls Credit Union"},
     {"Drive-up window", "Open Mon - Fri 9 am - 4 pm", "Saturday 9 am - noon", "24-hour teller machine"}},
    {"muse",
     6,
     {Kind::Downtown, Kind::Residential},
     {"Alder Falls History Museum", "# Art Gallery", "Railroad Museum", "Museum of Natural History",
      "Children's Science Center", "# House Museum"},
     {"Open Tue - Sun 10 am - 5 pm", "Admission $2, children free", "Guided tours on Saturdays", "Built in 1884",
      "Gift shop"}},
    {"thtr",
     5,
     {Kind::Downtown},
     {"@ Theatre", "# Cinema", "Civic Playhouse", "@ Drive-In", "Opera House"},
     {"Shows nightly at 7 and 9 pm", "Matinee Saturday 2 pm", "500 seats", "Box office opens at noon"}},
    {"lib",
     6,
     {Kind::Downtown, Kind::Residential},
     {"Alder Falls Public Library", "% Branch Library", "# Memorial Library"},
     {"Open Mon - Sat 10 am - 8 pm", "Story hour Wednesday 10 am", "Reading room, 60,000 books",
      "Records and films to borrow"}},
    {"post",
     5,
     {Kind::Downtown, Kind::Arterial, Kind::Residential},
     {"Main Post Office", "% Post Office", "% Postal Station"},
     {"Window open 8 am - 5 pm", "Saturday 9 am - noon", "Passport applications"}},
    {"polic",
     4,
     {Kind::Downtown, Kind::Arterial},
     {"Police Headquarters", "% Police Station"},
     {"Emergency: dial 911", "Open 24 hours", "Lost and found"}},
    {"fire",
     10,
     {Kind::Downtown, Kind::Arterial, Kind::Residential, Kind::Rural},
     {"Fire Station No. $"},
     {"Engine and ladder company", "Emergency: dial 911", "Open house in October", "Ambulance station"}},
    {"hosp",
     3,
     {Kind::Arterial, Kind::Downtown},
     {"Alder Falls General Hospital", "# Memorial Hospital", "St. @ Medical Center"},
     {"Emergency room open 24 hours", "340 beds", "Visiting hours 11 am - 8 pm", "Maternity ward", "Helicopter pad"}},
    {"schl",
     40,
     {Kind::Residential},
     {"# Elementary School", "@ Middle School", "% High School", "# Primary School", "@ Academy", "St. @ School"},
     {"Grades K - 5, 420 pupils", "Grades 6 - 8", "Grades 9 - 12, 1,200 students", "Playground open after 4 pm",
      "Parent night first Tuesday", "School bus depot"}},
    {"chrch",
     40,
     {Kind::Residential, Kind::Downtown},
     {"First @ Church", "St. #'s Church", "@ Chapel", "Community Church of %", "Grace @ Church", "@ Meeting House"},
     {"Services Sunday 9 and 11 am", "Built in 1901", "Choir practice Thursday", "Day care center",
      "Bingo Friday night"}},
    {"park",
     55,
     {Kind::Residential, Kind::Residential, Kind::Downtown},
     {"@ Park", "# Park", "@ Playground", "% Green", "@ Commons", "# Memorial Park"},
     {"Playground and picnic tables", "Tennis courts", "Ball field, lights until 10 pm", "Dogs on a leash please",
      "Wading pool in summer", "Band concerts in July"}},
    {"gas",
     30,
     {Kind::Arterial, Kind::Rural},
     {"@ Gas", "# Service Station", "@ Fuel Stop", "# Auto Care"},
     {"Open 6 am - midnight", "Full service and self service", "Car wash", "Tires and batteries", "Diesel"}},
    {"golf",
     2,
     {Kind::Rural},
     {"@ Golf Club", "@ Country Club"},
     {"18 holes, par 72", "Pro shop", "Lessons by appointment", "Clubhouse restaurant"}},
};

void TownBuilder::places() {
    // Segment indexes sorted by the kind of street. Highways and dotted lines stay out because a
    // place needs a house number.
    std::map<Kind, std::vector<size_t>> byKind;
    for (size_t i = 0; i < town_.segments.size(); ++i)
        if (town_.segments[i].type == kSideStreet) byKind[info_[i].kind].push_back(i);
    std::set<std::string> usedNames;
    int stationNumber = 0;
    for (const PlaceKind& pk : kPlaceKinds) {
        int made = 0, tries = 0;
        // Each attempt that fails below costs one try. With 50 tries for each place wanted, 3500
        // for 70 restaurants, a crowded map ends the search with fewer places rather than looping
        // on.
        while (made < pk.count && tries++ < pk.count * 50) {
            const Kind kind = pk.along[rng_.next() % pk.along.size()];
            const std::vector<size_t>& candidates = byKind[kind];
            // byKind[kind] makes an empty list for a kind without streets; drawing from it would
            // divide by 0.
            if (candidates.empty()) continue;
            const size_t seg = rng_.pick(candidates);
            const TownSegment& s = town_.segments[seg];
            const P a{static_cast<double>(s.xA), static_cast<double>(s.yA)};
            const P b{static_cast<double>(s.xB), static_cast<double>(s.yB)};
            // Too short to hold a place well away from both corners. This also keeps a zero vector
            // from unit() below.
            if (length(b - a) < 80) continue;
            const double t = rng_.uniform(0.25, 0.75);
            const bool left = rng_.chance(0.5);
            // Stands 35 to 55 units off the middle line of the street, on the side drawn above.
            // That same flag later chooses between odd and even house numbers.
            const P at = lerp(a, b, t) + unit(normal(b - a)) * ((left ? 1 : -1) * rng_.uniform(35, 55));
            if (!placeFree(at)) continue;
            std::string placeName = pk.patterns[rng_.next() % pk.patterns.size()];
            const std::string district = kDistricts[static_cast<size_t>(info_[seg].district)].name;
            // Replaces the first such mark and does nothing when there is none. The words are
            // drawn either way, so the number of draws up to here does not depend on the pattern.
            auto fill = [&](char mark, const std::string& with) {
                const size_t k = placeName.find(mark);
                if (k != std::string::npos) placeName.replace(k, 1, with);
            };
            std::string word = rng_.pick(kWords);
            fill('@', word);
            // Family names follow the nature words in the word list.
            static const int firstSurname =
                static_cast<int>(std::find(kWords.begin(), kWords.end(), "Abbott") - kWords.begin());
            fill('#', kWords[static_cast<size_t>(rng_.range(firstSurname, static_cast<int>(kWords.size()) - 1))]);
            fill('%', district);
            fill('$', std::to_string(++stationNumber));
            // A name that is too long or already taken gives up the whole attempt; the next one
            // draws a new street and spot as well.
            if (placeName.size() > 29 || usedNames.count(placeName)) continue;
            usedNames.insert(placeName);
            TownPlace place;
            place.x = world(at.x);
            place.y = world(at.y);
            place.type = pk.type;
            place.name = placeName;
            // The address is always the first text line and the phone number, 555-1000 to
            // 555-9999, the second.
            place.text.push_back(addressNear(seg, t, left) + " (" + district + ")");
            place.text.push_back("Phone 555-" + std::to_string(1000 + rng_.range(0, 8999)));
            // A copy, so that a fact can be struck out once used and no place shows it twice. The
            // extra lines number from none to four, or fewer if the kind has fewer facts.
            std::vector<const char*> facts = pk.facts;
            const int extra = rng_.range(0, std::min(4, static_cast<int>(facts.size())));
            for (int k = 0; k < extra; ++k) {
                const size_t f = rng_.next() % facts.size();
                place.text.push_back(facts[f]);
                facts.erase(facts.begin() + static_cast<long>(f));
            }
            town_.places.push_back(place);
            ++made;
        }
    }
}

Town TownBuilder::build() {
    town_.title = "Alder Falls - demonstration town map";
    // The order also settles the index of each street name, since name() numbers them as they
    // first come up. ruralRoads() must follow all the districts, and places() must come last.
    highways();
    downtownAndNorthgate();
    arterials();
    oldTown();
    lakeview();
    ironworks();
    for (const char* s : {"Eastwood", "Meadows", "Riverside", "Hillcrest", "Pinecrest", "Brookside", "Westfield",
                          "Northwood", "Fox Hollow"}) {
        const DistrictPlan& d = kDistricts[static_cast<size_t>(district(s))];
        suburb(s, d.centre, d.radius);
    }
    ruralRoads();
    borders();
    places();
    // Moves the town out, so a builder is spent after one call.
    return std::move(town_);
}

}  // namespace

int32_t houseNumberAt(double distance) {
    const double d = std::fabs(distance);
    // Up to 100 units from the base line each unit is one number; beyond that two units are one,
    // so a block of 200 units takes up a hundred. Both rules meet at 100, and 300 gives 200 and
    // 500 gives 300.
    return static_cast<int32_t>(d < 100 ? d : 50 + d / 2);
}

Town makeTown(uint64_t seed) { return TownBuilder(seed).build(); }

}  // namespace demodata
