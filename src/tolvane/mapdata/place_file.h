// The place file (.PL): a text file of blocks, each a separator line
// ("*---"), a place line (x, y, type and name) and the place's free text
// lines. Only the place lines are held in memory; each place remembers
// where its block starts in the file in use (textOffset), and writing
// rebuilds the file from memory and the text lines of the file in use.
#pragma once
#include <string>
#include <string_view>

#include "mapdata/file_dialogue.h"
#include "mapdata/map_data.h"

namespace pc {
class Dos;
}

namespace tolvane {

// The parts of a place line: "%d %d" for x and y, the third word cut to 5
// characters as the type, the rest of the line from the fourth word on
// (inner spaces kept, LF removed) cut to 29 characters as the name.
struct PlaceLine {
    int16_t x = 0;
    int16_t y = 0;
    FixedText<6> type;
    FixedText<30> name;
};
PlaceLine parsePlaceLine(std::string_view line);
bool isSeparatorLine(std::string_view line);

// Reads the place file open on `handle` (the caller has set PlaceFileName)
// and closes it; replaces all places. At most the first kMaxPlaces blocks
// are read; a file with more says that the rest was left unread.
[[nodiscard]] bool readPlaceFile(MapData& map, MapFiles& files, pc::Dos& dos, int handle, FileDialogue& ui);

// Writes every place with its text lines (taken from the file in use) to
// `outputName` (".PL" added when it has no "."). The file is rebuilt in the
// place work file and copied beside the output, which it replaces only when
// complete; a failure leaves an existing output as it was. Rewriting the
// file in use moves every textOffset to the new blocks; another name leaves
// them and PlaceFileName alone.
[[nodiscard]] bool writePlaceFile(MapData& map, MapFiles& files, pc::Dos& dos, const std::string& outputName,
                                  FileDialogue& ui);

}  // namespace tolvane
