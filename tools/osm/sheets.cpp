/*
 * Cuts a town into a grid of overlapping map sheets and writes a text index and a picture beside
 * them. readSheetsExtract reads the source once; importSheets then tries ever finer grids through
 * sheetsOf, which imports each cell anew, until no cell overflows the tables. Only then are files
 * written: the sheets, then the index, then the picture by drawIndex. The list of Sheets links
 * these steps and leaves out empty cells, so a sheet's place in the grid comes from its column and
 * row, not from its position in the list.
 */
#include "sheets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include "lib/host_files.h"
#include "lib/town_files.h"
#include "mapdata/format_text.h"
#include "pc/bios_fonts.h"
#include "pc/machine.h"
#include "place_types.h"

namespace osmimport {
namespace {

using tolvane::formatText;

// One degree of latitude, about 111,195 m on a sphere of the Earth's mean radius. Spans of
// longitude must also be multiplied by the cosine of the latitude.
constexpr double kMetresPerDegree = 6371008.8 * 3.14159265358979323846 / 180;
constexpr double kOverlap = 0.05;     // of a sheet's width and height, on each side
constexpr double kLeastOverlap = 50;  // metres
constexpr int kPictureWidth = 800;    // pixels of the index picture

// Letters run west to east and numbers north to south: column 2, row 1 is "C2". Columns 0 to 25
// give the letters A to Z.
std::string cellName(int column, int row) {
    return std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1);
}

// The extent of what the extract holds, where it declares no area.
Box extentOf(const Extract& e) {
    // Starts inside out, so the first point sets both corners. Without a point it stays so, and
    // importSheets refuses it.
    Box b{{1e300, 1e300}, {-1e300, -1e300}};
    const auto add = [&](LonLat p) {
        b.min = {std::min(b.min.lon, p.lon), std::min(b.min.lat, p.lat)};
        b.max = {std::max(b.max.lon, p.lon), std::max(b.max.lat, p.lat)};
    };
    for (const OsmNode& n : e.nodes) add(n.at);
    for (const OsmWay& w : e.ways)
        for (LonLat p : w.points) add(p);
    return b;
}

// One grid cell that holds something. The result is imported from the area, not the cell, so what
// lies in an overlap can be on several sheets.
struct Sheet {
    int column = 0, row = 0;
    Box cell, area;  // the grid cell, and the sheet's area with its overlap
    ImportResult result;
};

// The sheets of a grid of `columns` x `rows` cells that hold anything;
// nothing when one of them does not fit the tables.
std::optional<std::vector<Sheet>> sheetsOf(const Extract& extract, const ImportOptions& options, const Box& town,
                                           int columns, int rows) {
    const double width = (town.max.lon - town.min.lon) / columns, height = (town.max.lat - town.min.lat) / rows;
    const double cosLat = std::cos((town.min.lat + town.max.lat) / 2 * 3.14159265358979323846 / 180);
    // One distance in metres for all four sides. Cells of 2000 m by 1500 m get 5 % of 2000, so 100
    // m; cells of 800 m by 600 m reach only 40 m that way and get the least, 50 m.
    const double overlap =
        std::max({kLeastOverlap, kOverlap * width * cosLat * kMetresPerDegree, kOverlap * height * kMetresPerDegree});
    std::vector<Sheet> sheets;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            Sheet s;
            s.column = column, s.row = row;
            // Rows count down from the northern edge, so the latitude falls as the row grows.
            s.cell = {{town.min.lon + width * column, town.max.lat - height * (row + 1)},
                      {town.min.lon + width * (column + 1), town.max.lat - height * row}};
            s.area = s.cell.grown(overlap);
            ImportOptions o = options;
            o.area = s.area;
            try {
                s.result = importExtract(extract, o);
            } catch (const NothingInArea&) {
                // An empty cell is no failure: it gets no sheet and leaves a gap in the grid.
                continue;
            } catch (const TableFull&) {
                // One full table rules out the whole grid, since its cells share one size. The
                // remaining cells are not tried, and importSheets goes on to more columns.
                return std::nullopt;
            }
            sheets.push_back(std::move(s));
        }
    return sheets;
}

