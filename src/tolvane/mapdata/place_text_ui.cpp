/*
 * Puts a place's name, held in memory, on the top row, then reads its text from the place file in
 * use, opened anew on each call. The start of the place's block is sought, its first two lines are
 * passed over, and the rest is shown until the next separator, the last screen row or the end of
 * the file.
 */
#include "mapdata/place_text_ui.h"

#include "display/video_layer.h"
#include "input/input_events.h"
#include "mapdata/format_text.h"
#include "mapdata/place_file.h"
#include "mapdata/text_bytes.h"
#include "mapdata/text_lines.h"
#include "program.h"
#include "ui/text_window.h"

namespace tolvane {

void showPlaceText(Program& program, int placeIndex) {
    if (placeIndex < 0 || placeIndex >= program.map.placeCount) return;
    pc::Dos& dos = program.pc.dos;
    const int handle = dos.open(program.files.PlaceFileName, pc::OpenMode::Read);
    if (handle < 0) {
        writeLine(program, "Can't read place file. <strike any key to continue>");
        // Without the file the screen is not cleared, and this path waits for its own key.
        waitForAnyKey(program);
        return;
    }
    Screen& screen = program.screen;
    const Place& place = program.map.places[static_cast<size_t>(placeIndex)];
    clear_screen(screen);
    set_text_cursor(screen, 0, 0);
    write_text(screen, formatText("--- %s ---", place.name.c_str()), 7);
    // A negative offset leaves just the heading on the screen.
    if (place.textOffset >= 0) {
        DosLineReader reader(dos, handle);
        std::string line;
        reader.seek(place.textOffset);
        reader.next(line);  // the separator
        reader.next(line);  // the place line
        // One row for each text line, as far as the screen reaches.
        for (int row = 1; row < screen.textRows && reader.next(line) && !isSeparatorLine(line); ++row) {
            std::string shown = translateTextLine(line);
            if (!shown.empty() && shown.back() == '\n') shown.pop_back();
            set_text_cursor(screen, row, 0);
            write_text(screen, shown, 7);
        }
    }
    dos.close(handle);
}

}  // namespace tolvane
