#include "shell/command_loop.h"

#include "display/primitives.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "display/view_commands.h"
#include "edit/delete_command.h"
#include "edit/edit_command.h"
#include "edit/insert_command.h"
#include "input/cursor_movement.h"
#include "input/input_events.h"
#include "mapdata/file_commands.h"
#include "program.h"
#include "route/route_command.h"
#include "search/identify_command.h"
#include "search/places_command.h"
#include "search/streets_command.h"
#include "shell/shell_commands.h"
#include "ui/label_command.h"
#include "ui/menu_line.h"
#include "ui/print_map_command.h"
#include "ui/set_command.h"
#include "ui/status_line.h"

namespace tolvane {

namespace {

// The last word of each page has the space as its hot key: space pages on.
constexpr const char* kMainMenuLines[3] = {
    " |Border |Edit |Files |Help |Identify |Label |Move | ...space (more)...",
    " |Places |Route |Streets |Zoom |-set |*print |DOS |Quit | ...space (more)...",
    " |#mouse |!redraw |@main map |+x,y |$clear |INSert |DELete | ...space (more)...",
};

void placesIfInMemory(Program& program) {
    if (program.map.placeCount > 0) {
        placesCommand(program);
        return;
    }
    statusMessage(program, "No places are in memory now - you need to read a place file first.");
    shortWait(program);
}

// The command of one key; false when the key has none.
bool runCommand(Program& program, KeyCode key, bool& quit) {
    Screen& screen = program.screen;
    switch (upperKey(key)) {
        case 'B':
            restore_map_image(screen);
            borders_command(program);
            save_map_image(screen);
            break;
        case 'D': dosShellCommand(program); break;
        case '$': clearMemoryCommand(program); break;
        case 'E': editCommand(program); break;
        case 'F':
            filesCommand(program);
            restore_map_image(screen);
            break;
        case 'H': helpTopicsCommand(program); break;
        case 'I':
            identify(program);
            erase_last_text(screen);
            break;
        case 'L':
            clearStatusLine(program);
            labelCommand(program);
            break;
        case 'M':
            move_command(program);
            clearStatusLine(program);
            break;
        case 'P': placesIfInMemory(program); break;
        case 'S':
            street_search_menu(program);
            restore_map_image(screen);
            break;
        case '-': setCommand(program); break;
        case 'Q': quit = quitCommand(program); break;
        case 'R':
            restore_map_image(screen);
            route_command(program);
            restore_map_image(screen);
            break;
        case 'Z':
            restore_map_image(screen);
            zoom_command(program);
            restore_map_image(screen);
            break;
        case '#': mouseCommand(program); break;
        case '!': redrawCommand(program); break;
        case '@': mainMapCommand(program); break;
        case '*': printMapCommand(program, 0); break;
        case '+': cursorCoordinatesCommand(program); break;
        case '0':
        case Key::Ins: insertCommand(program); break;
        case '.':
        case Key::Del: deleteCommand(program); break;
        case ' ':
            ++program.shell.MainMenuPage;
            program.menu.highlightedWord = 1;
            break;
        default: return false;
    }
    return true;
}

}  // namespace

void showMainMenu(Program& program) {
    int& page = program.shell.MainMenuPage;
    if (page < 1 || page > 3) page = 1;
    setMenuLine(program.menu, kMainMenuLines[page - 1]);
    drawMenuLine(program);
}

bool dispatchMainCommand(Program& program, KeyCode key) {
    bool quit = false;
    if (runCommand(program, key, quit) && !quit) showMainMenu(program);
    return quit;
}

void commandLoop(Program& program) {
    draw_map_frame(program);
    save_map_image(program.screen);
    showMainMenu(program);
    for (;;) {
        const WorldPoint at = program.view.cursor;
        drawMapCursor(program, at.x, at.y);
        const KeyCode key = nextCommandKey(program);
        if (program.settings.scroll && program.input.mapRedrawn) {
            program.input.mapRedrawn = false;
            showMainMenu(program);
        } else {
            drawMapCursor(program, at.x, at.y);  // the second cross removes the first
        }
        if (dispatchMainCommand(program, key)) return;
    }
}

}  // namespace tolvane
