/*
 * Removes a street segment or a place after showing which one is meant and asking yes or no.
 * deleteCommand shows the list and hands over to one of two functions, each of which finds the
 * item under the cursor, asks, deletes and brings the picture up to date. The saved map image ties
 * the steps together: a cancelled deletion restores it to wipe the highlight, and a redraw after a
 * deletion has to be saved or the next restore would show the old map.
 */
#include "edit/delete_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "display/map_view.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "edit/map_changes.h"
#include "edit/street_edit.h"
#include "input/input_events.h"
#include "program.h"
#include "search/identify.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/popup_list.h"
#include "ui/status_line.h"

namespace tolvane {

namespace {

void refuse(Program& program, std::string_view message) {
    highlightedStatusMessage(program, message);
    strikeAnyKeyWaitOnMessage(program);
}

// The name goes into the question, so the user can tell which of several close items was hit
// before answering.
bool confirmDelete(Program& program, std::string_view name) {
    std::string question = " Do you want to delete ";
    question += name;
    question += "? ";
    return yesNoQuestion(program, question);
}

void deleteStreet(Program& program) {
    MapData& map = program.map;
    Screen& screen = program.screen;
    // A negative index means that nothing was hit; it must be ruled out before it is used as a
    // subscript.
    const int k = street_on_screen_under_cursor(map, program.view);
    if (k < 0) {
        refuse(program, "No street is under the cursor. <strike any key to continue>");
        return;
    }
    const StreetSegment s = map.segments[size_t(k)];
    draw_street_segment(program, s.x1, s.y1, s.x2, s.y2, kStyleXorBand, 1);
    if (!confirmDelete(program, streetNameOf(map, s))) {
        restore_map_image(screen);
        return;
    }
    statusMessage(program, "One moment please...");
    // Painted dark before the deletion, while the segment still has its entry in the map. If
    // deleteSegment fails, restoring the image brings the street back.
    draw_street_segment(program, s.x1, s.y1, s.x2, s.y2, kStyleDarkBand, 1);
    const bool deleted = deleteSegment(map, program.files, program.pc.dos, k, [&](int remaining) {
        // The usual text is 13 characters, 6 for "time:[", 6 for the number and 1 for the bracket,
        // so it fits with its terminator. Up to 8 digits fit; snprintf cuts anything longer
        // instead of overrunning the buffer.
        char text[16];
        std::snprintf(text, sizeof text, "time:[%6d]", remaining);
        set_text_cursor(screen, kStatusRow, 65);
        write_text(screen, text, 7);
    });
    if (!deleted) {
        // The address records could not be moved: street and records stay.
        refuse(program, "--- Can't move the address/zip records - nothing deleted ---  <strike any key to continue>");
        restore_map_image(screen);
        return;
    }
    statusMessage(program, "One moment please...");
    redraw_streets_only(program);
    // Saved after the redraw, so that a later restore does not bring the deleted street back.
    save_map_image(screen);
}

void deletePlaceUnderCursor(Program& program) {
    MapData& map = program.map;
    Screen& screen = program.screen;
    MapView& view = program.view;
    const SelectionBox box = selectionBox(view, screen.adapter);
    zoom_box(screen, view, program.view.cursor.x, program.view.cursor.y, box.halfWidth, box.halfHeight);
    const int k = place_under_cursor(map, view);
    if (k < 0) {
        refuse(program, "No place is under the cursor. <strike any key to continue>");
        restore_map_image(screen);
        return;
    }
    // The name is read from the table here because the entry at k is no longer this place once
    // deletePlace has run.
    if (!confirmDelete(program, map.places[size_t(k)].name.view())) {
        restore_map_image(screen);
        return;
    }
    deletePlace(map, program.files, k);
    // Yes refreshes the saved image before the restore below. No skips that, and the restore shows
    // the image saved before the deletion.
    if (yesNoQuestion(program, "The place has been deleted. Do you wish to redraw the screen?")) {
        redraw_map(program);
        save_map_image(screen);
    }
    restore_map_image(screen);
}

}  // namespace

// Help and unknown answers show the list again; the two deletions and ESC leave the loop, whether
// or not something was deleted.
void deleteCommand(Program& program) {
    for (;;) {
        const KeyCode answer = popupList(program, false, {"     --- Delete ---", "Choose one item to delete:"},
                                         {"Street", "Place", "Help - information", "ESC"});
        // The list has to leave the screen before the answer is handled, since the deletions draw
        // on the map and ask about what is visible there.
        restoreListArea(program);
        switch (upperKey(answer)) {
            case 'H':
                showHelpFile(program, "delete.hlp");
                restore_map_image(program.screen);
                break;
            case 'S': deleteStreet(program); return;
            case 'P': deletePlaceUnderCursor(program); return;
            case Key::Esc: return;
            default: break;
        }
    }
}

}  // namespace tolvane
