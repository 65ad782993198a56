/*
 * Reads place files into the place table and writes the table back. In the file a place is a
 * "*---" line, a line with x, y, type and name, and then free text lines up to the next separator.
 * The free text is not held in memory: reading records only where each block starts, and writing
 * fetches the text again from the file in use through that offset. Offsets and file in use must
 * therefore match. Writing builds the result in the work file, copies it beside the output and
 * only then puts it in place, so that the old file can serve as the source meanwhile.
 */
#include "mapdata/place_file.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "mapdata/file_names.h"
#include "mapdata/file_ops.h"
#include "mapdata/format_text.h"
#include "mapdata/replace_file.h"
#include "mapdata/text_bytes.h"
#include "mapdata/text_lines.h"
#include "pc/dos.h"

namespace tolvane {
namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void skipSpaces(std::string_view text, size_t& i) {
    while (i < text.size() && isSpace(text[i])) ++i;
}

std::string_view nextWord(std::string_view text, size_t& i) {
    skipSpaces(text, i);
    const size_t start = i;
    while (i < text.size() && !isSpace(text[i])) ++i;
    return text.substr(start, i - start);
}

// "%d" as the C library reads it, into a 16-bit value; false when no number
// stands at the position.
bool scanNumber(std::string_view text, size_t& i, int16_t& value) {
    // On failure neither the position nor the value is changed, because the scan runs on j and is
    // stored only at the end.
    skipSpaces(text, i);
    size_t j = i;
    bool negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
    if (j == text.size() || !std::isdigit(static_cast<unsigned char>(text[j]))) return false;
    uint32_t magnitude = 0;
    for (; j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])); ++j)
        magnitude = magnitude * 10 + static_cast<uint32_t>(text[j] - '0');
    // Unsigned arithmetic lets large numbers wrap instead of overflowing; the low 16 bits are
    // kept, so "70000" is read as 4464.
    value = static_cast<int16_t>(static_cast<uint16_t>(negative ? 0u - magnitude : magnitude));
    i = j;
    return true;
}

// Spaces go as well, so "my town" becomes "MYTOWN.PL".
std::string normalisedPlaceFileName(std::string_view name) {
    return upperCase(withoutWhiteSpace(withDefaultExtension(name, ".PL")));
}

}  // namespace

bool isSeparatorLine(std::string_view line) { return line.substr(0, 4) == "*---"; }

PlaceLine parsePlaceLine(std::string_view line) {
    PlaceLine place;
    size_t i = 0;
    // y is tried only when x was read, since it is expected right behind it.
    if (scanNumber(line, i, place.x)) scanNumber(line, i, place.y);
    // The words are counted from the line's start again, so the type is the third word even when a
    // number did not parse. From "100 200 FOOD Old Mill" come the type "FOOD" and the name "Old
    // Mill", inner spaces included.
    size_t w = 0;
    nextWord(line, w);
    nextWord(line, w);
    place.type.assign(nextWord(line, w));
    skipSpaces(line, w);
    std::string_view name = line.substr(w);
    if (!name.empty() && name.back() == '\n') name.remove_suffix(1);
    place.name.assign(name);
    return place;
}

// Takes over the handle and closes it. PlaceFileName is left alone, although the offsets stored
// here are meaningful only for the file just read.
bool readPlaceFile(MapData& map, MapFiles& files, pc::Dos& dos, int handle, FileDialogue& ui) {
    ui.clearStatusLine();
    DosLineReader reader(dos, handle);
    int count = 0;
    bool tooMany = false;
    std::string line;
    while (reader.next(line)) {
        // Free text lines are passed over here; they stay in the file and are found again through
        // textOffset.
        if (!isSeparatorLine(line)) continue;
        // Tested only when a further separator turns up, so a file with exactly 1000 places gives
        // no warning.
        if (count == kMaxPlaces) {
            tooMany = true;
            break;
        }
        Place& place = map.places[static_cast<size_t>(count)];
        // Must be taken before the next read, while the reader still stands on the separator.
        place.textOffset = reader.lineStart();
        reader.next(line);
        const PlaceLine fields = parsePlaceLine(translateTextLine(line));
        place.x = fields.x;
        place.y = fields.y;
        place.type = fields.type;
        place.name = fields.name;
        place.notDrawn = 1;
        ++count;
        if (count % 10 == 0) ui.statusText(formatText("Reading places: %-d     ", count));
    }
    map.placeCount = count;
    ui.clearStatusLine();
    ui.writeLine(formatText("  Total number of places read: %-d", count));
    if (tooMany)
        ui.writeLine(
            formatText("*** Place memory holds %d places - the rest of the file was not read. ***", kMaxPlaces));
    dos.close(handle);
    files.PlacesModified = false;
    return true;
}

