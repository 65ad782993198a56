/*
 * Matches street names and zip codes, groups visible streets for the name search, and finds where
 * two streets meet, without drawing anything itself. The name search and the intersection marking
 * share one name rule. In an intersection search the marks on the map's segments carry the result
 * from step to step: markIntersectionStreets has to run before an IntersectionScan is built,
 * because the scan copies the marked segments and does not see later changes.
 */
#include "search/street_search.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace tolvane {

namespace {

std::string upper(std::string_view text) {
    std::string s(text);
    // toupper is undefined for negative values other than EOF, so a char goes through unsigned
    // char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void widen(NameGroup& g, const WorldLine& l) {
    g.xmin = std::min({g.xmin, l.x1, l.x2});
    g.ymin = std::min({g.ymin, l.y1, l.y2});
    g.xmax = std::max({g.xmax, l.x1, l.x2});
    g.ymax = std::max({g.ymax, l.y1, l.y2});
}

}  // namespace

int name_matches(std::string_view name, std::string_view phrase) {
    const std::string n = upper(name), p = upper(phrase);
    if (n.size() < p.size()) return 0;
    // A quick rejection by single letters; the substring search below decides. "MAIN" against
    // "Animal" passes here, since all four letters occur, but still gives 0. An empty phrase gives
    // 1 for every name.
    for (const char c : p)
        if (n.find(c) == std::string::npos) return 0;
    return n.find(p) != std::string::npos ? 1 : 0;
}

std::optional<WorldLine> visiblePart(const StreetSegment& s, const MapView& view) {
    WorldLine l = lineOf(s);
    if (!clip_segment(view.x1, view.y1, view.x2, view.y2, l.x1, l.y1, l.x2, l.y2)) return std::nullopt;
    return l;
}

std::vector<NameGroup> streetNameGroups(const MapData& map, const MapView& view, std::string_view phrase) {
    std::vector<NameGroup> groups;
    int lastMatchingName = -1;
    bool lastMatched = false;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[static_cast<size_t>(i)];
        if (!s.shown()) continue;
        const std::optional<WorldLine> part = visiblePart(s, view);
        if (!part) continue;
        // Consecutive segments mostly share their name: test it once.
        if (s.nameIndex != lastMatchingName) {
            lastMatchingName = s.nameIndex;
            lastMatched = name_matches(streetNameOf(map, s), phrase) == 1;
        }
        if (!lastMatched) continue;
        // Matching segments named A, B, A make three groups. A hidden, invisible or non-matching
        // segment between two of A was skipped above and leaves them in one.
        if (groups.empty() || groups.back().nameIndex != s.nameIndex) {
            NameGroup g;
            g.nameIndex = s.nameIndex;
            g.firstVisible = *part;
            // The box starts on a real point; the zeros of a new group would stretch it to the
            // origin.
            g.xmin = g.xmax = part->x1;
            g.ymin = g.ymax = part->y1;
            groups.push_back(std::move(g));
        }
        NameGroup& g = groups.back();
        g.segments.push_back(i);
        widen(g, *part);
    }
    return groups;
}

bool markIntersectionStreets(MapData& map, std::string_view first, std::string_view second,
                             const std::function<bool()>& escape) {
    const auto segments = std::span(map.segments).first(static_cast<size_t>(map.segmentCount));
    for (StreetSegment& s : segments) {
        if (!s.shown()) continue;
        s.setSearchMark(false);
        s.setConnectedMark(false);
    }
    // Which street each name belongs to: 1 the first, 2 the second, 0 neither.
    std::vector<uint8_t> street(static_cast<size_t>(std::max(map.nameCount, 0)), 0);
    bool whole = true;
    for (size_t n = 0; n < street.size(); ++n) {
        if (escape && escape()) {
            // Names from n on now lie outside the table, so the loop below leaves their segments
            // unmarked, while names already tested still get their marks.
            street.resize(n);
            whole = false;
            break;
        }
        const std::string_view name = map.names[n].view();
        // The first phrase wins: with "oak" and "park", "Oak Park" belongs to street 1 alone.
        street[n] = name_matches(name, first) ? 1 : name_matches(name, second) ? 2 : 0;
    }
    for (StreetSegment& s : segments) {
        if (!s.shown() || s.nameIndex < 0 || static_cast<size_t>(s.nameIndex) >= street.size()) continue;
        if (street[static_cast<size_t>(s.nameIndex)] == 1) s.setSearchMark(true);
        if (street[static_cast<size_t>(s.nameIndex)] == 2) s.setConnectedMark(true);
    }
    return whole;
}

IntersectionScan::IntersectionScan(const MapData& map) {
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[static_cast<size_t>(i)];
        if (!s.shown() || (!s.searchMark() && !s.connectedMark())) continue;
        const Piece piece{
            i, lineOf(s), std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)};
        (s.searchMark() ? first_ : second_).push_back(piece);
    }
}

std::optional<Intersection> IntersectionScan::next() {
    for (; i_ < first_.size(); ++i_, j_ = 0) {
        const Piece& a = first_[i_];
        while (j_ < second_.size()) {
            // j_ moves on before the test, so the call after a hit resumes with the following
            // pair. With a.xmax at 100, a b.xmin of 102 is still tested and 103 is skipped.
            const Piece& b = second_[j_++];
            // Ends within 2 units, or b crossing a's box enlarged by 1, need
            // boxes no farther apart than 2.
            if (b.xmin > a.xmax + 2 || a.xmin > b.xmax + 2 || b.ymin > a.ymax + 2 || a.ymin > b.ymax + 2) continue;
            WorldPoint at;
            if (segments_meet(a.line, b.line, at)) return Intersection{a.index, b.index, at};
        }
    }
    return std::nullopt;
}

// "606**" gives "606". Without a star, find returns npos and substr keeps the whole entry.
std::string zipPattern(std::string_view entry) { return std::string(entry.substr(0, entry.find('*'))); }

bool zipMatches(std::string_view zip, std::string_view pattern) { return zip.starts_with(pattern); }

}  // namespace tolvane
