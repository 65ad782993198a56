/*
 * Carries out the shell's own commands: quitting, the trip to DOS, help topics, clearing memory,
 * the mouse switch, redrawing and the cursor's coordinates. They talk to the user through the
 * status line, a menu line or a popup list. Commands that change what the map shows redraw it and
 * then save the picture, since other commands restore that saved picture and would otherwise bring
 * the old map back.
 */
#include "shell/shell_commands.h"

#include <cstdio>
#include <string>

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/popup_list.h"
#include "ui/status_line.h"

namespace tolvane {

// A question about changes is asked only when its flag is set, and the first no ends the command.
// With nothing modified, the last question alone decides.
bool quitCommand(Program& program) {
    if (program.files.StreetsModified && !yesNoQuestion(program, "Streets have been modified. Ignore the changes? "))
        return false;
    if (program.files.PlacesModified && !yesNoQuestion(program, "Places have been modified. Ignore the changes? "))
        return false;
    return yesNoQuestion(program, "Do you want to quit?");
}

void dosShellCommand(Program& program) {
    if (!yesNoQuestion(program, "Do you want to keep TOLVANE in memory and go to DOS? ")) return;
    statusMessage(program, "Remember to type \"exit\" to return to TOLVANE. <strike any key to begin>");
    shortWait(program);

    Screen& screen = program.screen;
    set_text_mode(screen, pc::kModeText80);
    // -1 means the command interpreter did not run. The message is written while text mode is
    // still set and waits for a key, because the graphics mode below would wipe it.
    if (program.pc.runShell() == -1) {
        set_text_cursor(screen, 1, 1);
        write_text(screen, "Missing COMMAND.COM or not enough memory.  <strike any key to continue>", 7);
        shortWait(program);
    }

    set_graphics_mode(screen);
    if (screen.ega()) {
        // The EGA copy of the map lived in video memory and is gone.
        redraw_map(program);
        save_map_image(screen);
    } else {
        // The mode and the palette come before the picture: a BIOS mode set clears the video
        // memory, so a picture restored earlier would be lost.
        set_text_mode(screen, pc::kModeCga640);  // BIOS mode 6 once more
        set_palette_register(screen, 0, 1);
        restore_map_image(screen);
    }
}

void helpTopicsCommand(Program& program) {
    const KeyCode answer =
        popupList(program, false, {" --- Help Information ---", "Choose a topic:"},
                  {"1. Using commands", "2. The keyboard", "3. List of commands", "4. None of the above"});
    if (answer == '1') showHelpFile(program, "using.hlp");
    if (answer == '2') showHelpFile(program, "keyboard.hlp");
    if (answer == '3') showHelpFile(program, "commands.hlp");
    // Reached for every answer, so the popup list also disappears after "4" or ESC, when no help
    // was shown.
    restore_map_image(program.screen);
}

namespace {

// Call this after the data has been cleared. The message appears over the old map; the redraw then
// shows what is left, and the save keeps later restores from bringing the cleared items back.
void showClearedMap(Program& program, std::string_view message) {
    statusMessage(program, message);
    shortWait(program);
    redraw_map(program);
    save_map_image(program.screen);
}

}  // namespace

void clearMemoryCommand(Program& program) {
    // Help and keys without a meaning show the menu again; S and P end the command whether or not
    // the clearing is confirmed.
    for (;;) {
        setMenuLine(program.menu, "Clear memory: |Streets |Places |Help |ESC ");
        drawMenuLine(program);
        const KeyCode answer = upperKey(menuAnswer(program));
        if (answer == Key::Esc) return;
        if (answer == 'H') {
            showHelpFile(program, "clear.hlp");
            restore_map_image(program.screen);
        } else if (answer == 'S') {
            statusMessage(program, "Type Y to confirm clearing Street memory: ");
            if (!typeYToConfirm(program)) return;
            clearStreets(program.map, program.files, program.pc.dos);
            showClearedMap(program, "Street Memory cleared. <strike any key to continue>");
            return;
        } else if (answer == 'P') {
            statusMessage(program, "Type Y to confirm clearing Place memory: ");
            if (!typeYToConfirm(program)) {
                statusMessage(program, "Command cancelled.     <strike any key to continue>");
                shortWait(program);
                return;
            }
            clearPlaces(program.map, program.files);
            showClearedMap(program, "Place Memory cleared. <strike any key to continue>");
            return;
        }
    }
}

void mouseCommand(Program& program) {
    InputState& input = program.input;
    // The demonstration sets mousePresent to false at start-up, so it gets this message even with
    // a mouse attached. mouseOn stays as it was.
    if (!input.mousePresent) {
        highlightedStatusMessage(program, "Mouse not installed. <strike any key to continue>");
        shortWait(program);
        return;
    }
    input.mouseOn = !input.mouseOn;
    // What it did while off is forgotten.
    if (input.mouseOn) program.pc.mouse.reset();
    statusMessage(program, input.mouseOn ? "Mouse switched on. <strike any key to continue>"
                                         : "Mouse switched off; the keyboard alone. <strike any key to continue>");
    shortWait(program);
}

void redrawCommand(Program& program) {
    redraw_map(program);
    save_map_image(program.screen);
}

void mainMapCommand(Program& program) {
    main_map(program);
    save_map_image(program.screen);
}

void cursorCoordinatesCommand(Program& program) {
    char text[80];
    // With 16-bit coordinates the longest text, for -32768 twice, has 66 characters and fits the
    // buffer with its closing zero.
    std::snprintf(text, sizeof text, "Cursor Coordinates: %-d, %-d    <strike any key to continue>",
                  program.view.cursor.x, program.view.cursor.y);
    statusMessage(program, text);
    shortWait(program);
}

}  // namespace tolvane
