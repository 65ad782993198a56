// The data side of Edit: the ends a street node edit moves, the selection
// box around the cursor, the connected street of one name (the chain), and
// the numbers and types typed into the edit dialogues.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "display/map_view.h"
#include "display/screen.h"
#include "mapdata/map_data.h"

namespace tolvane {

// One segment end a node edit moves: the end that stays in place (the
// fixed end) and the segment; the segment's other end follows the cursor.
struct SelectedEnd {
    int16_t x = 0;
    int16_t y = 0;
    int16_t segment = -1;
    friend bool operator==(const SelectedEnd&, const SelectedEnd&) = default;
};

// At most 10 ends, with a last-index count (-1 = empty).
struct SelectedEnds {
    static constexpr int kCapacity = 10;
    std::array<SelectedEnd, kCapacity> ends{};
    int last = -1;

    int count() const { return last + 1; }
    bool empty() const { return last < 0; }
    void clear() { last = -1; }
    // False (and nothing kept) when the list is full.
    bool append(int16_t fixedX, int16_t fixedY, int segment);
};

// The square around the cursor that Select and Delete place look in: half
// width 1 % of the window's width plus 1, half height the same of its
// height times the map aspect.
struct SelectionBox {
    int16_t halfWidth = 0;
    int16_t halfHeight = 0;
};
SelectionBox selectionBox(const MapView& view, AdapterKind adapter);

// Fills the list with the ends of the shown, drawn segments that lie in
// the box around the cursor (edges included), in index order: end A when
// it is in the box, else end B; ends beyond the tenth are left out.
void selectEndsInBox(const MapData& map, WorldPoint cursor, SelectionBox box, SelectedEnds& selected);
// The end of segment s nearer to the cursor (end A at equal distance).
void selectNearerEnd(const MapData& map, int s, WorldPoint cursor, SelectedEnds& selected);
// The moving end of the entry's segment goes to the point: end B when end
// A is the entry's fixed point, else end A.
void moveSelectedEnd(MapData& map, const SelectedEnd& entry, WorldPoint to);

// Marks the connected street of segment s's name: every shown segment of
// type 0 or 1 with s's name index or name text gets nameMatchMark; from
// end B of s, then from end A, the same-named segments joined end to end
// (ends within 2 units) get connectedMark, s always. At a fork one branch
// is followed from each end.
void markStreetChain(MapData& map, int s);

// The connectedMark of every segment, to put back after commands that may
// have marked segments of their own.
using ChainMarks = std::vector<bool>;
ChainMarks saveChainMarks(const MapData& map);
void restoreChainMarks(MapData& map, const ChainMarks& marks);

// Typed numbers: commas count as spaces, then `count` numbers are read as
// decimals. Nothing when fewer are there or one lies outside 0..32000;
// otherwise each truncated toward zero.
template <size_t N>
std::optional<std::array<int16_t, N>> parseWorldNumbers(std::string_view text);
extern template std::optional<std::array<int16_t, 2>> parseWorldNumbers<2>(std::string_view);
extern template std::optional<std::array<int16_t, 4>> parseWorldNumbers<4>(std::string_view);

// The street type as Edit takes it (white space already removed): the
// number typed, 0..32000, of which the type keeps the low 7 bits, and the
// letter class; nothing when the number is out of range.
std::optional<StreetType> parseEditedStreetType(std::string_view text);

}  // namespace tolvane
