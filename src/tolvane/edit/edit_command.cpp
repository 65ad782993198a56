/*
 * Edits the street or place under the cursor. editCommand finds the item inside a selection box
 * and passes its index to editStreet or editPlace, whose key loops lead to one field at a time.
 * Typed values go through editField, which asks, parses and applies them; nodeEdit moves street
 * ends with the cursor and relocatePlace moves a place. The saved map image is shared by these
 * steps: labels and highlights are wiped by restoring it, so a change drawn on the map needs a
 * fresh save. Changes to the map raise StreetsModified or PlacesModified.
 */
#include "edit/edit_command.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "display/map_view.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "display/view_commands.h"
#include "edit/address_ranges_command.h"
#include "edit/map_changes.h"
#include "edit/placement_command.h"
#include "edit/street_edit.h"
#include "input/cursor_movement.h"
#include "input/input_events.h"
#include "mapdata/file_names.h"
#include "mapdata/format_text.h"
#include "program.h"
#include "route/route_drawing.h"
#include "search/identify.h"
#include "texteditor/text_editor_command.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"

namespace tolvane {

namespace {

constexpr const char* kEditMenu = "Street/Place Edit:  |Select |Help |ESC ";
constexpr const char* kStreetMenu = "Edit Street: |Endpoint(s) |+x,y |#type |Name |Address |Zip |Help |ESC ";
constexpr const char* kNodeMenu = "Street Node Edit: |Save |@main map |Zoom |Move |Help |ESC  ";
constexpr const char* kPlaceMenu = "Edit Place: |Relocate |+x,y |#type |Name |Text file |Help |ESC ";
constexpr const char* kRelocateMenu = "Relocate Place: |Save |Identify |@main map |Zoom |Move |Help |ESC ";
constexpr const char* kAllConnected = "Do you want ALL connected/matching street names updated?";
constexpr int kLabelColourSlot = 8;

void refuse(Program& program, std::string_view message) {
    highlightedStatusMessage(program, message);
    strikeAnyKeyWaitOnMessage(program);
}

// Stores the line as the current menu and draws it with no key to highlight; the loops use it to
// bring their menu back after a question or help has replaced it.
void showMenu(Program& program, std::string_view line) {
    setMenuLine(program.menu, line);
    drawMenuLine(program);
}

// One field's question: its own menu line with Change, the prompt for the
// new value and the longest answer. With `help`, the line's Help runs it;
// with `trimBlanks`, blanks leave the answer before it is tested for empty.
struct FieldQuestion {
    // Inside the parentheses of the initialisers the names mean the parameters, outside them the
    // members, so the moves empty the parameters and not the fields just built.
    FieldQuestion(std::string menuLine, std::string prompt, int length, bool trimBlanks = false)
        : menuLine(std::move(menuLine)), prompt(std::move(prompt)), length(length), trimBlanks(trimBlanks) {}
    std::string menuLine;
    std::string prompt;
    int length;
    bool trimBlanks;
    // Left empty for a field without help. editField tests it before the call, so H then counts as
    // an unknown key and ends the question.
    std::function<void()> help;
};

// Every field of Edit goes the same way: the field's menu line, Change,
// the new value typed, read by `parse` (nothing when it is refused, with
// `refusal` on the status line), then handed to `apply`. True when the
// value was applied; ESC, another key or an empty answer change nothing.
template <typename Parse, typename Apply>
bool editField(Program& program, const FieldQuestion& question, Parse parse, std::string_view refusal, Apply apply) {
    showMenuLineFor(program, question.menuLine, 'C');
    const KeyCode key = upperKey(menuAnswer(program));
    // Help counts as no change: the false result sends the caller back to its own menu, where the
    // field can be chosen again.
    if (key == 'H' && question.help) {
        question.help();
        return false;
    }
    if (key != 'C') return false;
    std::string typed = askText(program, question.prompt, question.length);
    // Trimming comes before the test for empty, so a street type answered with blanks alone
    // changes nothing.
    if (question.trimBlanks) typed = withoutWhiteSpace(typed);
    if (typed.empty()) return false;
    const auto value = parse(typed);
    // The parser returns an optional, and apply sees the value only when there is one. The map is
    // therefore untouched up to this point on a refusal.
    if (!value) {
        refuse(program, refusal);
        return false;
    }
    apply(*value);
    return true;
}

void nameLabel(Program& program, std::string_view name) {
    name_label(program.screen, program.view, program.view.cursor, name, program.screen.colourTable[kLabelColourSlot]);
}

// The order matters: the image is saved from the screen, so saving before the redraw would keep
// the old map for later restores.
void redrawAndSave(Program& program) {
    redraw_map(program);
    save_map_image(program.screen);
}

// --- Edit Street ------------------------------------------------------------

// The rubber bands from every fixed end to the cursor.
void drawRubberBands(Program& program, WorldPoint to) {
    // Drawing a second time to the same point removes the bands, so the caller must pass the same
    // position both times and leave the selection unchanged in between.
    const SelectedEnds& selected = program.edit.selectedEnds;
    for (int i = 0; i < selected.count(); ++i) {
        const SelectedEnd& e = selected.ends[size_t(i)];
        draw_leg(program.screen, program.view, e.x, e.y, to.x, to.y, kRubberBand);
    }
}

void endpoints(Program& program, int s) {
    restore_map_image(program.screen);
    // editCommand has already collected the ends inside its box. When there were none, the end of
    // s nearer to the cursor is taken, so nodeEdit has something to move.
    if (program.edit.selectedEnds.empty())
        selectNearerEnd(program.map, s, program.view.cursor, program.edit.selectedEnds);
    nodeEdit(program);
    // After ESC this wipes what nodeEdit left on the map. After Save it shows the new position,
    // because nodeEdit saved its picture before returning.
    restore_map_image(program.screen);
}

// Typed coordinates; true when the segment changed. Fewer than four
// numbers count as out of range, as numbers outside the world do.
bool streetCoordinates(Program& program, int s) {
    restore_map_image(program.screen);
    StreetSegment& seg = program.map.segments[size_t(s)];
    // The answer may have 30 characters. Four 16-bit numbers at their longest, such as -32768,
    // take 4 * 6 characters and 3 blanks, 27 in all.
    FieldQuestion question{
        formatText("Coordinates: %-d %-d %-d %-d |Change |Help |ESC ", seg.x1, seg.y1, seg.x2, seg.y2),
        formatText("Old: %-d %-d %-d %-d   New: ", seg.x1, seg.y1, seg.x2, seg.y2), 30};
    // Set after construction, so question is not const here. The captured references stay valid
    // because editField runs the function before streetCoordinates returns.
    question.help = [&] {
        showHelpFile(program, "edit_st.hlp");
        restore_map_image(program.screen);
        // The restore wiped the street name that editStreet had written at the cursor, so it is
        // written again.
        nameLabel(program, streetNameOf(program.map, seg));
    };
    return editField(program, question, parseWorldNumbers<4>,
                     "The coordinates are out of range.   <strike any key to continue>",
                     [&](const std::array<int16_t, 4>& numbers) {
                         seg.x1 = numbers[0];
                         seg.y1 = numbers[1];
                         seg.x2 = numbers[2];
                         seg.y2 = numbers[3];
                         redrawAndSave(program);
                         // Without this flag the new coordinates would be in memory with nothing
                         // to tell that the street data differs from its file.
                         program.files.StreetsModified = true;
                     });
}

bool streetType(Program& program, int s) {
    StreetSegment& seg = program.map.segments[size_t(s)];
    const std::string old = formatStreetType(seg.typeNumber(), seg.letterClass());
    return editField(program,
                     {formatText("Street Type: %-s  |Change |ESC ", old.c_str()),
                      formatText("Old Type: %-s  Enter new Type: ", old.c_str()), 5, true},
                     parseEditedStreetType, "The number is out of range.   <strike any key to continue>",
                     [&](const StreetType& type) {
                         // One typed answer carries both parts of the type, so both are replaced
                         // together and no half of the old type remains.
                         seg.setTypeNumber(type.typeNumber);
                         seg.setLetterClass(type.letterClass);
                         redrawAndSave(program);
                         program.files.StreetsModified = true;
                     });
}

// Record `segment`'s zip becomes `zip`; the default record when it has none.
void storeZip(Program& program, int segment, const std::string& zip) {
    // The record also holds house numbers and directions. Loading it first keeps them, and only
    // the zip is replaced.
    AddressRecord record = loadAddressRecord(program.files, program.pc.dos, segment).value_or(AddressRecord{});
    record.zip.assign(zip);
    if (!storeAddressRecord(program.files, program.pc.dos, segment, record))
        statusMessage(program, "--- Can't write address/zip to temporary file --- ");
}

void streetZip(Program& program, int s) {
    MapData& map = program.map;
    const AddressRecord record = loadAddressRecord(program.files, program.pc.dos, s).value_or(AddressRecord{});
    const std::string old(record.zip.view());
    // A zip starting with a dot stands for none, and the menu and prompt then say so instead of
    // showing the dot.
    const bool none = !old.empty() && old[0] == '.';
    const FieldQuestion question{
        none ? std::string("Zip: (none)  |Change |ESC ") : formatText("Zip: %-s  |Change |ESC ", old.c_str()),
        none ? std::string("Old Zip (none)  Enter new zip code: ")
             : formatText("Old Zip: %-s  Enter new zip code: ", old.c_str()),
        5};
    const auto zipOf = [](const std::string& typed) {
        const std::string zip = withoutWhiteSpace(typed);
        // Blanks are the way to remove a zip: "   " passes the test for empty in editField, is
        // trimmed to nothing here and becomes ".". The result has a value in both cases, so the
        // empty refusal text is not shown.
        return std::optional<std::string>(zip.empty() ? "." : zip);
    };
    // The result is not used, since editStreet stays in its menu after the zip whether it was
    // changed or not.
    editField(program, question, zipOf, "", [&](const std::string& zip) {
        // Stored before the question, so the answer No still leaves the chosen segment with its
        // new zip.
        storeZip(program, s, zip);
        // Sets the marks that highlightChain draws and the loop below reads, so it has to run
        // before both.
        markStreetChain(map, s);
        highlightChain(program);
        if (yesNoQuestion(program, kAllConnected)) {
            for (int i = 0; i < map.segmentCount; ++i) {
                const StreetSegment& seg = map.segments[size_t(i)];
                // Hidden segments and those outside the chain keep their zip. If s itself is
                // marked, it is stored again with the same value.
                if (!seg.shown() || !seg.connectedMark()) continue;
                storeZip(program, i, zip);
            }
        } else {
            restore_map_image(program.screen);
        }
        program.files.StreetsModified = true;
    });
}

bool streetName(Program& program, int s) {
    MapData& map = program.map;
    const std::string old(streetNameOf(map, map.segments[size_t(s)]));
    // The new name needs a slot of the name table.
    const auto nameWithRoom = [&](const std::string& name) {
        // A full table is refused in the parse step, before the chain is marked or a name
        // appended. With nameCount equal to kMaxStreetNames there is no free slot; one less still
        // leaves room for this name.
        return map.nameCount < kMaxStreetNames ? std::optional<std::string>(name) : std::nullopt;
    };
    return editField(
        program,
        {formatText("Street Name: %s |Change |ESC ", old.c_str()), formatText("[%s]  New Name: ", old.c_str()), 29},
        nameWithRoom, "The name memory is full -command cancelled.  <strike any key to continue>",
        [&](const std::string& name) {
            // The chain is marked while s still has its old name, the one it may share with its
            // neighbours. After the new index is set, s would no longer match them.
            markStreetChain(map, s);
            highlightChain(program);
            // The name is appended once, and every segment renamed below gets the same index, so a
            // long street uses one slot of the table.
            const int nameIndex = appendStreetName(map, program.files, name);
            // Set before the question, so that No renames this one segment and Yes extends the new
            // name to the marked ones.
            map.segments[size_t(s)].nameIndex = static_cast<int16_t>(nameIndex);
            if (yesNoQuestion(program, kAllConnected)) {
                for (int i = 0; i < map.segmentCount; ++i) {
                    StreetSegment& seg = map.segments[size_t(i)];
                    if (seg.shown() && seg.connectedMark()) seg.nameIndex = static_cast<int16_t>(nameIndex);
                }
            }
            redrawAndSave(program);
            program.files.StreetsModified = true;
        });
}

// --- Edit Place ------------------------------------------------------------

bool placeCoordinates(Program& program, int p) {
    Place& place = program.map.places[size_t(p)];
    return editField(program,
                     {formatText("Place Coordinates: %-d %-d |Change |ESC ", place.x, place.y),
                      formatText("Old X,Y: %-d, %-d     Enter new X,Y: ", place.x, place.y), 20},
                     parseWorldNumbers<2>, "The numbers are out of range. <strike any key to continue>",
                     [&](const std::array<int16_t, 2>& numbers) {
                         // The reference leads into the map, so the place has moved once both
                         // numbers are set; the redraw after them shows it at the new position.
                         place.x = numbers[0];
                         place.y = numbers[1];
                         redrawAndSave(program);
                         program.files.PlacesModified = true;
                     });
}

// A typed text taken as it is.
std::optional<std::string> asTyped(const std::string& typed) { return typed; }

// Spaces go first, as Insert takes a type: "a b" is the type "ab"; the
// type has at most five characters.
bool placeType(Program& program, int p) {
    Place& place = program.map.places[size_t(p)];
    const std::string old(place.type.view());
    return editField(program,
                     {formatText("Place Type: %-s  |Change |ESC ", old.c_str()),
                      formatText("Old Type: %-s,     Enter new Type: ", old.c_str()), 5, true},
                     asTyped, "", [&](const std::string& type) {
                         // Cuts the text to five characters whatever the length of the answer:
                         // "abcdefg" would be stored as "abcde".
                         place.type.assign(type.substr(0, 5));
                         program.files.PlacesModified = true;
                     });
}

// The old name is copied before the question because the menu line and the prompt are built from
// it, while the place itself is changed through the reference.
bool placeName(Program& program, int p) {
    Place& place = program.map.places[size_t(p)];
    const std::string old(place.name.view());
    return editField(program,
                     {formatText("Place Name: %s |Change |ESC ", old.c_str()),
                      formatText("Old Name: %s, New Name: ", old.c_str()), 29},
                     asTyped, "", [&](const std::string& name) {
                         place.name.assign(name);
                         program.files.PlacesModified = true;
                     });
}

}  // namespace

// Draws the segments that are shown, on the screen and marked as connected; markStreetChain must
// have set the marks before. Nothing is saved, so restoring the map image removes the highlight.
// The address editor uses it for the same purpose.
void highlightChain(Program& program) {
    const MapData& map = program.map;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[size_t(i)];
        if (s.shown() && s.onScreen() && s.connectedMark())
            draw_leg(program.screen, program.view, s.x1, s.y1, s.x2, s.y2, kThinLegs);
    }
}

