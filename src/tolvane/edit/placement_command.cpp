/*
 * Provides the shared cursor pass for placing things: mark the cursor, wait for one key, remove
 * the mark, then handle the key or hand it back. The menu line is rebuilt through showMenuLineFor
 * after a scroll or a key handled here.
 */
#include "edit/placement_command.h"

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "display/view_commands.h"
#include "input/cursor_movement.h"
#include "program.h"
#include "search/identify_command.h"
#include "ui/menu_line.h"

namespace tolvane {

void showMenuLineFor(Program& program, std::string_view menuLine, KeyCode key) {
    MenuState& menu = program.menu;
    setMenuLine(menu, menuLine);
    for (int i = 1; i <= menu.wordCount(); ++i) {
        // Words count from 1, and the first match wins.
        if (upperKey(menu.hotKeys[i]) == upperKey(key)) {
            menu.highlightedWord = i;
            break;
        }
    }
    drawMenuLine(program);
}

KeyCode placementStep(Program& program, std::string_view menuLine) {
    Screen& screen = program.screen;
    // The wait may move the cursor, so the mark is removed at this copy.
    const WorldPoint at = program.view.cursor;
    drawMapCursor(program, at.x, at.y);
    const KeyCode key = nextKeyMovingCursor(program);
    // After a scroll the mark is gone with the old picture; a second cross would draw it again.
    if (program.settings.scroll && program.input.mapRedrawn) {
        program.input.mapRedrawn = false;
        showMenuLineFor(program, menuLine, '@');
    } else {
        drawMapCursor(program, at.x, at.y);  // the second cross removes the first
    }
    highlightForKey(program, key);
    switch (upperKey(key)) {
        case 'I': identify(program); break;
        case '@':
            main_map(program);
            save_map_image(screen);
            break;
        case 'Z': zoom_command(program); break;
        case 'M':
            if (move_command(program)) save_map_image(screen);
            break;
        default: return key;
    }
    showMenuLineFor(program, menuLine, key);
    return key;
}

}  // namespace tolvane
