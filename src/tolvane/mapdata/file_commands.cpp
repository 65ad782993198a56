/*
 * Runs the file menus: a menu loops on one key at a time, and the commands behind it prompt for a
 * name, call a reader or writer and report in the text window. The read prompts for streets,
 * places and routes share one path, steered by a FileKind. Program holds the shared state: the
 * map, the screen and the MapFiles, whose names and modified flags link reading, updating and
 * status. A successful street read must be followed by streetsReplaced, because the route in
 * memory belongs to the old streets. Changing the temporary drive moves the address file and
 * switches the paths last.
 */
#include "mapdata/file_commands.h"

#include <string>
#include <string_view>

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "input/input_events.h"
#include "mapdata/file_names.h"
#include "mapdata/file_ops.h"
#include "mapdata/format_text.h"
#include "mapdata/place_file.h"
#include "mapdata/replace_file.h"
#include "mapdata/route_file.h"
#include "mapdata/street_file.h"
#include "pc/dos.h"
#include "program.h"
#include "route/route.h"
#include "ui/file_dialog.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/program_dialogue.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"
#include "ui/text_window.h"

namespace tolvane {
namespace {

// The line is set and drawn again for every question, since the command run before may have used
// it for messages. The answer is put in upper case, so the switches below need only capital
// letters: both "r" and "R" arrive as 'R'.
KeyCode menuKey(Program& p, std::string_view menuLine) {
    setMenuLine(p.menu, menuLine);
    drawMenuLine(p);
    return upperKey(menuAnswer(p));
}

void newReportPage(Program& p) { startFramedTextPage(p); }

// A file name typed at the text cursor, with the default extension shown
// after the field.
std::string enterFileName(Program& p, std::string_view extension = {}) {
    // With the cursor at column 0 the extension appears at column 50, just past the entry field.
    // The cursor then has to go back to where it was, or the typing would start behind the
    // extension. The extension is only shown here; it is not added to the returned name.
    if (!extension.empty()) {
        const TextCursor at = get_text_cursor(p.screen);
        set_text_cursor(p.screen, at.row, at.column + kFileNameEntry);
        write_text(p.screen, extension, 7);
        set_text_cursor(p.screen, at.row, at.column);
    }
    return textEntry(p, kFileNameEntry);
}

// A device name ("PRN", "nul.st", "COM1") is never a map, place or route
// file: the name is refused with a message and the command goes no further.
bool refusedAsDevice(Program& p, const std::string& name) {
    if (!pc::Dos::isDeviceName(name)) return false;
    highlightedStatusMessage(p, formatText("%s is a device, not a file.  <strike any key to continue>", name.c_str()));
    strikeAnyKeyWaitOnMessage(p);
    return true;
}

// Writes nothing when no file of the kind is in use, so callers need no test of their own.
void writeNameInUse(Program& p, const std::string& name) {
    if (!name.empty()) writeLine(p, formatText("%s (the file now being used).", name.c_str()));
}

// What a successful street read leaves for the rest of the program: the
// route made with the old streets no longer fits, so a fresh one starts.
void streetsReplaced(Program& p) { streetsRead(p.map, p.files, p.view.cursor, p.autoroute); }

// What differs between the three kinds of file, so that one prompt can serve them all. The
// functions below tell the kinds apart by the address of the object, not by its contents: pass the
// constants by reference, as a copy would match none of them.
struct FileKind {
    const char* noun;       // "street"
    const char* extension;  // ".ST"
    // A pointer to member: p.files.*kind.nameInUse is the name of this kind in the program's own
    // MapFiles, and can be assigned through.
    std::string MapFiles::*nameInUse;
};
const FileKind kStreetFile{"street", ".ST", &MapFiles::StreetFileName};
const FileKind kPlaceFile{"place", ".PL", &MapFiles::PlaceFileName};
const FileKind kRouteFile{"route", ".RTE", &MapFiles::RouteFileName};

// The prompt of the read commands: the name typed, with the default
// extension when it has no "."; empty when cancelled or a device name.
std::string askFileName(Program& p, const FileKind& kind) {
    clearStatusLine(p);
    writeNameInUse(p, p.files.*kind.nameInUse);
    writeLine(p, formatText("Enter the name of the %s file:", kind.noun));
    writeLine(p, formatText("(%s will be added automatically)", kind.extension));
    writeLine(p, " ");
    const std::string name = enterFileName(p, kind.extension);
    if (name.empty()) return name;
    // The extension is added before the device test, so a typed "PRN" is tested as "PRN.ST". A
    // refused name comes back empty and looks to the caller like a cancelled prompt.
    const std::string file = withDefaultExtension(name, kind.extension);
    return refusedAsDevice(p, file) ? std::string() : file;
}

// Prompts, checks a route against the street map, and opens the file. The name in use changes only
// after the file is open, so a cancelled prompt, a "no" or a failed open leaves the previous name
// standing. It changes before the contents are read, which is the caller's next step.
bool askFile(Program& p, const FileKind& kind, int& handle) {
    std::string& inUse = p.files.*kind.nameInUse;
    std::string name = askFileName(p, kind);
    if (name.empty()) return false;
    // Only a route depends on another file, the street map it was made with. A mismatch is a
    // warning that the user may override, not a refusal.
    if (&kind == &kRouteFile && !routeMatchesMap(p.files, p.pc.dos, name)) {
        writeLine(p, " ");
        writeLine(p, formatText("The route: [%s] was not created using street map: [%s].", name.c_str(),
                                p.files.StreetFileName.c_str()));
        if (!yesNoQuestion(p, "Do you wish to continue anyway? ")) return false;
    }
    if (!openFileWithDialog(p, name, "r", handle)) return false;
    inUse = upperCase(name);
    return true;
}

// Saves the freshly drawn map as the screen image, so that leaving the menu with ESC, which
// restores that image, shows the new data and not the map from before the read.
void drawMainMapAndSave(Program& p) {
    main_map(p);
    save_map_image(p.screen);
}

// The Streets and Places words of the Read files menu.
void readOneFile(Program& p, const FileKind& kind) {
    ProgramDialogue ui(p);
    // For streets the pattern becomes "*.ST", for places "*.PL".
    showDirectory(p, formatText("*%s", kind.extension));
    writeLine(p, " ");
    writeLine(p, "--- Read File ---");
    int handle = -1;
    // Only kStreetFile and kPlaceFile come here; anything that is not the street constant is
    // handled as places.
    if (&kind == &kStreetFile ? askStreetFile(p, handle) : askPlaceFile(p, handle)) {
        writeLine(p, "Reading...");
        const bool read = &kind == &kStreetFile ? readStreetFile(p.map, p.files, p.pc.dos, handle, ui)
                                                : readPlaceFile(p.map, p.files, p.pc.dos, handle, ui);
        if (read) {
            // Done only after a successful read, and before the map is drawn again below, so that
            // the drawing already sees the fresh route and cursor state.
            if (&kind == &kStreetFile) streetsReplaced(p);
            writeLine(p, "Reading complete.");
        } else {
            highlightedStatusMessage(p, "Problem reading file.    <strike any key>");
            strikeAnyKeyWaitOnMessage(p);
        }
        // Drawn after a failed read as well as a successful one; only a cancelled prompt skips it.
        drawMainMapAndSave(p);
    }
    newReportPage(p);
}

// Unlike streets and places, the listing is offered as a question first. The route is then read
// and tested against the streets in memory, because a route may be accepted although it was made
// with another map.
void readRoute(Program& p) {
    ProgramDialogue ui(p);
    newReportPage(p);
    if (yesNoQuestion(p, "Do you want to see a list of route files? ")) listRouteFiles(p.files, p.pc.dos, "*.RTE", ui);
    writeLine(p, " ");
    writeLine(p, "--- Read File ---");
    int handle = -1;
    // A cancelled prompt ends the command before the route in memory is touched or tested.
    if (!askRouteFile(p, handle)) return;
    writeLine(p, "Reading...");
    if (readRouteFile(p.map, p.files, p.pc.dos, handle, ui)) {
        writeLine(p, "Reading complete. The new route is in memory.");
    } else {
        highlightedStatusMessage(p, "Problem reading file.    <strike any key>");
        strikeAnyKeyWaitOnMessage(p);
    }
    writeLine(p, " ");
    writeLine(p, "Testing Travel Route...");
    statusMessage(p, "One moment please...");
    // The test runs whatever the result of the read. A false result means that the route did not
    // fit and has been corrected in memory, so the wait for a key gives the user time to see the
    // warning.
    if (!testRoute(p.map, p.view)) {
        writeLine(p, "*** Warning - travel route doesn't match the streets.");
        writeLine(p, "    Some corrections to route have been made.");
        waitForAnyKey(p);
    } else {
        clearStatusLine(p);
        writeLine(p, "Tests complete.");
    }
}

// The name goes to writeStreetFile as it was typed; the ".ST" beside the field is display only. An
// empty name or a device name returns before anything is written.
void writeStreets(Program& p) {
    ProgramDialogue ui(p);
    showDirectory(p, "*.ST");
    writeLine(p, " ");
    writeLine(p, "--- Write File ---");
    clearStatusLine(p);
    writeNameInUse(p, p.files.StreetFileName);
    writeLine(p, "Enter the name of the output street file:");
    writeLine(p, "(.ST will be added automatically)");
    writeLine(p, "(Press ESC to cancel)");
    writeLine(p, " ");
    const std::string name = enterFileName(p, ".ST");
    if (name.empty() || refusedAsDevice(p, name)) return;
    writeLine(p, "Writing...");
    writeLine(p, writeStreetFile(p.map, p.files, p.pc.dos, name, ui) ? "Writing complete." : "Problem writing file.");
}

// No extension is shown beside the field here, and the typed name is passed to writePlaceFile
// unchanged.
void writePlaces(Program& p) {
    ProgramDialogue ui(p);
    showDirectory(p, "*.PL");
    writeLine(p, " ");
    writeLine(p, "--- Write File ---");
    writeNameInUse(p, p.files.PlaceFileName);
    clearStatusLine(p);
    writeLine(p, "Enter the filename: ");
    const std::string name = enterFileName(p);
    if (name.empty() || refusedAsDevice(p, name)) return;
    writeLine(p, "Writing...");
    if (writePlaceFile(p.map, p.files, p.pc.dos, name, ui)) {
        writeLine(p, "Writing complete.");
    } else if (ui.keyWaits() == 0) {
        // One message and wait is enough: the writer may have shown its own.
        highlightedStatusMessage(p, "Problem writing file.   <strike any key to continue>");
        strikeAnyKeyWaitOnMessage(p);
    }
}

// Follows the same steps as writeStreets, but a failure is shown on the status line and waits for
// a key instead of being just a line in the report.
void writeRoute(Program& p) {
    ProgramDialogue ui(p);
    showDirectory(p, "*.RTE");
    writeLine(p, " ");
    writeLine(p, "--- Write File ---");
    clearStatusLine(p);
    writeNameInUse(p, p.files.RouteFileName);
    writeLine(p, "Enter the name of the output route file:");
    writeLine(p, "(.RTE will be added automatically)");
    writeLine(p, "(Press ESC to cancel)");
    writeLine(p, " ");
    clearStatusLine(p);
    writeLine(p, "Enter the filename: ");
    const std::string name = enterFileName(p, ".RTE");
    if (name.empty() || refusedAsDevice(p, name)) return;
    if (writeRouteFile(p.map, p.files, p.pc.dos, name, ui)) {
        writeLine(p, "Writing complete.");
    } else {
        highlightedStatusMessage(p, "Problem writing file. <strike any key>");
        strikeAnyKeyWaitOnMessage(p);
    }
}

// One half of Update: the street or the place file.
void updateOne(Program& p, const FileKind& kind, bool modified) {
    ProgramDialogue ui(p);
    const std::string Noun = kind.noun == std::string_view("street") ? "Street" : "Place";
    const std::string Nouns = Noun + "s";
    // The modified flag alone decides: with nothing changed, not even a missing file name is asked
    // for.
    if (!modified) {
        writeLine(p, formatText("%s file update isn't necessary. Nothing has changed.", Noun.c_str()));
        return;
    }
    // The name in use is taken without a question; the prompt appears only when there is none, as
    // with a map that was never read from a file.
    std::string name = p.files.*kind.nameInUse;
    if (!name.empty()) {
        writeLine(p, formatText("Updating file: %s", name.c_str()));
    } else {
        writeLine(p, formatText("A %s filename has to be selected first.", kind.noun));
        writeLine(p, formatText("Enter a %s file name:", kind.noun));
        writeLine(p, formatText("(%s will be added automatically)", kind.extension));
        writeLine(p, " ");
        clearStatusLine(p);
        writeLine(p, "Enter the filename: ");
        name = enterFileName(p);
    }
    // Both a cancelled prompt and a refused device end here. The return reaches only updateFiles,
    // which goes on to the other file.
    if (name.empty() || refusedAsDevice(p, name)) {
        writeLine(p, formatText("%s file update has been cancelled.", Noun.c_str()));
        return;
    }
    writeLine(p, formatText("Writing %s...", Nouns.c_str()));
    // The place name gets its extension forced, so "HOME" is written as "HOME.PL"; the street name
    // is passed on as it stands.
    const bool written = &kind == &kStreetFile
                             ? writeStreetFile(p.map, p.files, p.pc.dos, name, ui)
                             : writePlaceFile(p.map, p.files, p.pc.dos, withExtensionReplaced(name, ".PL"), ui);
    writeLine(p, written ? std::string("Writing complete.") : formatText("Problem writing %s file.", kind.noun));
}

// Whether two DOS names are the same file on the host.
bool sameHostFile(pc::Dos& dos, const std::string& a, const std::string& b) {
    // Both names must resolve for the answer to be true: two names that cannot be resolved count
    // as different files, even when they are spelled alike.
    const auto pa = dos.resolve(a);
    const auto pb = dos.resolve(b);
    return pa && pb && *pa == *pb;
}

// An empty drive stands for the default one and is shown as "0=default", matching the "0" that the
// user types to choose it.
std::string shownDrive(const std::string& drive) { return drive.empty() ? "0=default" : drive; }

}  // namespace

// These wrappers give other files access to the prompts while the FileKind constants stay private
// here. They pass the constants themselves, as the address comparison in askFile requires.
bool askStreetFile(Program& p, int& handle) { return askFile(p, kStreetFile, handle); }
bool askPlaceFile(Program& p, int& handle) { return askFile(p, kPlaceFile, handle); }
std::string askPlaceFileName(Program& p) { return askFileName(p, kPlaceFile); }
bool askRouteFile(Program& p, int& handle) { return askFile(p, kRouteFile, handle); }

// A break leaves only the switch, so after each command, and after an unknown key, the loop shows
// this menu again.
void filesCommand(Program& p) {
    for (;;) {
        switch (menuKey(p, "File commands: |Read |Write |Update |Status |Temp |Directory |Help |ESC ")) {
            case 'R': readFilesMenu(p); break;
            case 'W': writeFilesMenu(p); break;
            case 'U': updateFiles(p); break;
            case 'S': fileStatus(p); break;
            case 'T': changeTempDrive(p); break;
            case 'D': directoryMenu(p); break;
            case 'H':
                showHelpFile(p, "files1.hlp");
                // The help viewer has used the screen, so a new page is started before the next
                // command reports.
                newReportPage(p);
                break;
            case Key::Esc: return;
            default: break;
        }
    }
}

void readFilesMenu(Program& p) {
    for (;;) {
        switch (menuKey(p, "Read files: |All |Streets |Places |Routes |Help |Directory |ESC ")) {
            case 'A':
                // Success closes the menu with the map drawn anew; a cancelled prompt or two
                // unreadable files keep the menu open for another try.
                if (readAll(p)) {
                    main_map(p);
                    return;
                }
                break;
            case 'S': readOneFile(p, kStreetFile); break;
            case 'P': readOneFile(p, kPlaceFile); break;
            case 'R': readRoute(p); break;
            case 'H':
                newReportPage(p);
                showHelpFile(p, "files2.hlp");
                newReportPage(p);
                break;
            case 'D':
                newReportPage(p);
                directoryMenu(p);
                break;
            // Puts back the saved map in place of the report page; after a read from this menu
            // that is the image saved by drawMainMapAndSave.
            case Key::Esc: restore_map_image(p.screen); return;
            default: break;
        }
    }
}

// Reads two files from one typed name: "HOME" gives "HOME.ST" and "HOME.PL". Either may be
// missing, as the files are opened quietly and a failed open just skips that half. Streets come
// first, and the places are tried even when the streets failed.
bool readAll(Program& p) {
    ProgramDialogue ui(p);
    clearStatusLine(p);
    writeLine(p, "--- Read File ---");
    writeLine(p, "Enter the file name:");
    writeLine(p, "(.ST and .PL will be added automatically)");
    writeLine(p, " ");
    const std::string name = enterFileName(p);
    if (name.empty() || refusedAsDevice(p, name)) return false;
    bool readSomething = false;
    int handle = -1;
    const std::string streets = withExtensionReplaced(name, ".ST");
    if (openFileQuietly(p, streets, "r", handle)) {
        // The name is set as soon as the file is open, before its contents are known to be
        // readable, in the same order as askFile.
        p.files.StreetFileName = upperCase(streets);
        writeLine(p, "Reading Streets...");
        if (readStreetFile(p.map, p.files, p.pc.dos, handle, ui)) {
            // The old route must go before anything uses it with the new streets; a failed read
            // does not come through here.
            streetsReplaced(p);
            writeLine(p, "Reading complete.");
            readSomething = true;
        }
    }
    const std::string places = withExtensionReplaced(name, ".PL");
    if (openFileQuietly(p, places, "r", handle)) {
        p.files.PlaceFileName = upperCase(places);
        writeLine(p, "Reading Places...");
        if (readPlaceFile(p.map, p.files, p.pc.dos, handle, ui)) {
            writeLine(p, "Reading complete.");
            readSomething = true;
        }
    }
    // Waits even when nothing was read, so the report can be seen before the caller draws the map
    // or the menu again.
    strikeAnyKeyWait(p);
    return readSomething;
}

void writeFilesMenu(Program& p) {
    for (;;) {
        const KeyCode key = menuKey(p, "Write files: |All |Streets |Places |Routes |Help |Directory |ESC ");
        if (key == Key::Esc) {
            restore_map_image(p.screen);
            return;
        }
        // Every key but ESC starts a fresh page, so the commands below need not clear an earlier
        // report. ESC is handled first because it returns to the map image instead.
        newReportPage(p);
        switch (key) {
            case 'A': writeAll(p); break;
            case 'S': writeStreets(p); break;
            case 'P': writePlaces(p); break;
            case 'R': writeRoute(p); break;
            case 'H':
                showHelpFile(p, "files2.hlp");
                newReportPage(p);
                break;
            case 'D': directoryMenu(p); break;
            default: break;
        }
    }
}

// Writes both files under one base name, whether or not they were modified. The two writes are
// independent: when the streets fail, the places are still written and get their own result line.
void writeAll(Program& p) {
    ProgramDialogue ui(p);
    clearStatusLine(p);
    writeLine(p, "--- Write File ---");
    writeLine(p, "Enter the file name:");
    writeLine(p, "(.ST and .PL will be added automatically)");
    writeLine(p, " ");
    clearStatusLine(p);
    writeLine(p, "Enter the filename: ");
    const std::string name = enterFileName(p);
    if (name.empty() || refusedAsDevice(p, name)) return;
    writeLine(p, "Writing Streets...");
    writeLine(p, writeStreetFile(p.map, p.files, p.pc.dos, withExtensionReplaced(name, ".ST"), ui)
                     ? "Writing complete."
                     : "Problem Writing file.");
    writeLine(p, "Writing Places...");
    writeLine(p, writePlaceFile(p.map, p.files, p.pc.dos, withExtensionReplaced(name, ".PL"), ui)
                     ? "Writing complete."
                     : "Problem Writing file.");
}

// Handles the two files one after the other, each by its own modified flag. updateOne returns no
// result, so a cancelled or failed street update does not stop the place update.
void updateFiles(Program& p) {
    newReportPage(p);
    clearStatusLine(p);
    writeLine(p, "--- Update File(s) ---");
    updateOne(p, kStreetFile, p.files.StreetsModified);
    writeLine(p, " ");
    updateOne(p, kPlaceFile, p.files.PlacesModified);
}

// Each block depends on the file name in use, not on the data: streets or places in memory without
// a name are reported as no file in use, and their counts are not shown.
void fileStatus(Program& p) {
    const MapData& map = p.map;
    newReportPage(p);
    writeLine(p, "--- File status ---");
    if (!p.files.StreetFileName.empty()) {
        writeLine(p, formatText("Street filename: %s", p.files.StreetFileName.c_str()));
        writeLine(p, formatText("Street segments: %d", map.segmentCount));
        writeLine(p, formatText("Unique street names: %d", map.nameCount));
    } else {
        writeLine(p, "No street file is in use.");
    }
    writeLine(p, " ");
    if (!p.files.PlaceFileName.empty()) {
        writeLine(p, formatText("Place filename: %s", p.files.PlaceFileName.c_str()));
        writeLine(p, formatText("Total number of places: %-d", map.placeCount));
    } else {
        writeLine(p, "No place file is in use.");
    }
    writeLine(p, " ");
    if (!p.files.RouteFileName.empty()) {
        writeLine(p,
                  formatText("Route filename: %s (%s)", p.files.RouteFileName.c_str(), map.RouteDescription.c_str()));
        writeLine(p, formatText("Route Nodes: %d", map.route.count));
    } else {
        writeLine(p, "No route file is in use.");
    }
}

void directoryMenu(Program& p) {
    ProgramDialogue ui(p);
    // Gives the menu an empty page at the start; each listing below then begins a page of its own,
    // so that listings do not run together.
    newReportPage(p);
    for (;;) {
        switch (menuKey(p, "Directory: |Streets |Places |Routes |Other |Help |ESC ")) {
            case 'S':
                newReportPage(p);
                showDirectory(p, "*.st");
                writeLine(p, " ");
                break;
            case 'P':
                newReportPage(p);
                showDirectory(p, "*.pl");
                writeLine(p, " ");
                break;
            case 'R':
                newReportPage(p);
                listRouteFiles(p.files, p.pc.dos, "*.rte", ui);
                writeLine(p, " ");
                break;
            case 'O': {
                newReportPage(p);
                // The prompt for the pattern needs a known place on the new page: row 1, column 0.
                set_text_cursor(p.screen, 1, 0);
                std::string pattern;
                // The pattern is used only when the prompt was accepted; otherwise the menu simply
                // comes back.
                if (askDirectoryPattern(p, pattern)) {
                    showDirectory(p, pattern);
                    writeLine(p, " ");
                }
                break;
            }
            case 'H':
                showHelpFile(p, "files1.hlp");
                restore_map_image(p.screen);
                break;
            case Key::Esc: return;
            default: break;
        }
    }
}

// Moves the temporary files to another drive. The order keeps the old drive usable until the end:
// claim the new folder, try a file there, copy the address file, delete the old one, and only then
// change the stored paths. A return before that last step leaves the program working with its old
// paths.
void changeTempDrive(Program& p) {
    MapData& map = p.map;
    pc::Dos& dos = p.pc.dos;
    for (;;) {
        const std::string menu =
            formatText("Temporary files use drive: [%s]  |Change |Help |ESC ", shownDrive(p.files.TempDrive).c_str());
        switch (menuKey(p, menu)) {
            case 'H':
                showHelpFile(p, "files1.hlp");
                newReportPage(p);
                continue;
            // This break leaves the switch and goes on to the change below; the other keys either
            // continue the loop or return.
            case 'C': break;
            case Key::Esc: return;
            default: continue;
        }
        statusMessage(p, formatText("Old drive: [%s],  Enter a new drive (a:,b:,c:,... or 0=default) : ",
                                    shownDrive(p.files.TempDrive).c_str()));
        std::string drive = textEntry(p, 4);
        // An empty entry means cancel, which is why the default drive has to be asked for with
        // "0".
        if (drive.empty()) return;
        // The colon is added before the test for "0:", so "0" and "0:" both select the default
        // drive, kept as an empty prefix. A typed "d" becomes "D:" and is put directly in front of
        // the work file names.
        if (drive.find(':') == std::string::npos) drive += ':';
        drive = upperCase(withoutWhiteSpace(drive));
        if (drive == "0:") drive.clear();
        const std::string workFile = drive + kPlaceWorkFileName;
        const std::string addressFile = drive + kAddressFileName;
        // The same drive under another spelling ("C:" for the default drive)
        // changes nothing either: copying the address file onto itself would
        // empty it.
        if (drive == p.files.TempDrive || sameHostFile(dos, addressFile, p.files.addressFile)) return;

        // The new folder's work files must be this program's alone before
        // anything is made or deleted there; the old folder is claimed again
        // when the change fails (it was free a moment ago).
        auto refuse = [&](const char* message) {
            (void)dos.claimWorkFolder(p.files.TempDrive);
            highlightedStatusMessage(p, message);
            waitForAnyKey(p);
        };
        // The claim is tried only on an existing directory. Any other drive goes on to the trial
        // file below, which then decides whether it can be used.
        if (dos.isDirectory(drive) && !dos.claimWorkFolder(drive)) {
            highlightedStatusMessage(p,
                                     "Another TOLVANE is using this folder's work files. <strike any key to continue>");
            waitForAnyKey(p);
            return;
        }
        // A trial: the drive is accepted when the place work file can be opened for writing or
        // created there. The file is closed and removed again at once, including one that was
        // already there, which is why the claim has to come first.
        int test = dos.open(workFile, pc::OpenMode::ReadWrite);
        if (test < 0) test = dos.createWorkFile(workFile);
        if (test < 0) return refuse("Can't use drive letter. <strike any key to continue>");
        dos.close(test);
        dos.remove(workFile);

        if (fileSize(dos, p.files.addressFile)) {
            // The old address file is deleted only after a complete copy. When the copy fails, the
            // partial one is removed and the old file stays in use.
            if (!copyWholeFile(dos, map.copyBuffer, p.files.addressFile, addressFile)) {
                dos.remove(addressFile);
                return refuse("Can't write all temporary files to new drive. <strike any key to continue>");
            }
            dos.remove(p.files.addressFile);
        }
        // The three values change together, since both paths are built from the drive; changing
        // one alone would leave the program looking for its work files in two places.
        p.files.TempDrive = drive;
        p.files.placeWorkFile = workFile;
        p.files.addressFile = addressFile;
        return;
    }
}

}  // namespace tolvane
