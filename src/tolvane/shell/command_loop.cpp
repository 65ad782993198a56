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
    // Without places the search is not started; the user sees the reason until a key is struck or
    // the short wait runs out.
    if (program.map.placeCount > 0) {
        placesCommand(program);
        return;
    }
    statusMessage(program, "No places are in memory now - you need to read a place file first.");
    shortWait(program);
}

// What a main command does to the map picture around its run: the saved
// picture put back before it (commands that draw their own marks start
// from the clean map), and after it the picture put back or saved anew,
// the last text written over the map erased, or the status line cleared.
enum class Before { Nothing, RestoreMap, ClearStatusLine };
enum class After { Nothing, RestoreMap, SaveMap, EraseLastText, ClearStatusLine };

struct MainCommand {
    KeyCode key;       // the upper-case key
    KeyCode otherKey;  // a second key for the same command, or 0
    void (*run)(Program&);
    Before before;
    After after;
};

// The main loop's keys and their entry points (Quit and the space, which
// pages the menu, are the loop's own).
constexpr MainCommand kMainCommands[] = {
    {'B', 0, borders_command, Before::RestoreMap, After::SaveMap},
    {'D', 0, dosShellCommand, Before::Nothing, After::Nothing},
    {'$', 0, clearMemoryCommand, Before::Nothing, After::Nothing},
    {'E', 0, editCommand, Before::Nothing, After::Nothing},
    {'F', 0, filesCommand, Before::Nothing, After::RestoreMap},
    {'H', 0, helpTopicsCommand, Before::Nothing, After::Nothing},
    {'I', 0, identify, Before::Nothing, After::EraseLastText},
    {'L', 0, labelCommand, Before::ClearStatusLine, After::Nothing},
    {'M', 0, [](Program& program) { (void)move_command(program); }, Before::Nothing, After::ClearStatusLine},
    {'P', 0, placesIfInMemory, Before::Nothing, After::Nothing},
    {'S', 0, street_search_menu, Before::Nothing, After::RestoreMap},
    {'-', 0, setCommand, Before::Nothing, After::Nothing},
    {'R', 0, route_command, Before::RestoreMap, After::RestoreMap},
    {'Z', 0, zoom_command, Before::RestoreMap, After::RestoreMap},
    {'#', 0, mouseCommand, Before::Nothing, After::Nothing},
    {'!', 0, redrawCommand, Before::Nothing, After::Nothing},
    {'@', 0, mainMapCommand, Before::Nothing, After::Nothing},
    {'*', 0, [](Program& program) { printMapCommand(program, 0); }, Before::Nothing, After::Nothing},
    {'+', 0, cursorCoordinatesCommand, Before::Nothing, After::Nothing},
    {'0', Key::Ins, insertCommand, Before::Nothing, After::Nothing},
    {'.', Key::Del, deleteCommand, Before::Nothing, After::Nothing},
};

void runMainCommand(Program& program, const MainCommand& command) {
    Screen& screen = program.screen;
    switch (command.before) {
        case Before::Nothing: break;
        case Before::RestoreMap: restore_map_image(screen); break;
        case Before::ClearStatusLine: clearStatusLine(program); break;
    }
    command.run(program);
    switch (command.after) {
        case After::Nothing: break;
        case After::RestoreMap: restore_map_image(screen); break;
        case After::SaveMap: save_map_image(screen); break;
        case After::EraseLastText: erase_last_text(screen); break;
        case After::ClearStatusLine: clearStatusLine(program); break;
    }
}

// The command of one key; false when the key has none.
bool runCommand(Program& program, KeyCode key, bool& quit) {
    const KeyCode upper = upperKey(key);
    if (upper == 'Q') {
        quit = quitCommand(program);
        return true;
    }
    if (upper == ' ') {
        ++program.shell.MainMenuPage;
        program.menu.highlightedWord = 1;
        return true;
    }
    for (const MainCommand& command : kMainCommands)
        if (upper == command.key || (command.otherKey != 0 && upper == command.otherKey)) {
            runMainCommand(program, command);
            return true;
        }
    return false;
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
    // A refused Quit counts as a command that ran, so the menu comes back; after a confirmed one
    // nothing more is drawn.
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