// A text in the BIOS 8 x 14 font at `scale` pixels a font pixel, on a
// black box one font pixel wider all round, its top left corner at (left, top).
void drawLabel(std::vector<uint32_t>& rgb, int width, int height, int left, int top, const std::string& text, int scale,
               uint32_t colour) {
    constexpr int kGlyphWidth = 8, kGlyphHeight = 14;
    const int columns = static_cast<int>(text.size()) * kGlyphWidth;
    // Both loops run one font pixel past the text on each side, and that rim stays unlit. Two
    // letters at scale 2 make a box of (16 + 2) * 2 = 36 by (14 + 2) * 2 = 32 pixels.
    for (int fy = -1; fy <= kGlyphHeight; ++fy)
        for (int fx = -1; fx <= columns; ++fx) {
            bool lit = false;
            if (fx >= 0 && fx < columns && fy >= 0 && fy < kGlyphHeight) {
                const auto code = static_cast<unsigned char>(text[static_cast<size_t>(fx / kGlyphWidth)]);
                // A glyph is 14 bytes, one a row, its leftmost pixel in the top bit. Row 0 of 'A'
                // (65) is byte 910.
                lit = pc::kBiosFont8x14[code * kGlyphHeight + static_cast<size_t>(fy)] >> (7 - fx % kGlyphWidth) & 1;
            }
            for (int y = (fy + 1) * scale; y < (fy + 2) * scale; ++y)
                for (int x = (fx + 1) * scale; x < (fx + 2) * scale; ++x)
                    if (left + x >= 0 && left + x < width && top + y >= 0 && top + y < height)
                        rgb[static_cast<size_t>(top + y) * width + left + x] = lit ? colour : 0;
        }
}

// The index picture, written as `file` (false when it cannot be): where
// two sheets overlap tinted, the town's streets in grey over it, the grid
// in white, and each sheet's cell name in yellow in its cell's top left
// corner, past the overlap.
bool drawIndex(const Extract& extract, const Box& town, int columns, int rows, const std::vector<Sheet>& sheets,
               const std::filesystem::path& file) {
    const double cosLat = std::cos((town.min.lat + town.max.lat) / 2 * 3.14159265358979323846 / 180);
    const double across = (town.max.lon - town.min.lon) * cosLat, down = town.max.lat - town.min.lat;
    // The height follows the town's proportions on the ground: twice as wide as high gives 400
    // pixels. Where the clamp applies, the drawing is stretched or squeezed to fit.
    const int width = kPictureWidth, height = std::clamp(static_cast<int>(width * down / across), 100, 2400);
    std::vector<uint32_t> rgb(static_cast<size_t>(width) * height, 0);
    const auto pixel = [&](LonLat p) {
        return std::pair{(p.lon - town.min.lon) / (town.max.lon - town.min.lon) * (width - 1),
                         (town.max.lat - p.lat) / (town.max.lat - town.min.lat) * (height - 1)};
    };
    const auto line = [&](std::pair<double, double> a, std::pair<double, double> b, uint32_t colour) {
        // One more than the longer side in whole pixels, so successive points lie less than a
        // pixel apart and a line of no length does not divide by zero.
        const int steps = static_cast<int>(std::max(std::fabs(b.first - a.first), std::fabs(b.second - a.second))) + 1;
        for (int i = 0; i <= steps && steps < 100000; ++i) {
            const double t = static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(a.first + t * (b.first - a.first)));
            const int y = static_cast<int>(std::lround(a.second + t * (b.second - a.second)));
            if (x >= 0 && x < width && y >= 0 && y < height) rgb[static_cast<size_t>(y) * width + x] = colour;
        }
    };
    // The pixel rectangle of a box, clipped to the picture.
    const auto rectOf = [&](const Box& b) {
        const auto [left, top] = pixel({b.min.lon, b.max.lat});
        const auto [right, bottom] = pixel({b.max.lon, b.min.lat});
        return std::array<int, 4>{std::max(0, static_cast<int>(std::lround(left))),
                                  std::max(0, static_cast<int>(std::lround(top))),
                                  std::min(width - 1, static_cast<int>(std::lround(right))),
                                  std::min(height - 1, static_cast<int>(std::lround(bottom)))};
    };
    // Counts the sheets whose area reaches each pixel. Empty cells have no sheet and add nothing.
    std::vector<uint8_t> covers(rgb.size(), 0);
    for (const Sheet& s : sheets) {
        const auto [left, top, right, bottom] = rectOf(s.area);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) ++covers[static_cast<size_t>(y) * width + x];
    }
    // Painting goes from back to front: tint, streets, grid, labels. Each step overwrites the ones
    // before, so their order decides what stays visible.
    for (size_t i = 0; i < rgb.size(); ++i)
        if (covers[i] >= 2) rgb[i] = 0x303000;
    for (const OsmWay& w : extract.ways)
        if (!w.tags.get("highway").empty())
            for (size_t i = 0; i + 1 < w.points.size(); ++i) line(pixel(w.points[i]), pixel(w.points[i + 1]), 0x808080);
    for (int c = 0; c <= columns; ++c) {
        const double lon = town.min.lon + (town.max.lon - town.min.lon) * c / columns;
        line(pixel({lon, town.min.lat}), pixel({lon, town.max.lat}), 0xffffff);
    }
    for (int r = 0; r <= rows; ++r) {
        const double lat = town.min.lat + (town.max.lat - town.min.lat) * r / rows;
        line(pixel({town.min.lon, lat}), pixel({town.max.lon, lat}), 0xffffff);
    }
    // The labels twice the font's size where a cell has room for three
    // letters of it, else at its size.
    const double cellWidth = static_cast<double>(width) / columns, cellHeight = static_cast<double>(height) / rows;
    // The limits come to 72 by 56 pixels. Eleven columns give cells 72.7 pixels wide, enough for
    // double size; twelve give 66.7, which is not.
    const int scale = cellWidth >= 3 * 8 * 2 + 24 && cellHeight >= 16 * 2 + 24 ? 2 : 1;
    for (const Sheet& s : sheets) {
        const auto [cellLeft, cellTop] = pixel({s.cell.min.lon, s.cell.max.lat});
        const auto [areaLeft, areaTop] = pixel({s.area.min.lon, s.area.max.lat});
        // The overlap in pixels, the larger of its two directions, plus a small gap. Neighbouring
        // areas reach this far into the cell.
        const int inset = static_cast<int>(std::lround(std::max(cellLeft - areaLeft, cellTop - areaTop))) + 3;
        drawLabel(rgb, width, height, static_cast<int>(std::lround(cellLeft)) + inset,
                  static_cast<int>(std::lround(cellTop)) + inset, cellName(s.column, s.row), scale, 0xffff00);
    }
    return pc::writePng(file, width, height, rgb);
}

}  // namespace

