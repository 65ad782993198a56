#include "ui/print_map_command.h"

#include <string>

#include "display/video_layer.h"
#include "program.h"
#include "route/route_drawing.h"
#include "route/route_nodes_ui.h"
#include "ui/menu_line.h"
#include "ui/screen_dump.h"
#include "ui/status_line.h"
#include "ui/text_copies.h"
#include "ui/text_entry.h"

namespace tolvane {

namespace {

// What of the title fits the status line: a text that reached column 80
// would carry the BIOS past the last row and scroll the whole picture up.
constexpr size_t kStatusLineText = 79;

// A title typed here has at most this many characters.
constexpr size_t kTitleEntry = 50;

// The title question; ESC at the new title keeps the old one. A longer
// title (a street file's may hold 99 characters) is shown cut to what can
// be typed, so that the question and its answers fit the status line.
void askTitle(Program& program) {
    const std::string question =
        "Title:[" + std::string(program.map.MapTitle.view().substr(0, kTitleEntry)) + "] Change it? ";
    if (!yesNoQuestion(program, question)) return;
    statusMessage(program, "Enter the new title: ");
    std::optional<std::string> title = textEntryUnlessEsc(program, kTitleEntry);
    if (!title) return;  // ESC keeps the title the map has
    const size_t cr = title->find('\r');
    if (cr != std::string::npos) title->resize(cr);
    program.map.MapTitle.assign(*title);
}

}  // namespace

void printMapCommand(Program& program, int routeFlag) {
    Screen& screen = program.screen;
    if (!printerReady(program)) {
        highlightedStatusMessage(program, "Printer is not ON (or attached correctly).  <strike any key to continue>");
        shortWait(program);
        return;
    }
    setMenuLine(program.menu, "Choose a map size:  |1.small  |2.large");
    drawMenuLine(program);
    KeyCode size = Key::None;
    while (size != '1' && size != '2') size = menuAnswer(program);
    askTitle(program);
    statusMessage(program, "To begin printing, press [Y]  (ESC will stop the printer): ");
    if (!typeYToConfirm(program)) return;

    restore_map_image(screen);
    if (routeFlag == 1) drawRouteOnMap(program, screen.ega() ? kThickLegs : kThinLegs);
    clearStatusLine(program);
    statusMessage(program, program.map.MapTitle.view().substr(0, kStatusLineText));
    pc::Machine& pc = program.pc;
    dumpScreen(
        screen, size == '2', [&](uint8_t b) { return pc.printer.printByte(b); },
        [&] { return pc.directConsoleInput() == Key::Esc; });
}

}  // namespace tolvane
