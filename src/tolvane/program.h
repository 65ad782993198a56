// The map program's whole state: one object owning the state of each
// subsystem, so that a test builds a fresh program in one line. Functions
// take what they need by reference.
#pragma once
#include "display/map_view.h"
#include "display/redraw_ui.h"
#include "display/screen.h"
#include "edit/edit_state.h"
#include "input/input_events.h"
#include "mapdata/map_data.h"
#include "pc/machine.h"
#include "route/autoroute.h"
#include "route/route_state.h"
#include "shell/shell_state.h"
#include "texteditor/text_editor_state.h"
#include "ui/menu_line.h"
#include "ui/settings_record.h"
#include "ui/text_window.h"

namespace tolvane {

struct Program {
    explicit Program(pc::Machine& machine) : pc(machine), screen(machine) {}
    pc::Machine& pc;
    // One member for each subsystem's state struct, added as it lands.
    MapData map;
    MapFiles files;                  // the files in use, the temporary files, the modified flags
    Screen screen;                   // display adapter, colours, saved map picture, text state
    InputState input;                // script position, cursor steps, mouse
    MenuState menu;                  // the menu line and the pop-up list choice
    TextWindowState textWindow;      // the text window's current row
    MapView view;                    // the world window shown, its scales, the map cursor
    Settings settings;               // display and output settings of the run
    RedrawState redraw;              // wide street style, compass and mile scale places
    ShellState shell;                // the main menu page
    TextEditorState textEditor;      // the place text editor's insert mode
    RouteCommandState routeCommand;  // the Route command's start and menu page
    AutorouteState autoroute;        // the search tree and bookkeeping of the last autoroute
    EditState edit;                  // the street ends Edit's last Select found
};

}  // namespace tolvane