Extract readSheetsExtract(const std::string& fileName, const ImportOptions& options,
                          const std::function<void(int pass, double done)>& progress, long placeLimit) {
    ReadOptions read;
    read.area = options.area;
    read.areaFromBounds = !options.whole;
    read.progress = progress;
    long places = 0;
    // Serves as a counter: it never returns false, and stops the reading by throwing. Only named
    // nodes of a wanted type count, and exactly placeLimit of them still pass.
    read.keepNode = [&](const OsmNode& node) {
        if (node.tags.get("name").empty()) return true;
        if (!wantedPlaceType(placeTypeOf(node.tags), options)) return true;
        if (++places > placeLimit)
            throw ImportError(formatText("the extract has more than %ld places, more than %d x %d sheets hold.\n",
                                         placeLimit, kMostSheetColumns, kMostSheetRows) +
                              "  Cut the area with --bbox MINLON,MINLAT,MAXLON,MAXLAT, or keep some types with "
                              "--place-types park,schl,...");
        return true;
    };
    return readExtract(fileName, read);
}

// Takes the first four letters and digits, so "new-york" gives "NEWY". With "_" and a cell name
// such as "Z26" that makes eight characters, the most a DOS file name holds before its ending.
std::string sheetPrefix(const std::string& outName) {
    std::string prefix;
    for (char c : outName)
        if (std::isalnum(static_cast<unsigned char>(c)) && prefix.size() < 4)
            prefix += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return prefix.empty() ? "MAP" : prefix;
}