bool writePlaceFile(MapData& map, MapFiles& files, pc::Dos& dos, const std::string& outputName, FileDialogue& ui) {
    // 1. Both names in one form; the output may be the file in use. That
    // form only compares them: a host name may hold a space ("my town.pl"),
    // so the file in use is opened and rewritten under its own name.
    const std::string inUse =
        files.PlaceFileName.empty() ? std::string() : upperCase(withDefaultExtension(files.PlaceFileName, ".PL"));
    // With "my town.pl" in use, the output name "MY TOWN" compares equal, both being "MYTOWN.PL",
    // and the file rewritten is "MY TOWN.PL".
    const bool rewritingInUse = !inUse.empty() && normalisedPlaceFileName(outputName) == normalisedPlaceFileName(inUse);
    const std::string output = rewritingInUse ? inUse : normalisedPlaceFileName(outputName);

    // 2. The output must be writable.
    ui.writeLine(output);
    bool probeCreated = false;
    if (!probeWritable(dos, output, probeCreated)) {
        ui.writeLine(formatText("*** Can't read/write file: %s ***", output.c_str()));
        return false;
    }
    // -1 marks a handle that is not open; fail closes just those that are.
    int source = -1;
    int work = -1;
    // copyWholeFile truncates its target, so it is given this name and not the output's; a copy
    // that breaks off does not touch the old output.
    const std::string fresh = besideName(output);
    auto fail = [&](const char* message, bool waitKey) {
        if (message) ui.writeLine(message);
        if (waitKey) ui.waitForKey();
        if (source >= 0) dos.close(source);
        if (work >= 0) dos.close(work);
        dos.remove(fresh);
        // An output that exists only because of the probe is taken away again; one that was there
        // before stays.
        if (probeCreated) dos.remove(output);
        return false;
    };

    // 3. The text lines come from the file in use, when it can be read.
    if (!inUse.empty()) source = dos.open(inUse, pc::OpenMode::Read);
    if (source >= 0) {
        const auto size = fileSize(dos, inUse);
        if (!size) {
            dos.close(source);
            source = -1;
        } else {
            const auto outputFree = diskFree(dos, output);
            // The old file's size serves as the estimate for the new one, on the output's drive
            // and on the work file's.
            if (!outputFree || *outputFree <= *size)
                return fail("Not enough disk space for new file - command cancelled.", false);
            const auto workFree = diskFree(dos, files.placeWorkFile);
            if (!workFree || *workFree <= *size)
                return fail("Can't open a temporary file or not enough room - command cancelled.", false);
        }
    }

    // 4-5. Every block into the place work file.
    work = dos.createWorkFile(files.placeWorkFile);
    if (work < 0) return fail("Can't open temporary file. <strike any key to continue>", true);
    // Kept apart from the table because the old offsets are still needed to fetch text, and a
    // failed write must leave them valid. They are taken over only when the file in use was
    // rewritten; after writing elsewhere the table still refers to the file in use.
    std::array<int32_t, kMaxPlaces> newOffsets{};
    int32_t length = 0;
    std::string line;
    DosLineReader reader(dos, source);
    for (int i = 0; i < map.placeCount; ++i) {
        const Place& place = map.places[static_cast<size_t>(i)];
        // Taken before the separator is written, so the offset points at the "*---" line as it
        // does after reading.
        newOffsets[static_cast<size_t>(i)] = length;
        bool ok =
            writeTextLine(dos, work, "*---\n", length) &&
            writeTextLine(dos, work,
                          formatText("%5d %5d %-s %-s\n", place.x, place.y, place.type.c_str(), place.name.c_str()),
                          length);
        // A place without an offset, or with no source open, gets just its separator and place
        // line.
        if (ok && source >= 0 && place.textOffset >= 0 && reader.seek(place.textOffset)) {
            // Both old lines are skipped because fresh ones were already written from memory; what
            // follows, up to the next separator or the end, is copied as it stands.
            reader.next(line);  // its separator
            reader.next(line);  // its place line
            while (ok && reader.next(line) && !isSeparatorLine(line)) ok = writeTextLine(dos, work, line, length);
        }
        if (!ok) {
            ui.writeLine("*** Problem writing to file ***");
            return fail("Command Cancelled.", false);
        }
        if ((i + 1) % 10 == 0) {
            ui.clearStatusLine();
            ui.statusText(formatText("Writing places: %-d     ", i + 1));
        }
    }
    // The source may be the very file about to be replaced, so it is closed first. Resetting the
    // handles keeps a later fail from closing them twice.
    if (source >= 0) dos.close(source);
    source = -1;
    dos.close(work);
    work = -1;

    // 6. The finished work file beside the output, then in its place.
    if (!copyWholeFile(dos, map.copyBuffer, files.placeWorkFile, fresh) || !replaceFile(dos, fresh, output))
        return fail("*** Can't write place file ***   <strike any key to continue>", true);
    // Removed only now that the output is in place.
    dos.remove(files.placeWorkFile);

    // 7-8.
    if (rewritingInUse)
        for (int i = 0; i < map.placeCount; ++i)
            map.places[static_cast<size_t>(i)].textOffset = newOffsets[static_cast<size_t>(i)];
    ui.writeLine(formatText("  Total number of places written: %-d", map.placeCount));
    // Cleared whatever name was written to; PlaceFileName itself does not change here.
    files.PlacesModified = false;
    return true;
}

}  // namespace tolvane
