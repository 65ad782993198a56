/*
 * Runs the Insert dialogues: each asks for what it needs, then loops on keys until its item is
 * saved or dropped. A street lives in a local StreetDrawing while drawStreet adds and removes
 * nodes, and saveStreet turns its legs into segments that share one name entry. The compass and
 * the mile scale go through placeMark, which a Mark tells what to draw, erase and store. The loops
 * lean on the saved map picture: it is put back to wipe trial drawing and saved again once an item
 * is accepted, so the order of those calls matters.
 */
#include "edit/insert_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "display/map_view.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "display/view_commands.h"
#include "edit/map_changes.h"
#include "edit/placement_command.h"
#include "input/cursor_movement.h"
#include "input/input_events.h"
#include "mapdata/file_names.h"
#include "program.h"
#include "route/route_drawing.h"
#include "search/identify_command.h"
#include "ui/help_viewer.h"
#include "ui/label_command.h"
#include "ui/menu_line.h"
#include "ui/popup_list.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"

namespace tolvane {

namespace {

constexpr const char* kStreetMenu = "Insert Street: |INS |DEL |@main map |Zoom |Move |Identify |Help |Save |ESC ";
constexpr const char* kPlaceMenu = "Insert Place: |Save |Identify |@main map |Zoom |Move |Help |ESC ";
constexpr int kMaxNodes = 99;

// A refusal on the status line, then the timed wait.
void refuse(Program& program, std::string_view message) {
    highlightedStatusMessage(program, message);
    strikeAnyKeyWaitOnMessage(program);
}

// The street being drawn: its nodes (node i-1 to node i is leg i) and type.
struct StreetDrawing {
    // Only entries below count are valid. Del just lowers count, even to 0, and the next Ins then
    // sets a new first node.
    std::array<WorldPoint, kMaxNodes> nodes{};
    int count = 0;
    StreetType type;
};

// One leg in its type's style. The legs are drawn one by one over the map,
// so always in the normal style: the dark insides of the second wide pass
// alone would leave an inserted street invisible at close zoom.
void drawLeg(Program& program, WorldPoint a, WorldPoint b, int type) {
    // The pass belongs to the shared redraw state, so the old value is put back after the leg.
    const int pass = program.redraw.widePass;
    program.redraw.widePass = kNormalStyle;
    draw_street_segment(program, a.x, a.y, b.x, b.y, type, 1);
    program.redraw.widePass = pass;
}

void drawLegs(Program& program, const StreetDrawing& street) {
    for (int i = 1; i < street.count; ++i)
        drawLeg(program, street.nodes[size_t(i) - 1], street.nodes[size_t(i)], street.type.typeNumber);
}

void rubberBand(Program& program, const StreetDrawing& street, WorldPoint to) {
    // With all nodes deleted there is no point to stretch the line from.
    if (street.count < 1) return;
    const WorldPoint from = street.nodes[size_t(street.count) - 1];
    draw_leg(program.screen, program.view, from.x, from.y, to.x, to.y, 0);
}

void addNode(Program& program, StreetDrawing& street) {
    // This limit must agree with kMaxNodes: with 98 nodes 99 >= 100 fails and the new one takes
    // the last index, 98; with 99 nodes it is refused.
    if (street.count + 1 >= 100) {
        refuse(program, "--- Memory Full--- strike any key to continue");
        showMenuLineFor(program, kStreetMenu, Key::Ins);
        return;
    }
    const WorldPoint at = program.view.cursor;
    // A second Ins on the same spot would make a leg of no length. Only the last node is compared,
    // so a street may come back to an earlier node and close a loop.
    if (street.count >= 1 && at == street.nodes[size_t(street.count) - 1]) return;
    restore_map_image(program.screen);
    street.nodes[size_t(street.count++)] = at;
    drawLegs(program, street);
    highlightForKey(program, Key::Ins);
}

// Save: true when the command is done (saved or refused for lack of room),
// false to go on drawing.
bool saveStreet(Program& program, const StreetDrawing& street, std::string_view name, const AddressRecord& work) {
    MapData& map = program.map;
    clearStatusLine(program);
    // One node has no leg yet. Returning false keeps the nodes, so the user can go on from there.
    if (street.count < 2) {
        refuse(program, "You must INSERT a street before it can be saved. <strike any key>");
        showMenuLineFor(program, kStreetMenu, 'S');
        return false;
    }
    restore_map_image(program.screen);
    // The name goes in before the legs because each segment stores its index. On failure no
    // segment has been added yet.
    const int nameIndex = appendStreetName(map, program.files, name);
    if (nameIndex < 0) {
        refuse(program, "The name memory is full -command cancelled.  <strike any key to continue>");
        return true;
    }
    // The legs that fit are added; each one beyond the segment table's
    // capacity is skipped with the message.
    for (int i = 1; i < street.count; ++i) {
        const WorldPoint a = street.nodes[size_t(i) - 1], b = street.nodes[size_t(i)];
        // The loop goes on after a refusal, but later legs are refused too. Five nodes make four
        // legs; with room for two segments, legs 1 and 2 are stored and legs 3 and 4 only give the
        // message.
        const int segment = appendSegment(map, program.files, a, b, street.type, nameIndex);
        if (segment < 0) {
            statusMessage(program, "--- Streets Memory is Full --- ");
            continue;
        }
        // A "." is what insertStreet puts in for an empty zip answer, and then no record is
        // written. Otherwise the same record is stored under each new segment's own index. A
        // failed write leaves the segment in the map.
        if (work.zip.view() != ".") {
            if (!storeAddressRecord(program.files, program.pc.dos, segment, work))
                statusMessage(program, "--- Can't write address/zip to temporary file --- ");
        }
        // Only stored legs get here, so a skipped leg is missing from the picture saved below as
        // well as from the map.
        drawLeg(program, a, b, street.type.typeNumber);
    }
    program.files.StreetsModified = true;
    save_map_image(program.screen);
    return true;
}

// The node loop of a street; the drawing starts with node 0 at the cursor.
void drawStreet(Program& program, StreetDrawing& street, std::string_view name, const AddressRecord& work) {
    Screen& screen = program.screen;
    showMenuLineFor(program, kStreetMenu, Key::Ins);
    for (;;) {
        // The cursor is copied before the wait, which may move it. The second drawing must hit
        // exactly the points of the first to remove it.
        const WorldPoint at = program.view.cursor;
        drawMapCursor(program, at.x, at.y);
        rubberBand(program, street, at);
        const KeyCode key = nextKeyMovingCursor(program);
        // A scroll has replaced the picture and the marks with it, so drawing them a second time
        // would put them back. The legs are drawn anew instead, and the flag is cleared so that
        // the next pass removes its marks normally.
        if (program.settings.scroll && program.input.mapRedrawn) {
            program.input.mapRedrawn = false;
            drawLegs(program, street);
            setMenuLine(program.menu, kStreetMenu);
            drawMenuLine(program);
        } else {
            rubberBand(program, street, at);  // drawn twice: gone
            drawMapCursor(program, at.x, at.y);
        }
        highlightForKey(program, key);
        switch (upperKey(key)) {
            // Cases that end in break reach the leg and menu redraw below the switch; those that
            // end in continue have already done what they need.
            case '@': main_map(program); break;
            case 'Z': zoom_command(program); break;
            case 'M': move_command(program); break;
            case 'I': identify(program); break;
            case 'H':
                showHelpFile(program, "ins_st.hlp");
                restore_map_image(screen);
                break;
            case Key::Ins:
            case '0': addNode(program, street); continue;
            case Key::Del:
            case '.':
            case Key::Backspace:
                // Takes back the last node: from three nodes to two, one leg stays. The picture is
                // restored first because the removed leg is already drawn on it.
                if (street.count > 0) {
                    --street.count;
                    restore_map_image(screen);
                    drawLegs(program, street);
                    showMenuLineFor(program, kStreetMenu, Key::Del);
                }
                continue;
            case 'S':
                if (saveStreet(program, street, name, work)) return;
                continue;
            case Key::Esc:
                // Nothing has reached the map tables before Save, so wiping the legs from the
                // screen is all that ESC has to undo.
                restore_map_image(screen);
                clearStatusLine(program);
                return;
            default: continue;
        }
        // After main map, Zoom, Move, Identify and Help.
        drawLegs(program, street);
        showMenuLineFor(program, kStreetMenu, key);
    }
}

// The compass or the mile scale drawn with its top-left corner at a screen
// position, and the map picture put back under its last drawing.
struct Mark {
    bool compass;
    const char* menu;

