#include "texteditor/place_block.h"

#include <algorithm>
#include <cctype>

#include "mapdata/file_ops.h"
#include "mapdata/format_text.h"
#include "mapdata/int_math.h"
#include "mapdata/place_file.h"
#include "mapdata/replace_file.h"
#include "mapdata/text_bytes.h"
#include "mapdata/text_lines.h"
#include "pc/dos.h"

namespace tolvane {
namespace {

// Reads the block that starts at `offset` of `fileName`: its separator, its
// place line (dropped) and each text line, handed to `textLine` as read.
// `end` becomes the offset of the first byte after the block. False when the
// file cannot be opened or no separator starts at the offset.
template <typename TextLine>
bool readBlock(pc::Dos& dos, const std::string& fileName, int32_t offset, TextLine&& textLine, int32_t& end) {
    const int handle = fileName.empty() ? -1 : dos.open(fileName, pc::OpenMode::Read);
    if (handle < 0) return false;
    DosLineReader reader(dos, handle);
    std::string line;
    bool found = offset >= 0 && reader.seek(offset) && reader.next(line) && isSeparatorLine(line);
    if (found) {
        reader.next(line);  // the place line
        while (reader.next(line) && !isSeparatorLine(line)) textLine(line);
        end = reader.lineStart();
    }
    dos.close(handle);
    return found;
}

// Where the data of `fileName` ends (the end of the file, or a Ctrl+Z
// before it) and whether its last line there lacks its line end.
bool findDataEnd(pc::Dos& dos, const std::string& fileName, int32_t& end, bool& openLine) {
    const int handle = dos.open(fileName, pc::OpenMode::Read);
    if (handle < 0) return false;
    DosLineReader reader(dos, handle);
    std::string line, last;
    while (reader.next(line)) last = line;
    end = reader.lineStart();
    openLine = !last.empty() && last.back() != '\n';
    dos.close(handle);
    return true;
}

// Appends CR LF to `fileName`.
bool appendLineEnd(pc::Dos& dos, const std::string& fileName) {
    const int handle = dos.open(fileName, pc::OpenMode::ReadWrite);
    if (handle < 0) return false;
    int32_t length = 0;
    const bool ok = dos.seek(handle, 0, pc::SeekFrom::End) >= 0 && writeTextLine(dos, handle, "\n", length);
    return dos.close(handle) >= 0 && ok;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A decimal number as "%d" reads one, from `i` on; false when none stands
// there. Far too large values stay far too large.
bool scanCoordinate(std::string_view text, size_t& i, long& value) {
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    long magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), 1000000L);
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

BlockRead readPlaceBlock(const MapData& map, const MapFiles& files, pc::Dos& dos, int placeIndex, EditBuffer& buffer) {
    buffer = EditBuffer{.insertMode = buffer.insertMode};
    const Place& place = map.places[static_cast<size_t>(placeIndex)];
    buffer.lines[0].assign(formatText("%5d %5d %-s %-s", place.x, place.y, place.type.c_str(), place.name.c_str()));
    if (place.textOffset < 0) return BlockRead::Read;
    int count = 0;
    int32_t end = 0;
    // A text line is read as up to 79 characters and its line end: the line
    // end that follows a full piece ends that line, it is no empty line of
    // its own (the editor writes lines of 79 characters).
    bool fullPiece = false;
    const bool read = readBlock(
        dos, files.PlaceFileName, place.textOffset,
        [&](const std::string& line) {
            const bool lineEndOfPiece = fullPiece && line == "\n";
            fullPiece = line.size() == kTextLinePiece && line.back() != '\n';
            if (lineEndOfPiece) return;
            if (++count > kMaxBlockTextLines) return;
            std::string text = translateTextLine(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            buffer.lines[static_cast<size_t>(count)].assign(trimmedText(text));
        },
        end);
    if (!read) {
        buffer = EditBuffer{.insertMode = buffer.insertMode};
        return BlockRead::CannotRead;
    }
    return count > kMaxBlockTextLines ? BlockRead::TooLong : BlockRead::Read;
}

std::optional<BlockSpan> appendBlock(pc::Dos& dos, const std::string& fileName, const EditBuffer& buffer) {
    int handle = dos.open(fileName, pc::OpenMode::ReadWrite);
    if (handle < 0) handle = dos.create(fileName);
    if (handle < 0) return std::nullopt;
    BlockSpan span;
    span.start = dos.seek(handle, 0, pc::SeekFrom::End);
    bool ok = span.start >= 0;
    span.end = span.start;
    ok = ok && writeTextLine(dos, handle, "*---\n", span.end);
    const int last = lastVisibleLine(buffer);
    for (int i = 0; ok && i <= last; ++i) {
        std::string line(trimmedText(buffer.lines[static_cast<size_t>(i)].view()));
        line += '\n';
        ok = writeTextLine(dos, handle, line, span.end);
    }
    if (dos.close(handle) < 0) ok = false;
    if (!ok) return std::nullopt;
    return span;
}

bool placeLineUsable(std::string_view line) {
    size_t i = 0;
    long x = 0, y = 0;
    if (!scanCoordinate(line, i, x) || !scanCoordinate(line, i, y)) return false;
    if (x < 0 || x > kWorldMax || y < 0 || y > kWorldMax) return false;
    // The type is the third word of the line.
    size_t w = 0;
    for (int word = 0; word < 3; ++word) {
        while (w < line.size() && isSpace(line[w])) ++w;
        if (w == line.size()) return false;
        while (w < line.size() && !isSpace(line[w])) ++w;
    }
    return true;
}

BlockSave savePlaceBlock(MapData& map, MapFiles& files, pc::Dos& dos, int placeIndex, const EditBuffer& buffer) {
    // Read back, such a line would start a new place and take the lines
    // after it from this one.
    for (int i = 1; i <= lastVisibleLine(buffer); ++i)
        if (isSeparatorLine(trimmedText(buffer.lines[static_cast<size_t>(i)].view()))) return BlockSave::SeparatorLine;
    const std::string& placeFile = files.PlaceFileName;
    const std::string& work = files.placeWorkFile;
    const auto size = fileSize(dos, placeFile);
    const auto free = diskFree(dos, work);
    if (!size || !free || *free <= *size) return BlockSave::NoRoomToEdit;
    // The blocks' offsets are those of the file as the program saw it last.
    if (dos.stamp(placeFile) != files.placeFileSeen) return BlockSave::FileChanged;

    Place& place = map.places[static_cast<size_t>(placeIndex)];
    const int32_t oldStart = place.textOffset;
    // The old block is replaced; a new block goes after the file's data, on
    // a line of its own (a last line without its line end gets one) and
    // before a Ctrl+Z, so that reading the file finds it.
    int32_t oldEnd = 0;
    bool openLine = false;
    if (oldStart >= 0 ? !readBlock(
                            dos, placeFile, oldStart, [](const std::string&) {}, oldEnd)
                      : !findDataEnd(dos, placeFile, oldEnd, openLine))
        return BlockSave::BlockMissing;
    const int32_t headEnd = oldStart >= 0 ? oldStart : oldEnd;

    const std::string fresh = besideName(placeFile);
    auto fail = [&](BlockSave result) {
        dos.remove(work);
        dos.remove(fresh);
        return result;
    };
    // The new file in the work file: everything before the block, the
    // block, everything after the old block.
    if (!copyFileHead(dos, map.copyBuffer, placeFile, headEnd, work) || (openLine && !appendLineEnd(dos, work)))
        return fail(BlockSave::NotWritten);
    const auto block = appendBlock(dos, work, buffer);
    if (!block) return fail(BlockSave::BlockNotWritten);
    if (static_cast<uint32_t>(oldEnd) < *size && !copyFileTail(dos, map.copyBuffer, placeFile, oldEnd, work))
        return fail(BlockSave::NotWritten);
    // Beside the place file, then in its place.
    if (!copyWholeFile(dos, map.copyBuffer, work, fresh) || !replaceFile(dos, fresh, placeFile))
        return fail(BlockSave::NotWritten);
    dos.remove(work);

    if (oldStart >= 0) {
        const int32_t growth = (block->end - block->start) - (oldEnd - oldStart);
        for (int i = 0; i < map.placeCount; ++i) {
            Place& other = map.places[static_cast<size_t>(i)];
            if (i != placeIndex && other.textOffset > oldStart) other.textOffset += growth;
        }
    }
    place.textOffset = block->start;
    files.placeFileSeen = dos.stamp(placeFile);
    const PlaceLine fields = parsePlaceLine(buffer.lines[0].view());
    place.x = fields.x;
    place.y = fields.y;
    place.type = fields.type;
    place.name = fields.name;
    return BlockSave::Saved;
}

}  // namespace tolvane
