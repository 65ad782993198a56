/*
 * Lets the user pick two points on one street, give each a house number and compass direction, and
 * have address records written for segments of that street. editAddress marks the street's chain,
 * copies the marks and runs the key loop; pickPoint fills the two points, which are locals of that
 * loop and end with it. Save passes both points to layAddressRanges, which calls back to ask for
 * the opposite direction, to offer a segment and to test for ESC. The marks in the map are shared
 * with other commands, so they are put back from the copy before a point is searched and before
 * the ranges are laid.
 */
#include "edit/address_ranges_command.h"

#include <string>
#include <string_view>

#include "display/geometry.h"
#include "display/map_view.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "edit/address_ranges.h"
#include "edit/edit_command.h"
#include "edit/placement_command.h"
#include "edit/street_edit.h"
#include "input/input_events.h"
#include "mapdata/int_math.h"
#include "program.h"
#include "route/route_drawing.h"
#include "search/address_search.h"
#include "search/address_search_command.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/settings_record.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"

namespace tolvane {

namespace {

// editAddress has cases for A, B, S, H and ESC. The other letters in the line fall to its default
// case if placementStep returns them, and leave both points as they are.
constexpr const char* kAddressMenu = "Edit Address: |A-point |B-point |Save |Identify |@main |Zoom |Move |Help |ESC";
constexpr int kMarkColourSlot = 8;

void notice(Program& program, std::string_view message) {
    statusMessage(program, message);
    strikeAnyKeyWaitOnMessage(program);
}

// 0x1B is the ASCII code of ESC. Another value read here is compared and dropped, so a different
// key typed while the ranges are laid does not reach a later menu.
bool escPending(Program& program) { return program.pc.directConsoleInput() == 0x1B; }

// An unset point draws nothing, so pickPoint can pass the second point without testing it first.
void markPoint(Program& program, const PickedPoint& point) {
    if (point.set)
        draw_map_token(program, point.at.x, point.at.y, program.screen.colourTable[kMarkColourSlot], 2, kTokenSolidBox);
}

// Pick point A or B at the cursor (`other` is the second point).
void pickPoint(Program& program, KeyCode key, PickedPoint& point, const PickedPoint& other, const ChainMarks& chain) {
    MapData& map = program.map;
    // The search below gets the map but not the saved copy, so the marks in the map must be those
    // of the edited street again before it runs.
    restoreChainMarks(map, chain);
    WorldPoint nearest;
    const int segment = nearestChainSegment(map, program.view.cursor.x, program.view.cursor.y, nearest);
    // A negative index means that no segment was found. The point is still untouched here, so an
    // earlier pick stays valid.
    if (segment < 0) {
        notice(program, "Can't find a close street segment. <strike any key>");
        showMenuLineFor(program, kAddressMenu, key);
        return;
    }
    point.at = nearest;
    point.segment = segment;
    // Restoring the picture wipes the marker of an earlier pick of this point, and with it the
    // highlight and the second marker, so both are drawn again.
    restore_map_image(program.screen);
    highlightChain(program);
    // The new point has no number yet and may still be unset, which markPoint would skip. A copy
    // with the flag raised gets the marker drawn while the real flag waits for the address.
    PickedPoint shown = point;
    shown.set = true;
    markPoint(program, shown);
    markPoint(program, other);
    int32_t number = 0;
    std::string direction;
    if (!askStreetAddress(program, number, direction)) {
        restore_map_image(program.screen);
        showMenuLineFor(program, kAddressMenu, key);
        return;
    }
    point.number = number;
    point.direction = direction;
    // Raised last, once number and direction are both stored, because Save takes this flag as
    // proof of a complete point.
    point.set = true;
    showMenuLineFor(program, kAddressMenu, key);
}

// One segment shown and, when the user saves it, its numbers stored.
bool assignAddressRange(Program& program, int s, double positionA, double positionB, const RangeRule& rule) {
    MapData& map = program.map;
    MapView& view = program.view;
    const StreetSegment& seg = map.segments[size_t(s)];
    // A segment outside the window is brought into view before the question about it. The cursor
    // goes to its middle: x1 = 100 and x2 = 301 give 100 + 201 * 0.5 = 200.5, which trunc16 turns
    // into a whole coordinate.
    if (!segment_meets_rect(view.x1, view.y1, view.x2, view.y2, seg.x1, seg.y1, seg.x2, seg.y2)) {
        program.view.cursor = {trunc16(seg.x1 + (seg.x2 - seg.x1) * 0.5), trunc16(seg.y1 + (seg.y2 - seg.y1) * 0.5)};
        centre_on_cursor(view, program.view.cursor);
        redraw_map(program);
    }
    // Wipes the segment offered before, so that the thin line marks just the one in question.
    restore_map_image(program.screen);
    draw_leg(program.screen, view, seg.x1, seg.y1, seg.x2, seg.y2, kThinLegs);
    if (!yesNoQuestion(program, "SAVE this street address area? ")) return false;
    const std::optional<AddressEnds> ends = addressEnds(rule, positionA, positionB);
    if (!ends) {
        highlightedStatusMessage(program, "The address numbers are out of range.  <strike any key>");
        strikeAnyKeyWaitOnMessage(program);
        return false;
    }
    // The record also holds the zip, so an existing one is loaded and only its address fields are
    // replaced; a segment without a record starts from the default.
    AddressRecord record = loadAddressRecord(program.files, program.pc.dos, s).value_or(AddressRecord{});
    record.addressA = ends->addressA;
    record.directionA.assign(ends->directionA);
    record.addressB = ends->addressB;
    record.directionB.assign(ends->directionB);
    if (!storeAddressRecord(program.files, program.pc.dos, s, record))
        statusMessage(program, "--- Can't write address/zip to temporary file --- ");
    // The ranges reach the street file with its next write, so the map
    // counts as changed.
    program.files.StreetsModified = true;
    return true;
}

// The callbacks capture program by reference. That holds because the dialogue is a local used
// during the one layAddressRanges call.
void saveAddressRanges(Program& program, const PickedPoint& a, const PickedPoint& b) {
    RangeDialogue dialogue;
    dialogue.askOpposite = [&] {
        return normaliseDirection(askText(program, "Enter opposite compass direction (if needed): ", 2));
    };
    dialogue.offer = [&](int s, double positionA, double positionB, const RangeRule& rule) {
        return assignAddressRange(program, s, positionA, positionB, rule);
    };
    dialogue.stop = [&] { return escPending(program); };
    switch (layAddressRanges(program.map, a, b, dialogue)) {
        case RangeOutcome::TooClose:
            notice(program, "The points selected are too close together to use.  <strike any key>");
            break;
        case RangeOutcome::NoConnection: notice(program, "Can't find a connecting distance. <strike any key>"); break;
        case RangeOutcome::Laid: break;
    }
}

}  // namespace

void editAddress(Program& program, int s) {
    MapData& map = program.map;
    PickedPoint a, b;
    restore_map_image(program.screen);
    statusMessage(program, "One moment please...");
    // The order matters: highlightChain draws the segments marked here, and saveChainMarks copies
    // those same marks.
    markStreetChain(map, s);
    highlightChain(program);
    const ChainMarks chain = saveChainMarks(map);
    showMenuLineFor(program, kAddressMenu, 'S');
    for (;;) {
        const KeyCode key = placementStep(program, kAddressMenu);
        switch (upperKey(key)) {
            case 'A': pickPoint(program, key, a, b, chain); break;
            case 'B': pickPoint(program, key, b, a, chain); break;
            case 'S':
                restoreChainMarks(map, chain);
                // With a point missing the loop goes on, so the point already picked is kept.
                if (!a.set || !b.set) {
                    notice(program, "You must select two points first.  <strike any key>");
                    showMenuLineFor(program, kAddressMenu, 'S');
                    break;
                }
                saveAddressRanges(program, a, b);
                showMenuLineFor(program, kAddressMenu, 'S');
                // Save ends the editor whatever the outcome of the laying; both points are gone
                // after this.
                return;
            case 'H':
                showHelpFile(program, "edit_st.hlp");
                restore_map_image(program.screen);
                showMenuLineFor(program, kAddressMenu, 'H');
                // The restored picture has no chain highlight, so it is drawn again from the marks
                // in the map.
                highlightChain(program);
                break;
            // The highlight is still on the screen here; editStreet restores the map image after
            // the call.
            case Key::Esc: return;
            default: break;
        }
    }
}

}  // namespace tolvane
