// A small map drawn in ASCII, in the manner of the node maps of routing
// tests: letters and digits in the drawing are nodes at world positions
// (grid origin + column * column step, row * row step; the first drawing
// line is row 0, the leftmost column of the drawing column 0); other
// characters (- | / \ ...) only show the reader the streets. Streets are
// paths through nodes, each pair of neighbours one segment (end A at the
// first node); places stand at nodes.
//
//   test::AsciiMap m(R"(
//       a---b---c
//           |
//           d   P
//   )");                                           // a at (10000, 10000), b at (10400, 10000) ...
//   m.street("abc", "Main St");                    // type "1"; segments 0 (a-b) and 1 (b-c)
//   m.street("bd", "Route 9", "0").numbers(100, "N", 198, "N").zip("12345");
//   m.place('P', "res", "Elm Court", {"12 Elm St", "Open daily"});
//   m.load(f);                                     // into a ProgramFixture: tables, address file, places
//   m.writeFiles(f.dir.path, "town");              // town.st and town.pl through the program's writers
//   EXPECT_EQ(m.segment("bc"), 1);  m.at('d');     // a segment's index, a node's position
//
// The same map as text (scenario cases use this form; AsciiMap::parse):
//
//   title Small Town                   (optional)
//   grid 10000 10000 100 100           (optional: origin x y, column step, row step)
//   map
//       a---b---c
//           |
//           d   P
//   streets
//       nodes | name    | type | from | from_dir | to  | to_dir | zip
//       abc   | Main St | 1    |      |          |     |        |
//       bd    | Route 9 | 0    | 100  | N        | 198 | N      | 12345
//   places
//       node | type | name      | text
//       P    | res  | Elm Court | 12 Elm St / Open daily
//
// A table's first line names its columns (any of those above, in any
// order); empty cells take the defaults: type "1", no numbers ("." for the
// directions and zip), no text. A type is written as the editors take it:
// "0", "1", "2", "1c". Numbers given for a street of several segments are
// spread over its nodes: node k of n segments has from + (to - from) * k / n.
// Faults in a drawing or a table throw std::invalid_argument naming them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lib/town.h"
#include "mapdata/map_data.h"

namespace pc {
class Dos;
}

namespace tolvane::test {

class ProgramFixture;

// Where the drawing lies in the world.
struct AsciiGrid {
    int x = 10000, y = 10000;     // world position of row 0, column 0
    int column = 100, row = 100;  // world units per character across and per line down
};

class AsciiMap {
public:
    using Grid = AsciiGrid;

    explicit AsciiMap(std::string_view drawing, Grid grid = {});
    static AsciiMap parse(std::string_view text);

    AsciiMap& title(std::string_view text);
    // A street along the nodes, in order; "" names nothing (dotted lines).
    AsciiMap& street(std::string_view nodes, std::string_view name, std::string_view type = "1");
    // The house numbers and directions of the street added last.
    AsciiMap& numbers(int32_t from, std::string_view fromDirection, int32_t to, std::string_view toDirection);
    AsciiMap& zip(std::string_view zipCode);
    AsciiMap& place(char node, std::string_view type, std::string_view name, std::vector<std::string> text = {});

    WorldPoint at(char node) const;
    // The index of the segment joining the two nodes (either way round).
    int segment(std::string_view twoNodes) const;
    // The smallest rectangle holding every node, as x1, y1, x2, y2.
    struct Bounds {
        int x1, y1, x2, y2;
    };
    Bounds bounds() const;

    const demodata::Town& town() const { return town_; }

    // The streets, names and title into the tables and the address records
    // into the address file of `files` on `dos`; the places into the place table with
    // no text in any file (textOffset -1). Nothing else changes.
    void load(MapData& map, MapFiles& files, pc::Dos& dos) const;
    void load(ProgramFixture& fixture) const;
    // DIR/BASE.st and DIR/BASE.pl, written by the program's own street and
    // place file writers (the place text included).
    void writeFiles(const std::filesystem::path& dir, const std::string& base) const;

private:
    void addNodes(std::string_view drawing);
    Grid grid_;
    std::map<char, WorldPoint> nodes_;
    std::vector<std::string> segmentNodes_;  // "ab" for each segment
    size_t lastStreetFirst_ = 0;             // first segment of the street added last
    demodata::Town town_;
};

}  // namespace tolvane::test
