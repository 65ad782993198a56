/*
 * Runs an interactive loop that builds a route on the map, with program.map.route as the state its
 * helpers read and change. route_command draws the cursor and a rubber band, waits for a key,
 * takes the band off again and hands the key to dispatch. The outcome decides whether the menu
 * line is redrawn or the loop ends. Commands that take something off the picture first bring back
 * the saved map image, so that image has to stay free of route lines.
 */
#include "route/route_command.h"

#include <string>

#include "display/primitives.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "display/view_commands.h"
#include "input/cursor_movement.h"
#include "input/input_events.h"
#include "mapdata/file_commands.h"
#include "mapdata/format_text.h"
#include "program.h"
#include "route/autoroute_command.h"
#include "route/route.h"
#include "route/route_drawing.h"
#include "route/route_nodes_ui.h"
#include "route/route_settings_command.h"
#include "route/travel_report.h"
#include "route/travel_report_command.h"
#include "search/identify_command.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/print_map_command.h"
#include "ui/status_line.h"

namespace tolvane {

namespace {

constexpr const char* kRouteMenu = "Route: |Autoroute |INS |DEL |Stop |Travel |Distance |-set |Help |ESC | ...";
constexpr const char* kMapMenu = "Route: |Files |Identify |@main map |Move |Zoom |$clear |*print | ...";

void showPage(Program& program) {
    setMenuLine(program.menu, program.routeCommand.page > 0 ? kRouteMenu : kMapMenu);
    drawMenuLine(program);
}

void drawRoute(Program& program) { drawRouteOnMap(program, kThinLegs); }

// The route must hold at least one node: with a count of 0 the index -1 would turn into a huge
// size_t.
RouteNode& lastNode(Program& program) {
    Route& route = program.map.route;
    return route.slots[static_cast<size_t>(route.count - 1)];
}

void stop(Program& program) {
    RouteNode& node = lastNode(program);
    const int place = place_at(program.map, program.view, node.x, node.y);
    // A stop away from any known place gets a single space as its name, because an empty stop_name
    // means no stop to draw_route and to the travel report.
    node.stop_name.assign(place < 0 ? std::string_view(" ")
                                    : program.map.places[static_cast<size_t>(place)].name.view());
    restore_map_image(program.screen);
    drawRoute(program);
    statusMessage(program, "Ok. Stop included in travel report. <strike any key>");
    waitForAnyKey(program);
}

// The line mode is asked once and reused for the copies. P or F writes a copy and asks again;
// another key ends the loop and puts the map picture back.
void travel(Program& program) {
    const bool onlyOnNameChange =
        yesNoQuestion(program, "Do you want travel information only on a street name change? ");
    travel_report(program, kReportToScreen, onlyOnNameChange);
    for (;;) {
        setMenuLine(program.menu, "Send a copy to: |printer |file |ESC ");
        drawMenuLine(program);
        const KeyCode key = upperKey(menuAnswer(program));
        if (key == 'P')
            travel_report(program, kReportToPrinter, onlyOnNameChange);
        else if (key == 'F')
            travel_report(program, kReportToFileSend, onlyOnNameChange);
        else
            break;
    }
    restore_map_image(program.screen);
    drawRoute(program);
}

void distance(Program& program) {
    const MapData& map = program.map;
    const Route& route = map.route;
    double total = 0;
    for (int i = 1; i < route.count; ++i) {
        const RouteNode& from = route.slots[static_cast<size_t>(i - 1)];
        const RouteNode& to = route.slots[static_cast<size_t>(i)];
        // A node carries the segment of the leg that leads to it, so the factor comes from the
        // leg's end node. Legs of 2 and 3 miles with factors of 1 and 1.5 give 6.5.
        total += legMiles(map, from.x, from.y, to.x, to.y) * route_distance_factor(map, to.segment);
    }
    // With only the start node the loop adds nothing, so the straight line to the cursor is
    // measured instead, without a street factor.
    if (route.count == 1) {
        const RouteNode& start = route.slots[0];
        total = legMiles(map, start.x, start.y, program.view.cursor.x, program.view.cursor.y);
    }
    if (total != 0)
        statusMessage(program, formatText("Travel Distance: %-.4lf mile(s).      <strike any key>", total));
    else
        statusMessage(program, "Distance: You must first outline a known distance.");
    waitForAnyKey(program);
}

void insertNode(Program& program) {
    statusMessage(program, "Manual Route Insert      ...One moment please...");
    const RouteNode& last = lastNode(program);
    const WorldPoint cursor = program.view.cursor;
    const int segment = leg_segment(program.map, program.view, last.x, last.y, cursor.x, cursor.y);
    // Starting the repeat check at count leaves no existing node in its range, so a hand-made
    // route may come back to a point it has already visited.
    append_route_node(program, cursor.x, cursor.y, static_cast<int16_t>(segment), program.map.route.count);
    drawRoute(program);
}

void deleteNode(Program& program) {
    Route& route = program.map.route;
    // Lowering count is enough to drop the last node. A lone start node is not removed but moved
    // to the cursor. The map image is restored below because drawing the shorter route would not
    // erase the old leg.
    if (route.count > 1) {
        --route.count;
    } else if (route.count == 1) {
        route.slots[0].x = program.view.cursor.x;
        route.slots[0].y = program.view.cursor.y;
    }
    restore_map_image(program.screen);
    drawRoute(program);
}

enum class Outcome { Done, NoCommand, Leave };

// One key of the loop (both pages' keys work whichever page is shown).
Outcome dispatch(Program& program, KeyCode key) {
    Screen& screen = program.screen;
    switch (upperKey(key)) {
        case 'S': stop(program); break;
        // Just the sign changes here; the Done outcome makes route_command draw the other page.
        case ' ': program.routeCommand.page = -program.routeCommand.page; break;
        case '@':
            main_map(program);
            // The new picture is saved before the route goes over it, so a later restore_map_image
            // brings back the map without old legs.
            save_map_image(screen);
            drawRoute(program);
            break;
        case 'Z':
            zoom_command(program);
            drawRoute(program);
            break;
        case 'H':
            showHelpFile(program, "route.hlp");
            restore_map_image(screen);
            break;
        case 'F':
            filesCommand(program);
            restore_map_image(screen);
            drawRoute(program);
            break;
        case 'I':
            identify(program);
            erase_last_text(screen);
            drawRoute(program);
            highlightForKey(program, 'i');
            break;
        case '-': route_settings_menu(program); break;
        case 'M':
            if (move_command(program)) save_map_image(screen);
            drawRoute(program);
            break;
        case 'T': travel(program); break;
        case 'D': distance(program); break;
        case 'A':
            autoroute_menu(program);
            drawRoute(program);
            break;
        case '0':
        case Key::Ins: insertNode(program); break;
        case Key::Del:
        case '.':
        case Key::Backspace: deleteNode(program); break;
        case '*':
            restore_map_image(screen);
            printMapCommand(program, 1);
            restore_map_image(screen);
            drawRoute(program);
            break;
        case '$':
            clear_route(program.map, program.files, program.view.cursor, program.autoroute);
            restore_map_image(screen);
            drawRoute(program);
            break;
        case Key::Esc:
            restore_map_image(screen);
            clearStatusLine(program);
            return Outcome::Leave;
        default: return Outcome::NoCommand;
    }
    return Outcome::Done;
}

}  // namespace

void route_command(Program& program) {
    MapData& map = program.map;
    Route& route = map.route;
    clearStatusLine(program);
    // The route is cleared on the first run unless a route file is in use; later runs keep the
    // nodes made before.
    if (!program.routeCommand.initialised && program.files.RouteFileName.empty())
        clear_route(map, program.files, program.view.cursor, program.autoroute);
    program.routeCommand.initialised = true;
    if (route.count <= 1) {
        route.slots[0].x = program.view.cursor.x;
        route.slots[0].y = program.view.cursor.y;
    }
    program.routeCommand.page = 1;
    showPage(program);
    drawRoute(program);

    for (;;) {
        const WorldPoint at = program.view.cursor;
        drawMapCursor(program, at.x, at.y);
        // The slot just past the last node is scratch space for the band's end, so slots must have
        // room for index count even when the route is full.
        RouteNode& band = route.slots[static_cast<size_t>(route.count)];
        band.x = at.x;
        band.y = at.y;
        if (route.count >= 1) {
            const RouteNode& last = lastNode(program);
            draw_leg(program.screen, program.view, last.x, last.y, band.x, band.y, kRubberBand);
        }
        const KeyCode key = nextKeyMovingCursor(program);
        // A redraw by scrolling has already wiped the band, and drawing the exclusive-or line
        // again would put it back. The flag is reset so that the next band is erased normally.
        if (program.settings.scroll && program.input.mapRedrawn) {
            drawRoute(program);
            program.input.mapRedrawn = false;
            showPage(program);
        } else if (route.count >= 1) {
            const RouteNode& last = lastNode(program);
            // The copy in at still holds the point the band was drawn to, even if the cursor has
            // moved since; the second line cancels the first only with the same end points.
            draw_leg(program.screen, program.view, last.x, last.y, at.x, at.y, kRubberBand);
            drawMapCursor(program, at.x, at.y);
        }
        highlightForKey(program, key);
        const Outcome outcome = dispatch(program, key);
        if (outcome == Outcome::Leave) return;
        if (outcome == Outcome::Done) showPage(program);
    }
}

}  // namespace tolvane