void editCommand(Program& program) {
    RedrawState& redraw = program.redraw;
    const bool wideWas = redraw.wideStreets;
    const int passWas = redraw.widePass;
    // Streets are edited in the normal style. A wider one is switched off and the map drawn again
    // and saved, so that restores during editing show the normal style too.
    if (redraw.widePass > kNormalStyle) {
        redraw.wideStreets = false;
        redraw.widePass = kNormalStyle;
        redrawAndSave(program);
    }
    SelectionBox box = selectionBox(program.view, program.screen.adapter);
    showMenuLineFor(program, kEditMenu, 'S');
    for (;;) {
        // Kept from before the key is read, because the key may move the cursor and the box must
        // be removed where it was drawn.
        const WorldPoint at = program.view.cursor;
        zoom_box(program.screen, program.view, at.x, at.y, box.halfWidth, box.halfHeight);
        const KeyCode key = nextKeyMovingCursor(program);
        // When scrolling has redrawn the map, the box is already gone and drawing it again would
        // leave one behind. The flag is cleared so that the next key is judged afresh; otherwise
        // the second drawing removes the box.
        if (program.settings.scroll && program.input.mapRedrawn) {
            program.input.mapRedrawn = false;
            showMenu(program, kEditMenu);
        } else {
            zoom_box(program.screen, program.view, at.x, at.y, box.halfWidth, box.halfHeight);
        }
        highlightForKey(program, key);
        switch (upperKey(key)) {
            case 'H':
                showHelpFile(program, "edit.hlp");
                restore_map_image(program.screen);
                showMenu(program, kEditMenu);
                break;
            case 'S': {
                MapData& map = program.map;
                // Collected before the kind of item is known, since the Endpoint(s) choice of
                // editStreet reads this selection later.
                selectEndsInBox(map, program.view.cursor, box, program.edit.selectedEnds);
                const int place = place_under_cursor(map, program.view);
                const int street = street_on_screen_under_cursor(map, program.view);
                // A place wins over a street when both are under the cursor, so a place lying on a
                // street can still be chosen.
                if (place >= 0)
                    editPlace(program, place);
                else if (street >= 0)
                    editStreet(program, street);
                else
                    refuse(program, "Nothing is under the cursor!   <strike any key to continue>");
                // The edit may have zoomed the map, for example from the node menu, so the box is
                // computed again for the present view.
                box = selectionBox(program.view, program.screen.adapter);
                showMenuLineFor(program, kEditMenu, 'S');
                break;
            }
            case Key::Esc:
                // ESC is the one way out of the loop, so the style put aside at the start is given
                // back here. No redraw is made at this point.
                redraw.wideStreets = wideWas;
                redraw.widePass = passWas;
                return;
            default: break;
        }
    }
}