    void draw(Program& program, ScreenPoint at) const {
        if (compass) {
            draw_compass(program, at.x, at.y);
            return;
        }
        // draw_mile_scale takes its place from the redraw state and not from an argument. The
        // trial place is swapped in for one drawing and the old one put back, so that only Save
        // changes it.
        ScreenPoint& place = program.redraw.mileScalePosition;
        const ScreenPoint kept = place;
        place = at;
        draw_mile_scale(program);
        place = kept;
    }
    void restoreUnder(Program& program) const {
        Screen& screen = program.screen;
        const RedrawState& r = program.redraw;
        if (compass && r.compassDrawn) {
            // Outside EGA the fine x is halved: a last x of 200 restores columns 100 to 131, on
            // EGA 200 to 263. The rows are not scaled.
            const int fine = screen.ega() ? 1 : 2;  // the compass place is on the fine grid
            const ScreenPoint last = r.lastCompassPlace;
            restore_map_rect(screen, last.x / fine, last.y, (last.x + 63) / fine, last.y + 33);
        } else if (!compass && r.mileScaleDrawn) {
            // The bar's background rows and the label under it, to the map's right edge.
            const ScreenPoint last = r.lastMileScalePlace;
            // A last y of 50 restores rows 48 to 61.
            restore_map_rect(screen, last.x, last.y - 2, screen.mapArea.right, last.y + 11);
        }
    }
    ScreenPoint& position(Program& program) const {
        return compass ? program.redraw.compassPosition : program.redraw.mileScalePosition;
    }
};

void placeMark(Program& program, const Mark& mark) {
    bool& scroll = program.settings.scroll;
    const bool scrollWas = scroll;
    // Scroll mode is off while the mark follows the cursor, because this loop has no handling for
    // a redrawn map. Both returns put the setting back, and a new way out must do the same.
    scroll = false;
    setMenuLine(program.menu, mark.menu);
    drawMenuLine(program);
    for (;;) {
        int16_t sx = program.view.cursor.x, sy = program.view.cursor.y;
        // The conversion overwrites its arguments, so it gets copies and the cursor stays in world
        // coordinates.
        world_to_screen(program.view, sx, sy);
        const ScreenPoint at{sx, sy};
        // The old drawing is erased before the new one is made; the other way round, overlapping
        // parts of the new mark would be wiped. On the first pass this takes away the mark at its
        // present place, if it is drawn.
        mark.restoreUnder(program);
        mark.draw(program, at);
        const KeyCode key = nextKeyMovingCursor(program);
        highlightForKey(program, key);
        switch (upperKey(key)) {
            case 'S':
                // Stores the place where the mark was last drawn, and the picture saved next
                // includes it there.
                mark.position(program) = at;
                save_map_image(program.screen);
                scroll = scrollWas;
                return;
            case 'H':
                showHelpFile(program, "insert.hlp");
                restore_map_image(program.screen);
                mark.draw(program, at);
                showMenuLineFor(program, mark.menu, 'H');
                break;
            case Key::Esc:
                mark.restoreUnder(program);
                scroll = scrollWas;
                return;
            default: break;  // the next pass draws it at the cursor
        }
    }
}

}  // namespace

void insertCommand(Program& program) {
    clearStatusLine(program);
    for (;;) {
        const KeyCode answer =
            popupList(program, false, {"     --- Insert ---", "Choose one item to insert:"},
                      {"Street", "Place", "Compass", "Mile scale", "Text", "Help - information", "ESC (exit)"});
        // The list goes before the choice is carried out, since insertStreet saves the map picture
        // almost at once.
        restoreListArea(program);
        switch (upperKey(answer)) {
            case 'S': insertStreet(program); return;
            case 'P': insertPlace(program); return;
            case 'C': insertCompass(program); return;
            case 'M': insertMileScale(program); return;
            case 'T': insertText(program); return;
            case 'H':
                showHelpFile(program, "insert.hlp");
                restore_map_image(program.screen);
                break;
            case Key::Esc: return;
            default: break;
        }
    }
}

void insertStreet(Program& program) {
    MapData& map = program.map;
    clearStatusLine(program);
    StreetDrawing street;
    // The first node is already set when the loop starts, so the first Ins at another point
    // completes a leg, while Ins with the cursor unmoved is ignored.
    street.nodes[0] = program.view.cursor;
    street.count = 1;
    save_map_image(program.screen);
    // Full tables are refused before the user types anything. This only proves room for one
    // segment, so saveStreet still tests each leg.
    if (map.segmentCount >= kMaxSegments) {
        restore_map_image(program.screen);
        refuse(program, "--- Streets Memory is Full ---  <strike any key to continue>");
        return;
    }
    if (map.nameCount >= kMaxStreetNames) {
        restore_map_image(program.screen);
        refuse(program, "The name memory is full -command cancelled.  <strike any key to continue>");
        return;
    }
    const std::string type = askText(program, "Enter type (0=highway, 1=side street, 2=dotted line : ", 5);
    // An empty type or name drops the command; an empty zip does not.
    if (type.empty()) return;
    street.type = parseStreetType(type);
    const std::string name = askText(program, "Enter the street name: ", 29);
    if (name.empty()) return;
    AddressRecord work;
    const std::string zip = withoutWhiteSpace(askText(program, "Enter the street's zip code: ", 5));
    // White space is removed first, so an answer of blanks counts as empty and becomes the "."
    // that saveStreet tests for.
    work.zip.assign(zip.empty() ? "." : zip);
    drawStreet(program, street, name, work);
}

void insertPlace(Program& program) {
    MapData& map = program.map;
    // The Save case uses the index from appendPlace without a test and relies on this check for
    // room.
    if (map.placeCount >= kMaxPlaces) {
        refuse(program, "--- Places Memory is Full ---  <strike any key to continue>");
        return;
    }
    const std::string type = withoutWhiteSpace(askText(program, "Enter the type of place: ", 5));
    if (type.empty()) return;
    const std::string name = askText(program, "Enter the place name: ", 29);
    showMenuLineFor(program, kPlaceMenu, 'S');
    for (;;) {
        // The keys i, @, z and m come back already handled and fall through to the default case.
        const KeyCode key = placementStep(program, kPlaceMenu);
        switch (upperKey(key)) {
            case 'H':
                showHelpFile(program, "insert.hlp");
                restore_map_image(program.screen);
                showMenuLineFor(program, kPlaceMenu, 'H');
                break;
            case 'S': {
                const WorldPoint at = program.view.cursor;
                const int index = appendPlace(map, program.files, at, type, name);
                draw_place_token(program, at.x, at.y, program.settings.placeTokenColour);
                save_map_image(program.screen);
                clearStatusLine(program);
                // appendPlace marks a new place as not drawn, but its token has just been put on
                // the screen.
                map.places[size_t(index)].notDrawn = 0;
                return;
            }
            case Key::Esc: clearStatusLine(program); return;
            default: break;
        }
    }
}

void insertCompass(Program& program) { placeMark(program, {true, "Insert Compass: |Save |Help |ESC "}); }

void insertMileScale(Program& program) { placeMark(program, {false, "Insert mile scale: |Save |Help |ESC "}); }

}  // namespace tolvane
