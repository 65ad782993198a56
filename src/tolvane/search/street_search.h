// The street searches' engine: the name rule every search shares, the
// groups of the name search, the two streets of the intersection search
// and the scan for where they meet, and the zip code pattern.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/geometry.h"
#include "display/map_view.h"
#include "mapdata/map_data.h"

namespace tolvane {

// 1 when the phrase occurs in the name, letter case ignored, else 0. A
// name shorter than the phrase never matches.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int name_matches(std::string_view name, std::string_view phrase);

// The part of the segment inside the map window, or nothing.
std::optional<WorldLine> visiblePart(const StreetSegment& segment, const MapView& view);

// A street as the name search presents it: the consecutive shown, visible,
// matching segments of one name (segments that do not take part do not
// split a group), with the box of their visible parts in world units.
struct NameGroup {
    int nameIndex = 0;
    std::vector<int> segments;
    WorldLine firstVisible;  // the visible part of the first segment
    int16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};
std::vector<NameGroup> streetNameGroups(const MapData& map, const MapView& view, std::string_view phrase);

// The intersection search's two streets: every shown segment loses both
// marks, then, name by name in index order, the shown segments of a name
// matching the first phrase get searchMark, else those matching the second
// connectedMark. `escape` is asked before each name; false when it ended
// the marking.
bool markIntersectionStreets(MapData& map, std::string_view first, std::string_view second,
                             const std::function<bool()>& escape);

// One place where a segment of the first street meets one of the second.
struct Intersection {
    int first = -1, second = -1;
    WorldPoint at;
};

// Every pair of a marked first-street segment and a marked second-street
// segment in index order (first street outermost), tested with
// segments_meet. Pairs whose boxes lie more than 2 units apart cannot meet
// and are passed over without the test.
class IntersectionScan {
public:
    explicit IntersectionScan(const MapData& map);
    bool firstEmpty() const { return first_.empty(); }
    bool secondEmpty() const { return second_.empty(); }
    // The next meeting pair; nothing at the end.
    std::optional<Intersection> next();

private:
    struct Piece {
        int index;
        WorldLine line;
        int16_t xmin, ymin, xmax, ymax;
    };
    std::vector<Piece> first_, second_;
    size_t i_ = 0, j_ = 0;
};

// The zip pattern of an entry: the part before the first '*'.
std::string zipPattern(std::string_view entry);
// The zip begins with the pattern (case as typed); an empty pattern
// matches every zip.
bool zipMatches(std::string_view zip, std::string_view pattern);

}  // namespace tolvane