SheetsResult importSheets(const Extract& extract, const ImportOptions& options, const std::filesystem::path& dir,
                          const std::string& prefix, bool overwrite) {
    const std::optional<Box> area = areaOf(extract, options);
    const Box town = area ? *area : extentOf(extract);
    // Written as a negation so that a NaN fails too. It also keeps the aspect below from dividing
    // by zero.
    if (!(town.max.lon > town.min.lon && town.max.lat > town.min.lat))
        throw ImportError("the extract holds no area to cut into sheets");
    const double cosLat = std::cos((town.min.lat + town.max.lat) / 2 * 3.14159265358979323846 / 180);
    const double aspect = (town.max.lon - town.min.lon) * cosLat / (town.max.lat - town.min.lat);
    for (int columns = 1; columns <= kMostSheetColumns; ++columns) {
        // Keeps the cells near square. A town twice as wide as high gets 1, 1, 2 and 2 rows for 1,
        // 2, 3 and 4 columns, as lround takes halves up.
        const int rows = std::clamp(static_cast<int>(std::lround(columns / aspect)), 1, kMostSheetRows);
        const std::optional<std::vector<Sheet>> sheets = sheetsOf(extract, options, town, columns, rows);
        // No value means a table was full; an empty list means no cell held anything. The first
        // grid that fits wins, so the sheets are as few columns wide as possible.
        if (!sheets) continue;
        if (sheets->empty()) throw ImportError("the extract holds no streets or places inside the area given");
        SheetsResult out;
        // Asks the list rather than the grid's limits, so an empty cell and one past the edge,
        // such as column -1, both count as no neighbour.
        const auto has = [&](int c, int r) {
            return std::any_of(sheets->begin(), sheets->end(),
                               [&](const Sheet& s) { return s.column == c && s.row == r; });
        };
        std::vector<std::string> names;
        for (const Sheet& s : *sheets) names.push_back(prefix + "_" + cellName(s.column, s.row));
        // Looks at every sheet's names before the first file is written, so a clash stops the run
        // before it has replaced anything.
        if (!overwrite)
            for (const std::string& n : names)
                for (const char* ending : {".ST", ".PL"})
                    if (std::filesystem::exists(dir / (n + ending)))
                        throw ImportError((dir / (n + ending)).string() + " is there already; --overwrite replaces it");
        std::string index = formatText("%d x %d sheets of %s, each cell with an overlap of %.0f %% on every side\r\n",
                                       columns, rows, prefix.c_str(), kOverlap * 100);
        index += "sheet     area: min lon, min lat, max lon, max lat     segments names places   title\r\n";
        for (size_t i = 0; i < sheets->size(); ++i) {
            const Sheet& s = (*sheets)[i];
            std::string neighbours;
            const std::pair<const char*, std::pair<int, int>> around[] = {{"N", {s.column, s.row - 1}},
                                                                          {"E", {s.column + 1, s.row}},
                                                                          {"S", {s.column, s.row + 1}},
                                                                          {"W", {s.column - 1, s.row}}};
            for (const auto& [side, cell] : around)
                if (has(cell.first, cell.second))
                    neighbours +=
                        std::string(neighbours.empty() ? "" : " ") + side + " " + cellName(cell.first, cell.second);
            // A copy, as the sheets are const here; just its title changes. B2 with four
            // neighbours becomes "NEWY B2 (N B1 E C2 S B3 W A2)".
            demodata::Town map = s.result.map;
            map.title = prefix + " " + cellName(s.column, s.row) + (neighbours.empty() ? "" : " (" + neighbours + ")");
            std::string error;
            if (!demodata::writeMapFiles(map, dir, names[i] + ".ST", names[i] + ".PL", error)) throw ImportError(error);
            out.files.push_back(names[i] + ".ST");
            out.files.push_back(names[i] + ".PL");
            // The caller gets the bare cell, while the index line below gives the area with its
            // overlap.
            out.sheets.push_back({names[i], s.cell, s.result.centre, s.result.metresPerUnit, s.result.sides});
            const Box& b = s.area;
            index += formatText("%-9s %.5f,%.5f,%.5f,%.5f  %5zu %5zu %5zu   %s\r\n", names[i].c_str(), b.min.lon,
                                b.min.lat, b.max.lon, b.max.lat, map.segments.size(), map.names.size(),
                                map.places.size(), map.title.c_str());
            out.report.push_back(formatText("sheet %s: %zu segments, %zu names, %zu places", names[i].c_str(),
                                            map.segments.size(), map.names.size(), map.places.size()));
        }
        if (!demodata::writeHostFile(dir / (prefix + ".TXT"), index))
            throw ImportError("cannot write " + (dir / (prefix + ".TXT")).string());
        if (!drawIndex(extract, town, columns, rows, *sheets, dir / (prefix + ".PNG")))
            throw ImportError("cannot write " + (dir / (prefix + ".PNG")).string());
        out.files.push_back(prefix + ".TXT");
        out.files.push_back(prefix + ".PNG");
        out.report.push_back(formatText("%zu sheets in a grid of %d x %d; index %s.TXT, picture %s.PNG", sheets->size(),
                                        columns, rows, prefix.c_str(), prefix.c_str()));
        return out;
    }
    // Reached when each grid tried had a cell that overflowed a table.
    throw ImportError("even 26 columns of sheets do not fit the tables; cut the area with --bbox");
}

}  // namespace osmimport