// A field function that returns true has applied its change, and the menu ends; false leads back
// to the menu for another choice. Zip and Help stay in the menu in either case.
void editStreet(Program& program, int s) {
    nameLabel(program, streetNameOf(program.map, program.map.segments[size_t(s)]));
    showMenuLineFor(program, kStreetMenu, 'E');
    for (;;) {
        switch (upperKey(menuAnswer(program))) {
            case 'A':
                editAddress(program, s);
                // editAddress can return with highlights and point markers on the screen; this
                // wipes them.
                restore_map_image(program.screen);
                return;
            case 'E': endpoints(program, s); return;
            case '+':
                if (streetCoordinates(program, s)) return;
                break;
            case '#':
                if (streetType(program, s)) return;
                break;
            case 'Z': streetZip(program, s); break;
            case 'N':
                if (streetName(program, s)) return;
                break;
            case 'H':
                showHelpFile(program, "edit_st.hlp");
                restore_map_image(program.screen);
                break;
            case Key::Esc: restore_map_image(program.screen); return;
            default: break;
        }
        showMenu(program, kStreetMenu);
    }
}

// Stretches bands from the selected ends' fixed points to the cursor. Segment coordinates stay as
// they are until Save, so ESC needs no undo.
void nodeEdit(Program& program) {
    Screen& screen = program.screen;
    showMenuLineFor(program, kNodeMenu, 'S');
    for (;;) {
        // The cursor mark and the bands are drawn at this position and removed at the same one,
        // although the key read in between may have moved the cursor.
        const WorldPoint at = program.view.cursor;
        drawMapCursor(program, at.x, at.y);
        drawRubberBands(program, at);
        const KeyCode key = nextKeyMovingCursor(program);
        if (program.settings.scroll && program.input.mapRedrawn) {
            program.input.mapRedrawn = false;
            showMenu(program, kNodeMenu);
        } else {
            drawRubberBands(program, at);  // drawn twice: gone
            drawMapCursor(program, at.x, at.y);
        }
        highlightForKey(program, key);
        switch (upperKey(key)) {
            case '@':
                main_map(program);
                showMenuLineFor(program, kNodeMenu, '@');
                // Help restores the saved image, so it has to hold the main map from here on.
                save_map_image(screen);
                break;
            case 'Z':
                zoom_command(program);
                showMenuLineFor(program, kNodeMenu, 'Z');
                break;
            case 'H':
                showHelpFile(program, "edit_st.hlp");
                restore_map_image(screen);
                showMenuLineFor(program, kNodeMenu, 'H');
                break;
            case 'M':
                if (move_command(program)) save_map_image(screen);
                showMenuLineFor(program, kNodeMenu, 'M');
                break;
            case 'S': {
                MapData& map = program.map;
                const SelectedEnds& selected = program.edit.selectedEnds;
                for (int i = 0; i < selected.count(); ++i) {
                    const SelectedEnd& e = selected.ends[size_t(i)];
                    const StreetSegment& s = map.segments[size_t(e.segment)];
                    // The old line is painted dark before the move, because s refers to the
                    // segment itself and its coordinates are new afterwards.
                    draw_street_segment(program, s.x1, s.y1, s.x2, s.y2, kStyleDarkBand, 1);
                    moveSelectedEnd(map, e, program.view.cursor);
                }
                // Runs after the loop, once the ends have moved: it shows the new lines and
                // repaints streets that the dark bands crossed.
                draw_streets(program);
                program.files.StreetsModified = true;
                save_map_image(screen);
                return;
            }
            // No end has been moved, so only the status line is cleared; endpoints restores the
            // picture.
            case Key::Esc: clearStatusLine(program); return;
            default: break;
        }
    }
}

