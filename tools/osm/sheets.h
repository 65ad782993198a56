// A town too large for one map as a grid of map sheets: each sheet a map
// of its own within every table's capacity, overlapping its neighbours by
// a margin so that a street at an edge is on both, named in 8.3 form by
// its grid cell (OAKL_A1.ST, OAKL_A1.PL: columns A, B ... from west to
// east, rows 1, 2 ... from north to south) and titled with its cell and
// its neighbours; with an index of the sheets (PREFIX.TXT: each sheet's
// area, counts and title) and a picture of the grid over the town's
// streets, the overlaps tinted and each cell named (PREFIX.PNG).
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "import.h"

namespace osmimport {

// A sheet as written: its files' name (without .ST, .PL), its grid cell
// without the overlap, and where its map lies on the globe.
struct SheetMap {
    std::string name;
    Box cell;
    LonLat centre;  // the point at the map's (16000, 16000)
    double metresPerUnit = 1;
    std::vector<StreetSides> sides;  // for each segment, how its street's two sides are numbered
};

struct SheetsResult {
    std::vector<std::string> report;  // a line for each sheet and what was written
    std::vector<std::string> files;   // the files written, without folder
    std::vector<SheetMap> sheets;
};

// The sheet name prefix for an output name: its first four letters or
// digits in upper case ("oakland" -> "OAKL"), "MAP" when it has none.
std::string sheetPrefix(const std::string& outName);

// The largest grid, and the places its sheets could hold at most (each
// place on one sheet at least, twice the place table's capacity each as
// a margin for the places mapped twice).
inline constexpr int kMostSheetColumns = 26, kMostSheetRows = 99;
inline constexpr long kMostSheetPlaces = 2L * kPlaceCapacity * kMostSheetColumns * kMostSheetRows;

// Reads the extract for importSheets, keeping only what the area needs;
// `progress` as for ReadOptions. An extract with more than `placeLimit`
// places is refused while it is read (ImportError), before it fills the
// memory: no grid of sheets would hold them.
Extract readSheetsExtract(const std::string& fileName, const ImportOptions& options,
                          const std::function<void(int pass, double done)>& progress = {},
                          long placeLimit = kMostSheetPlaces);

// Finds the smallest grid whose sheets all fit, imports each sheet and
// writes it with the index and the picture into `dir`. Files there are
// replaced only when `overwrite`. Throws ImportError when no grid of up
// to 26 x 99 sheets fits or a file cannot be written.
SheetsResult importSheets(const Extract& extract, const ImportOptions& options, const std::filesystem::path& dir,
                          const std::string& prefix, bool overwrite);

}  // namespace osmimport
