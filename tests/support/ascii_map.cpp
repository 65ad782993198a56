/*
 * Turns a drawing, with its streets and places, into a town record in memory, and hands that
 * record to the town library to fill the program's tables or write its files. Parsing a text ends
 * in the same calls a test can chain by hand. Nodes come first, because streets and places look up
 * their positions by letter. Segments, address records and node pairs grow in step, so one index
 * serves all three. House numbers and zip codes go to the street added last, so they must be given
 * before the next street.
 */
#include "support/ascii_map.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "lib/town_files.h"
#include "support/program_fixture.h"

namespace tolvane::test {
namespace {

// The cast matters: isalnum is undefined for a negative char. Upper and lower case stay different
// nodes.
bool isNode(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    // Blank text ends here, since substr would throw on a start of npos.
    if (first == std::string_view::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// A last line without a newline still counts, and a newline at the very end adds no empty line.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A line with n bars gives n + 1 cells, empty ones included: "a | | b" gives "a", "" and "b". A
// bar at the end of a line therefore adds an empty cell.
std::vector<std::string> cells(std::string_view line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t bar = line.find('|', start);
        out.push_back(
            trimmed(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
        if (bar == std::string_view::npos) return out;
        start = bar + 1;
    }
}

int number(const std::string& text, const std::string& what) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        // stoi stops at the first character it can't use, so "12a" would pass as 12 without this
        // test. Text with no digits and values too large for int throw, and end in the same
        // message below.
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("ASCII map: " + what + " is not a number: \"" + text + "\"");
}

// A table: its header's column names and one map of cells per row.
using Row = std::map<std::string, std::string>;
// A misspelt column throws, as its cells would otherwise quietly take the defaults. No lines at
// all give no rows, so a section may be left out.
std::vector<Row> table(const std::vector<std::string>& lines, const std::vector<std::string>& known,
                       const std::string& name) {
    std::vector<Row> rows;
    if (lines.empty()) return rows;
    const std::vector<std::string> header = cells(lines[0]);
    for (const std::string& column : header)
        if (std::find(known.begin(), known.end(), column) == known.end())
            throw std::invalid_argument("ASCII map: the " + name + " table has no column \"" + column + "\"");
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> values = cells(lines[i]);
        if (values.size() != header.size())
            throw std::invalid_argument("ASCII map: " + name + " row \"" + trimmed(lines[i]) + "\" has " +
                                        std::to_string(values.size()) + " cells, its header " +
                                        std::to_string(header.size()));
        Row row;
        // The cells are stored by column name, which is what lets the columns stand in any order.
        for (size_t c = 0; c < header.size(); ++c) row[header[c]] = values[c];
        rows.push_back(row);
    }
    return rows;
}

// A column missing from the table and an empty cell give the same result.
std::string cell(const Row& row, const std::string& column, const std::string& otherwise = "") {
    const auto it = row.find(column);
    return it == row.end() || it->second.empty() ? otherwise : it->second;
}

}  // namespace

AsciiMap::AsciiMap(std::string_view drawing, Grid grid) : grid_(grid) { addNodes(drawing); }

void AsciiMap::addNodes(std::string_view drawing) {
    std::vector<std::string> lines = linesOf(drawing);
    // A drawing written as a raw string starts on the line after the quote.
    while (!lines.empty() && trimmed(lines.front()).empty()) lines.erase(lines.begin());
    // The smallest indent of the lines that aren't blank becomes column 0. Any mark can set it,
    // not just a node. A wholly blank drawing has no lines left by now, so npos is never used as a
    // column.
    size_t indent = std::string::npos;
    for (const std::string& line : lines)
        if (!trimmed(line).empty()) indent = std::min(indent, line.find_first_not_of(' '));
    for (size_t row = 0; row < lines.size(); ++row) {
        const std::string& line = lines[row];
        for (size_t col = indent; col < line.size(); ++col) {
            if (!isNode(line[col])) continue;
            if (nodes_.count(line[col]))
                throw std::invalid_argument(std::string("ASCII map: node '") + line[col] + "' drawn twice");
            // With the default grid, a node 4 characters right of the indent and 2 lines down lies
            // at (10400, 10200). Blank lines inside the drawing count as rows. The grid must keep
            // positions within 16 bits.
            nodes_[line[col]] = WorldPoint{static_cast<int16_t>(grid_.x + int(col - indent) * grid_.column),
                                           static_cast<int16_t>(grid_.y + int(row) * grid_.row)};
        }
    }
}

// The sections are gathered first and built afterwards, because the constructor needs the whole
// drawing and the grid at once. This also lets the sections come in any order.
AsciiMap AsciiMap::parse(std::string_view text) {
    Grid grid;
    std::string titleText, section;
    std::vector<std::string> drawing, streets, places;
    for (const std::string& line : linesOf(text)) {
        if (trimmed(line).empty()) {
            if (section == "map") drawing.push_back("");  // an empty row of the drawing
            continue;
        }
        // Such a line is skipped even inside the drawing, where it doesn't count as a row.
        if (trimmed(line)[0] == '#') continue;
        // A line starting in the first column is a keyword; indented lines belong to the section
        // opened last. So every line of a drawing must be indented.
        if (line[0] != ' ' && line[0] != '\t') {
            std::istringstream words(line);
            std::string word;
            words >> word;
            if (word == "title") {
                titleText = trimmed(line.substr(5));
            } else if (word == "grid") {
                if (!(words >> grid.x >> grid.y >> grid.column >> grid.row))
                    throw std::invalid_argument("ASCII map: grid wants four numbers: \"" + line + "\"");
            } else if (word == "map" || word == "streets" || word == "places") {
                section = word;
            } else {
                throw std::invalid_argument("ASCII map: unknown line \"" + line + "\"");
            }
            continue;
        }
        if (section == "map")
            drawing.push_back(line);
        else if (section == "streets")
            streets.push_back(line);
        else if (section == "places")
            places.push_back(line);
        else
            throw std::invalid_argument("ASCII map: indented line outside a section: \"" + line + "\"");
    }
    while (!drawing.empty() && drawing.back().empty()) drawing.pop_back();
    std::string joined;
    for (const std::string& line : drawing) joined += line + "\n";
    AsciiMap map(joined, grid);
    if (!titleText.empty()) map.title(titleText);
    for (const Row& row :
         table(streets, {"nodes", "name", "type", "from", "from_dir", "to", "to_dir", "zip"}, "streets")) {
        map.street(cell(row, "nodes"), cell(row, "name"), cell(row, "type", "1"));
        // One number alone is enough, and the other then counts as 0. With both cells empty the
        // address records stay as street made them.
        if (!cell(row, "from").empty() || !cell(row, "to").empty())
            map.numbers(number(cell(row, "from", "0"), "from"), cell(row, "from_dir", "."),
                        number(cell(row, "to", "0"), "to"), cell(row, "to_dir", "."));
        if (!cell(row, "zip").empty()) map.zip(cell(row, "zip"));
    }
    for (const Row& row : table(places, {"node", "type", "name", "text"}, "places")) {
        const std::string node = cell(row, "node");
        if (node.size() != 1)
            throw std::invalid_argument("ASCII map: a place stands at one node, not \"" + node + "\"");
        std::vector<std::string> text;
        const std::string all = cell(row, "text");
        // Only a slash with a space on both sides divides, so "1/2" stays whole. In "12 Elm St /
        // Open daily" it is found at 9, and the next piece starts at 12. Empty text gives no lines
        // rather than one empty line.
        for (size_t start = 0; !all.empty();) {
            const size_t slash = all.find(" / ", start);
            text.push_back(trimmed(all.substr(start, slash == std::string::npos ? std::string::npos : slash - start)));
            if (slash == std::string::npos) break;
            start = slash + 3;
        }
        map.place(node[0], cell(row, "type"), cell(row, "name"), text);
    }
    return map;
}

AsciiMap& AsciiMap::title(std::string_view text) {
    town_.title = std::string(text);
    return *this;
}

AsciiMap& AsciiMap::street(std::string_view nodes, std::string_view name, std::string_view type) {
    if (nodes.size() < 2)
        throw std::invalid_argument("ASCII map: a street needs two nodes or more: \"" + std::string(nodes) + "\"");
    const StreetType parsed = parseStreetType(type);
    auto found = std::find(town_.names.begin(), town_.names.end(), name);
    // Taken before the name is appended, which may invalidate the iterator. For a new name the
    // difference is the old size, exactly the index it is about to get.
    const auto nameIndex = static_cast<int16_t>(found - town_.names.begin());
    if (found == town_.names.end()) town_.names.emplace_back(name);
    lastStreetFirst_ = town_.segments.size();
    // Neighbours overlap: "abc" gives "ab" and "bc".
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const WorldPoint a = at(nodes[i]), b = at(nodes[i + 1]);
        town_.segments.push_back({a.x, a.y, b.x, b.y, nameIndex, parsed.typeNumber, parsed.letterClass});
        // An empty record keeps the addresses in step with the segments, even for a street without
        // numbers.
        town_.addresses.emplace_back();
        segmentNodes_.push_back(std::string(nodes.substr(i, 2)));
    }
    return *this;
}

AsciiMap& AsciiMap::numbers(int32_t from, std::string_view fromDirection, int32_t to, std::string_view toDirection) {
    const size_t n = town_.segments.size() - lastStreetFirst_;
    for (size_t k = 0; k < n; ++k) {
        demodata::TownAddress& a = town_.addresses[lastStreetFirst_ + k];
        // Multiplying before dividing makes the last end exactly `to`, and 64 bits keep the
        // product from overflowing. From 100 to 200 over three segments gives 100-133, 133-166 and
        // 166-200, so neighbours share the number at their node.
        a.numberA = from + static_cast<int32_t>((int64_t(to) - from) * int64_t(k) / int64_t(n));
        a.numberB = from + static_cast<int32_t>((int64_t(to) - from) * int64_t(k + 1) / int64_t(n));
        a.directionA = std::string(fromDirection);
        a.directionB = std::string(toDirection);
    }
    return *this;
}

AsciiMap& AsciiMap::zip(std::string_view zipCode) {
    for (size_t i = lastStreetFirst_; i < town_.addresses.size(); ++i) town_.addresses[i].zip = std::string(zipCode);
    return *this;
}

AsciiMap& AsciiMap::place(char node, std::string_view type, std::string_view name, std::vector<std::string> text) {
    // Looked up first, so an unknown node throws before a place is added.
    const WorldPoint p = at(node);
    town_.places.push_back({p.x, p.y, std::string(type), std::string(name), std::move(text)});
    return *this;
}

WorldPoint AsciiMap::at(char node) const {
    const auto it = nodes_.find(node);
    if (it == nodes_.end())
        throw std::invalid_argument(std::string("ASCII map: no node '") + node + "' in the drawing");
    return it->second;
}

// "cb" finds the segment stored as "bc". If several segments join the same nodes, the lowest index
// is returned. Text that isn't two characters long matches nothing and throws.
int AsciiMap::segment(std::string_view twoNodes) const {
    for (size_t i = 0; i < segmentNodes_.size(); ++i) {
        const std::string& s = segmentNodes_[i];
        if (twoNodes.size() == 2 &&
            ((s[0] == twoNodes[0] && s[1] == twoNodes[1]) || (s[0] == twoNodes[1] && s[1] == twoNodes[0])))
            return static_cast<int>(i);
    }
    throw std::invalid_argument("ASCII map: no segment joins \"" + std::string(twoNodes) + "\"");
}

AsciiMap::Bounds AsciiMap::bounds() const {
    // A map without nodes returns these start values, with x1 above x2.
    Bounds b{32000, 32000, 0, 0};
    for (const auto& [mark, p] : nodes_) {
        b.x1 = std::min<int>(b.x1, p.x);
        b.y1 = std::min<int>(b.y1, p.y);
        b.x2 = std::max<int>(b.x2, p.x);
        b.y2 = std::max<int>(b.y2, p.y);
    }
    return b;
}

void AsciiMap::load(MapData& map, MapFiles& files, pc::Dos& dos) const {
    std::string error;
    if (!demodata::loadTownStreets(town_, map, files, dos, error)) throw std::runtime_error("ASCII map: " + error);
    // Counting restarts at 0, so the places of this map replace the earlier ones instead of
    // following them.
    map.placeCount = 0;
    for (const demodata::TownPlace& t : town_.places) {
        Place& p = map.places[map.placeCount++];
        // Clears the slot first, so that fields not set below keep nothing from a former place.
        p = Place{};
        p.x = t.x;
        p.y = t.y;
        p.type.assign(t.type);
        p.name.assign(t.name);
    }
}

void AsciiMap::load(ProgramFixture& fixture) const { load(fixture.map, fixture.files, fixture.dos); }

void AsciiMap::writeFiles(const std::filesystem::path& dir, const std::string& base) const {
    std::string error;
    // A failed write is a runtime_error, whereas mistakes in the map itself are reported as
    // invalid_argument.
    if (!demodata::writeTownFiles(town_, dir, error, base)) throw std::runtime_error("ASCII map: " + error);
}

}  // namespace tolvane::test