void editPlace(Program& program, int p) {
    nameLabel(program, program.map.places[size_t(p)].name.view());
    showMenuLineFor(program, kPlaceMenu, 'R');
    for (;;) {
        const KeyCode key = upperKey(menuAnswer(program));
        // These three ask their question over a clean map, without the name label. Relocate does
        // its own restore below.
        if (key == '+' || key == '#' || key == 'N') restore_map_image(program.screen);
        switch (key) {
            case 'R':
                restore_map_image(program.screen);
                relocatePlace(program, p);
                return;
            case '+':
                if (placeCoordinates(program, p)) return;
                break;
            case '#':
                if (placeType(program, p)) return;
                break;
            case 'N':
                if (placeName(program, p)) return;
                break;
            case 'T': editPlaceText(program, p); return;
            case 'H':
                showHelpFile(program, "edit_pl.hlp");
                restore_map_image(program.screen);
                // The restore after help took the label away, so it is written again before the
                // menu returns.
                nameLabel(program, program.map.places[size_t(p)].name.view());
                break;
            case Key::Esc: restore_map_image(program.screen); return;
            default: break;
        }
        showMenu(program, kPlaceMenu);
    }
}

// The place keeps its coordinates while the cursor is moved about, and takes the cursor's position
// on Save; ESC leaves it where it was.
void relocatePlace(Program& program, int p) {
    showMenuLineFor(program, kRelocateMenu, 'S');
    for (;;) {
        const KeyCode key = placementStep(program, kRelocateMenu);
        switch (upperKey(key)) {
            case 'H':
                showHelpFile(program, "edit_pl.hlp");
                restore_map_image(program.screen);
                showMenuLineFor(program, kRelocateMenu, 'H');
                break;
            case 'S': {
                MapData& map = program.map;
                Place& place = map.places[size_t(p)];
                // The old token is painted over in colour 0 while place still has its old
                // position; after the assignments below that position is lost.
                draw_map_token(program, place.x, place.y, 0, 4, kTokenSolidBox);
                place.x = program.view.cursor.x;
                place.y = program.view.cursor.y;
                // The mark is cleared only when the token was really drawn at the new position;
                // otherwise notDrawn keeps its value.
                if (draw_place_token(program, place.x, place.y, program.settings.placeTokenColour)) place.notDrawn = 0;
                // The solid box painted over the old token may have covered street lines, so the
                // streets are drawn again before the picture is saved.
                draw_streets(program);
                program.files.PlacesModified = true;
                save_map_image(program.screen);
                return;
            }
            case Key::Esc: clearStatusLine(program); return;
            default: break;
        }
    }
}

}  // namespace tolvane
