// One place's block of the place file in use, as the text editor reads and
// saves it: the block's text lines into the edit buffer, the buffer written
// out as a block, and the place file rebuilt around the edited block.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mapdata/map_data.h"
#include "texteditor/edit_buffer.h"

namespace pc {
class Dos;
}

namespace tolvane {

// Text lines the buffer holds below the place line.
inline constexpr int kMaxBlockTextLines = kLastReachableLine;

enum class BlockRead {
    Read,
    CannotRead,  // the place file cannot be opened, or no block starts at the place's offset
    TooLong,     // more text lines than the buffer holds
};

// Clears the buffer and fills it: line 0 the place line formatted from
// memory ("%5d %5d %-s %-s"), lines 1 and on the text lines of the place's
// block (read in pieces of 79 characters, translated and trimmed; the line
// end right after a full piece ends that piece's line). A place without a
// block gets the place line only.
[[nodiscard]] BlockRead readPlaceBlock(const MapData& map, const MapFiles& files, pc::Dos& dos, int placeIndex,
                                       EditBuffer& buffer);

// Where a block written by appendBlock lies in its file.
struct BlockSpan {
    int32_t start = 0;  // offset of its separator: the file's length before writing
    int32_t end = 0;    // the file's length after it
};
// Appends "*---" and the buffer's lines up to the last one holding a visible
// character, each trimmed, with CR LF line ends, to `fileName` (created when
// missing; a printer device may be named). Nothing when it cannot be opened
// or a write falls short.
[[nodiscard]] std::optional<BlockSpan> appendBlock(pc::Dos& dos, const std::string& fileName, const EditBuffer& buffer);

// A place line the place can take: x and y as the first two numbers, each
// within 0..32000, and a type as its third word.
bool placeLineUsable(std::string_view line);

enum class BlockSave {
    Saved,
    NoRoomToEdit,     // the place file's size is unknown or the work file's drive lacks the room
    BlockMissing,     // the place file cannot be read, or no block starts at the place's offset any more
    BlockNotWritten,  // the block could not be written to the work file
    NotWritten,       // a copy of the place file failed
    FileChanged,      // the place file is no longer the one whose blocks the places know
    SeparatorLine,    // a text line would read as the start of a new place
};

// Saves the buffer as place `placeIndex`'s block of the place file in use:
// the file is rebuilt in the place work file (the blocks before the old
// block, the new block, the blocks after it; a place without a block gets
// its block after the file's data, on a line of its own), copied beside the
// place file and put in its place.
// Then the place takes the new offset, every block behind the old one moves
// by the block's growth, and the place takes x, y, type and name from line
// 0. On any failure the place file and the place table are left as they were.
// A text line beginning with the separator ("*---") is refused, as is a
// place file changed since the program last read or wrote it.
[[nodiscard]] BlockSave savePlaceBlock(MapData& map, MapFiles& files, pc::Dos& dos, int placeIndex,
                                       const EditBuffer& buffer);

}  // namespace tolvane
