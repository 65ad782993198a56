/*
 * Reads, writes and lists route files, in which three 100-byte text blocks (header, street map
 * name, description) come before a two-byte node count and the node slots. Reading stores each
 * part in the map as it arrives, while writing fills a work file beside the target and renames it
 * at the end. Listing opens the files a pattern finds and shows those whose stored map name,
 * reduced to a common form, equals that of the street file in use.
 */
#include "mapdata/route_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "display/geometry.h"
#include "display/map_view.h"
#include "mapdata/file_names.h"
#include "mapdata/format_text.h"
#include "mapdata/le_bytes.h"
#include "mapdata/records.h"
#include "mapdata/replace_file.h"
#include "pc/dos.h"
#include "route/route.h"

namespace tolvane {
namespace {

// Size of each of the three text blocks, which puts the node count at offset 300 and the first
// node slot at 302.
constexpr int kBlockSize = 100;
constexpr const char* kHeaderText = "Route File Version 1.0";

enum class Header { Good, Short, NotRoute, NotVersion };

// Splits the block into words and tests the first and the fourth: "Route File Version 1.0" gives
// "Route" and "1.0". The words between are not compared. The first word is tested before the
// version, so a foreign file is reported as no route file rather than as a wrong version.
Header readHeader(pc::Dos& dos, int handle) {
    uint8_t block[kBlockSize];
    if (dos.read(handle, block, kBlockSize) != kBlockSize) return Header::Short;
    const auto w = le::words(le::blockText(block, kBlockSize));
    if (w.empty() || w[0] != "Route") return Header::NotRoute;
    if (w.size() < 4 || w[3] != "1.0") return Header::NotVersion;
    return Header::Good;
}

// A text block: its text up to the first NUL and the first CR.
bool readTextBlock(pc::Dos& dos, int handle, std::string& text) {
    uint8_t block[kBlockSize];
    if (dos.read(handle, block, kBlockSize) != kBlockSize) return false;
    text = std::string(le::cutAtCr(le::blockText(block, kBlockSize)));
    return true;
}

bool writeTextBlock(pc::Dos& dos, int handle, std::string_view text) {
    uint8_t block[kBlockSize];
    le::putBlockText(block, kBlockSize, text);
    return dos.write(handle, block, kBlockSize) == kBlockSize;
}

// Everything up to the last ":", "\" or "/" of a pattern: where the files
// it finds live.
std::string directoryOf(const std::string& pattern) {
    const auto end = pattern.find_last_of(":\\/");
    return end == std::string::npos ? std::string() : pattern.substr(0, end + 1);
}

}  // namespace

// The directory goes before the cut at the first ".", so that dots in a path do no harm:
// "..\maps\town 1.st" becomes "TOWN1.ST" and then "TOWN1". A name without a "." is kept whole.
std::string routeMapForm(std::string_view name) {
    std::string form = withoutDirectory(withoutWhiteSpace(upperCase(name)));
    return form.substr(0, form.find('.'));
}

bool readRouteFile(MapData& map, const MapFiles& files, pc::Dos& dos, int handle, LineWriter& out) {
    // Ends the read on a failure: reports it and closes the handle, so a caller just returns the
    // result. What has already been stored in the map stays there.
    auto fail = [&](const std::string& line) {
        out.writeLine(line);
        dos.close(handle);
        return false;
    };
    const std::string problem = formatText("*** Read/Write problem with file: %s ***", files.RouteFileName.c_str());
    out.writeLine(" ");
    switch (readHeader(dos, handle)) {
        case Header::Short: return fail(problem);
        case Header::NotRoute: return fail("The input file is not a valid route file.");
        case Header::NotVersion: return fail("The input file is not a version 1.0 file.");
        case Header::Good: break;
    }
    std::string text;
    if (!readTextBlock(dos, handle, text)) return fail(problem);
    map.RouteStreetMapName.assign(text);
    out.writeLine(formatText("Route for use with street map: [%s]", map.RouteStreetMapName.c_str()));
    if (!readTextBlock(dos, handle, text)) return fail(problem);
    map.RouteDescription.assign(text);
    out.writeLine(formatText("Description: [%s]", map.RouteDescription.c_str()));

    uint8_t word[2];
    if (dos.read(handle, word, 2) != 2) return fail(problem);
    const int16_t count = le::getI16(word);
    // Tested before the count is stored or used as a size, because the slots are filled up to
    // index count itself. A count of 299 fills the last slot there is.
    if (count < 0 || count > kMaxRouteNodes)
        return fail(formatText("*** The file holds %d route nodes; a route has 0 to %d. ***", count, kMaxRouteNodes));
    map.route.count = count;
    out.writeLine(formatText("Route Nodes: %d", count));

    // One slot more than there are nodes: a count of 2 means 3 slots of 36 bytes, 108 in all, and
    // an empty route still has one.
    const int slots = count + 1;
    std::vector<uint8_t> image(static_cast<size_t>(slots) * kImageSize<RouteNode>);
    const int got = std::max(0, dos.read(handle, image.data(), static_cast<int>(image.size())));
    // The whole records that did arrive are stored even when the read came up short, and the
    // failure is reported afterwards. With 80 of 108 bytes read, slots 0 and 1 are replaced and
    // the 8 bytes left over are dropped.
    for (int i = 0; i < got / static_cast<int>(kImageSize<RouteNode>); ++i)
        map.route.slots[static_cast<size_t>(i)] = getRecord<RouteNode>(image.data() + i * kImageSize<RouteNode>);
    if (got != static_cast<int>(image.size())) return fail(problem);
    dos.close(handle);
    return true;
}

bool writeRouteFile(MapData& map, const MapFiles& files, pc::Dos& dos, std::string name, FileDialogue& ui) {
    ui.writeLine(" ");
    name = withDefaultExtension(name, ".RTE");
    ui.writeLine(name);
    // The route is written beside the file and takes its name when complete;
    // the name itself must be one a file can be written to.
    bool probeCreated = false;
    const bool writable = probeWritable(dos, name, probeCreated);
    if (probeCreated) dos.remove(name);
    const std::string fresh = besideName(name);
    // A handle of -1 stands for a failed probe too, so both cases end in the same message, before
    // the user is asked for a description.
    const int handle = writable ? dos.createWorkFile(fresh) : -1;
    if (handle < 0) {
        ui.writeLine(formatText("*** Can't read/write file: %s ***", name.c_str()));
        return false;
    }
    const std::string problem = formatText("*** Read/Write problem with file: %s ***", name.c_str());
    // For failures while the work file is open: it is closed first and then deleted, and the
    // target has not been touched yet.
    auto fail = [&] {
        ui.writeLine(problem);
        dos.close(handle);
        dos.remove(fresh);
        return false;
    };

    ui.writeLine("Each travel route can be saved along with a description.");
    if (map.RouteDescription.empty())
        ui.writeLine("No description is now in memory.");
    else
        ui.writeLine(formatText("Description: [%s]", map.RouteDescription.c_str()));
    // The new description goes into the map at once and stays there even if the write fails later.
    if (ui.yesNo("Do you want to create (or change) the route description? ")) {
        ui.clearTextArea();
        ui.writeLine("Enter description:  ");
        ui.writeLine(" ");
        map.RouteDescription.assign(ui.enterText(60));
    }

    uint8_t header[kBlockSize];
    le::putBlockText(header, kBlockSize, kHeaderText);
    if (dos.write(handle, header, kBlockSize) != kBlockSize) return fail();

    // The route is bound to the street file now in use, replacing the map name it carried before.
    // This is the name that routeMatchesMap later compares.
    map.RouteStreetMapName.assign(le::cutAtCr(withoutDirectory(files.StreetFileName)));
    if (!writeTextBlock(dos, handle, map.RouteStreetMapName.view())) return fail();
    ui.writeLine(formatText("Route for use with street map: [%s]", map.RouteStreetMapName.c_str()));

    // The reader stops at the first CR, so memory is cut the same way and agrees with what a later
    // read brings back.
    map.RouteDescription.assign(std::string(le::cutAtCr(map.RouteDescription.view())));
    if (!writeTextBlock(dos, handle, map.RouteDescription.view())) return fail();
    ui.writeLine(formatText("Description: [%s]", map.RouteDescription.c_str()));

    const int count = map.route.count;
    uint8_t word[2];
    le::putI16(word, map.route.count);
    if (dos.write(handle, word, 2) != 2) return fail();
    ui.writeLine(formatText("Route Nodes: %d", count));
    // The bounds keep the loop below inside the slots array whatever the count is.
    const int slots = std::clamp(count + 1, 0, ROUTE_SLOTS);
    std::vector<uint8_t> image(static_cast<size_t>(slots) * kImageSize<RouteNode>);
    for (int i = 0; i < slots; ++i)
        putRecord(image.data() + i * kImageSize<RouteNode>, map.route.slots[static_cast<size_t>(i)]);
    if (dos.write(handle, image.data(), static_cast<int>(image.size())) != static_cast<int>(image.size()))
        return fail();
    dos.close(handle);
    // The handle is already closed here, so this failure cleans up by itself instead of calling
    // fail, which would close it a second time.
    if (!replaceFile(dos, fresh, name)) {
        ui.writeLine(problem);
        dos.remove(fresh);
        return false;
    }
    return true;
}

// Reads just the three text blocks, in file order, and stops at the first that fails; the count
// and nodes are not looked at and the map is left alone.
bool routeMatchesMap(const MapFiles& files, pc::Dos& dos, const std::string& routeFileName, std::string* description) {
    const int handle = dos.open(routeFileName, pc::OpenMode::Read);
    if (handle < 0) return false;
    std::string mapName;
    std::string text;
    const bool read = readHeader(dos, handle) == Header::Good && readTextBlock(dos, handle, mapName) &&
                      readTextBlock(dos, handle, text);
    dos.close(handle);
    if (!read) return false;
    // Set before the names are compared, so the caller gets the description of another map's route
    // as well. After a failed read it is left untouched.
    if (description) *description = FixedText<100>(text).str();
    return routeMapForm(FixedText<50>(mapName).view()) == routeMapForm(files.StreetFileName);
}

void listRouteFiles(const MapFiles& files, pc::Dos& dos, const std::string& firstPattern, FileDialogue& ui) {
    auto list = [&](const std::string& pattern) {
        ui.writeLine(formatText(" --- Route File Directory for Street Map: [%s] --- ",
                                withoutDirectory(files.StreetFileName).c_str()));
        const std::string directory = directoryOf(pattern);
        std::vector<std::string> names;
        pc::FindEntry entry;
        // All names are gathered before the first file is opened, so the directory search is
        // finished by the time routeMatchesMap runs.
        for (bool found = dos.findFirst(pattern, entry); found; found = dos.findNext(entry))
            names.push_back(entry.name);
        int shown = 0;
        for (const std::string& name : names) {
            std::string description;
            // The search result is joined to the pattern's directory, so "C:\RT\*.RTE" finding
            // "A.RTE" opens "C:\RT\A.RTE".
            if (!routeMatchesMap(files, dos, directory + name, &description)) continue;
            ui.writeLine(formatText("%15s   (%s)", name.c_str(), description.c_str()));
            ++shown;
        }
        // Counts the lines shown, not the files found: a directory holding just other maps' routes
        // is reported as "File(s) not found." too.
        return shown > 0;
    };
    if (list(firstPattern)) return;
    ui.writeLine("File(s) not found.");
    if (!ui.yesNo("Would you like to see a different directory?")) return;
    const std::string another = ui.askDirectoryPattern();
    // The second directory is the last one offered, and an empty answer ends the listing without a
    // message.
    if (!another.empty() && !list(another)) ui.writeLine("File(s) not found.");
}

}  // namespace tolvane
