/*
 * Extends the route from its last node to the cursor, or gives the last run a new end.
 * autoroute_menu reads the keys; Continue goes through search_area_menu, which leaves the
 * rectangle and the freeway choice in program.autoroute, where the run and the menu pick them up.
 * autoroute_run snaps both ends to streets, marks the segments in the rectangle, searches, traces
 * the path back and appends its nodes. View and Alter do not search: they read the costs and the
 * tree kept from the last search, so a run has to come first. The cursor of the view serves as the
 * destination throughout.
 */
#include "route/autoroute_command.h"

#include <algorithm>
#include <cstdlib>

#include "display/geometry.h"
#include "display/map_view.h"
#include "display/primitives.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "edit/placement_command.h"
#include "input/input_events.h"
#include "mapdata/format_text.h"
#include "mapdata/int_math.h"
#include "program.h"
#include "route/autoroute.h"
#include "route/route_drawing.h"
#include "route/route_nodes_ui.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/status_line.h"

namespace tolvane {

namespace {

constexpr const char* kAutorouteMenu = "Autoroute: |Continue |Alter |View |Identify |@main |Zoom |Move |Help |ESC ";
constexpr const char* kSearchAreaMenu = "Autoroute: |Run  |@Fy |8.vert+ |2.vert- |4.hor+ |6.hor- |Help |ESC ";
constexpr const char* kStopped = "Autoroute stopped. Complete path not found. <strike any key>";
constexpr const char* kRunFirst = "Autoroute needs to be run first.   <strike any key to continue>";

// The search and the tracing on the program's screen: reached segments and
// path pieces as thin route lines, the countdown on the status line, ESC
// from the real keyboard, built nodes appended to the route.
class ProgramHooks : public AutorouteHooks {
public:
    explicit ProgramHooks(Program& program) : program_(program) {}
    void reached(int segment) override {
        const StreetSegment& s = program_.map.segments[static_cast<size_t>(segment)];
        draw_leg(program_.screen, program_.view, s.x1, s.y1, s.x2, s.y2, kThinLegs);
    }
    void countdown(int remaining) override {
        set_text_cursor(program_.screen, kStatusRow, 65);
        // The width of six overwrites the digits of a longer number drawn before, as the count
        // gets shorter.
        write_text_attr(program_.screen, formatText("time:[%6d]", remaining), 7);
    }
    bool escape() override { return escapePressed(program_); }
    void piece(WorldPoint from, WorldPoint to) override {
        draw_leg(program_.screen, program_.view, from.x, from.y, to.x, to.y, kThinLegs);
    }
    void node(int16_t x, int16_t y, int16_t segment) override {
        // The count is read again at each call, so a node follows the one appended just before it
        // rather than the node the run began with.
        append_route_node(program_, x, y, segment, program_.map.route.count - 1);
    }

private:
    Program& program_;
};

// The route must hold at least one node, as the index is count - 1. The result refers to the slot
// itself; autoroute_run copies it because it appends nodes while still using the old values.
const RouteNode& lastNode(const Program& program) {
    const Route& route = program.map.route;
    return route.slots[static_cast<size_t>(route.count - 1)];
}

void drawRoute(Program& program) { drawRouteOnMap(program, kThinLegs); }

void drawStartMark(Program& program) {
    const WorldPoint mark = program.autoroute.startMark;
    drawRouteMark(program.screen, program.view, mark.x, mark.y);
}

void stoppedMessage(Program& program) {
    statusMessage(program, kStopped);
    waitForAnyKey(program);
}

// A tenth (or a quarter) of the window's width: how far from a point the
// streets are looked for.
int widthPart(const MapView& view, double part) { return static_cast<int>(part * std::abs(view.x2 - view.x1)); }

bool nearCursor(const Program& program, WorldPoint p) {
    return near_point(program.view.cursor.x, program.view.cursor.y, p.x, p.y);
}

// --- The search-area menu ---------------------------------------------------

struct Rectangle {
    // World coordinates held as int, so that a widening step may overshoot before clamp_world is
    // applied. They are cut to 16 bits only for drawing and for saving.
    int x1, y1, x2, y2;
};

// Drawn in XOR, so a second call with the same rectangle and the same view takes the box off
// again. The conversion to screen units works on copies and leaves r in world units.
void drawSearchBox(Program& program, const Rectangle& r) {
    auto x1 = static_cast<int16_t>(r.x1), y1 = static_cast<int16_t>(r.y1);
    auto x2 = static_cast<int16_t>(r.x2), y2 = static_cast<int16_t>(r.y2);
    world_to_screen(program.view, x1, y1);
    world_to_screen(program.view, x2, y2);
    draw_rect_in_map(program.screen, x1, y1, x2, y2, XOR_COLOUR);
}

// Moves the low and the high edge outward by a fifth of their distance from
// the centre.
void widen(int& low, int& high, int centre) {
    // With centre 1000, edges 500 and 1500 go to 400 and 1600, the next time to 280 and 1720. The
    // step is cut to whole units, so an edge less than 5 units from the centre stays where it is.
    low = clamp_world(low - static_cast<int>(0.2 * std::abs(centre - low)));
    high = clamp_world(high + static_cast<int>(0.2 * std::abs(centre - high)));
}
// Moves them inward the same way, each only while the start and the
// destination stay strictly inside.
void narrow(int& low, int& high, int centre, int start, int destination) {
    // With centre 1000 an edge at 500 would go to 600; a start at 550 holds it at 500, while the
    // high edge is still judged by itself. This does not undo widen exactly: 500 widened is 400,
    // and 400 narrowed is 520.
    const int t1 = low + static_cast<int>(0.2 * std::abs(centre - low));
    if (destination > t1 && start > t1) low = t1;
    const int t2 = high - static_cast<int>(0.2 * std::abs(centre - high));
    if (destination < t2 && start < t2) high = t2;
}

// A node may carry segment -1, as the snapped start of a run does, so the index is checked before
// the type is read. Type number 0 counts as freeway.
bool lastNodeOnFreeway(const Program& program) {
    const int segment = lastNode(program).segment;
    return segment >= 0 && segment < program.map.segmentCount &&
           program.map.segments[static_cast<size_t>(segment)].typeNumber() == 0;
}

// Switching on is refused unless the route already ends on a freeway; switching off is possible
// from anywhere. Only the flag changes here, and it takes effect when autoroute_menu picks the
// kind of run.
void toggleFreeways(Program& program) {
    int& freewaysOnly = program.autoroute.freewaysOnly;
    if (freewaysOnly == 0) {
        if (lastNodeOnFreeway(program)) {
            freewaysOnly = 1;
            statusMessage(program, "Search Freeways/Expressways Only           <strike any key to continue>");
        } else {
            statusMessage(program, "The route is not on a freeway/expressway.  <strike any key to continue>");
        }
    } else {
        freewaysOnly = 0;
        statusMessage(program, "Search All Streets              <strike any key to continue>");
    }
    waitForAnyKey(program);
}

// --- The run ----------------------------------------------------------------

// Every marked segment drawn in the current view, as a thin route line.
void drawSearchArea(Program& program) {
    const MapData& map = program.map;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[static_cast<size_t>(i)];
        // The onScreen test only spares drawing. Marked segments outside the view are still
        // candidates of the search, which tests just the other two flags.
        if (s.shown() && s.connectedMark() && s.onScreen())
            draw_leg(program.screen, program.view, s.x1, s.y1, s.x2, s.y2, kThinLegs);
    }
}

// The search from the snapped start on s0 to s1, the path traced and its
// nodes appended. False when the path was not found (with its messages).
bool searchAndComplete(Program& program, WorldPoint start, int s0, int s1) {
    ProgramHooks hooks(program);
    restore_map_image(program.screen);
    statusMessage(program, "Calculating routes...  <ESC to stop>");
    const SearchResult result = autorouteSearch(program.map, program.autoroute, start, s0, s1, hooks);
    // These two results come after reached segments were drawn over the map. NoStreets returns
    // before the first hook is called, so there is nothing to wipe.
    if (result == SearchResult::Stopped || result == SearchResult::Unreached) restore_map_image(program.screen);
    if (result != SearchResult::Reached) return false;
    statusMessage(program, "Completing route...");
    // The cursor must already stand on the snapped destination here; autoroute_run moves it there
    // before the call and puts it back afterwards.
    if (!tracePath(program.map, program.autoroute, program.view.cursor, s1, hooks)) {
        statusMessage(program, "No path has been found. <strike any key to continue>");
        waitForAnyKey(program);
        return false;
    }
    restore_map_image(program.screen);
    buildRouteNodes(program.map, program.autoroute, program.view.cursor, hooks);
    restore_map_image(program.screen);
    return true;
}

// The run with only the highways shown, the street types' switches kept
// and given back afterwards.
int runOnFreeways(Program& program) {
    // The settings must be saved before the other types are hidden. autoroute_run reports failure
    // through its result, so the restoring line is reached after a stopped run too.
    saveTypeSettings(program.map);
    showHighwaysOnly(program.map);
    const int result = autoroute_run(program);
    restoreTypeSettings(program.map);
    return result;
}

// --- The menu's View --------------------------------------------------------

void view(Program& program) {
    statusMessage(program, "One moment please...");
    restore_map_image(program.screen);
    const MapData& map = program.map;
    int drawn = 0;
    for (int i = 0; i < map.segmentCount; ++i) {
        const StreetSegment& s = map.segments[static_cast<size_t>(i)];
        // Each search resets all costs first, so what passes this test was reached by the latest
        // one. A cost at the limit itself is left out as well.
        if (!s.shown() || program.autoroute.bestCost[static_cast<size_t>(i)] >= kLargestReachedCost) continue;
        draw_leg(program.screen, program.view, s.x1, s.y1, s.x2, s.y2, kThinLegs);
        ++drawn;
    }
    drawStartMark(program);
    statusMessage(program,
                  drawn > 0 ? "--- Autoroute streets evaluated ---   <strike any key to continue>" : kRunFirst);
    waitForAnyKey(program);
    restore_map_image(program.screen);
    drawRoute(program);
}

}  // namespace

void autoroute_menu(Program& program) {
    restore_map_image(program.screen);
    setMenuLine(program.menu, kAutorouteMenu);
    drawMenuLine(program);
    for (;;) {
        drawStartMark(program);
        const KeyCode key = placementStep(program, kAutorouteMenu);
        drawStartMark(program);
        switch (upperKey(key)) {
            case 'C':
                if (search_area_menu(program)) {
                    // search_area_menu clears this flag on entry, so a choice of freeways holds
                    // for one Continue only.
                    if (program.autoroute.freewaysOnly)
                        runOnFreeways(program);
                    else
                        autoroute_run(program);
                    // The command ends after a run whether it succeeded or not; only ESC in the
                    // search-area menu comes back to this loop.
                    return;
                }
                restore_map_image(program.screen);
                break;
            case 'A': autoroute_alter(program); return;
            case 'V': view(program); break;
            case 'H':
                showHelpFile(program, "Aroute1.hlp");
                restore_map_image(program.screen);
                drawRoute(program);
                break;
            case Key::Esc: return;
            default: continue;  // the placement step's own keys show the menu line themselves
        }
        showMenuLineFor(program, kAutorouteMenu, key);
    }
}

int search_area_menu(Program& program) {
    MapData& map = program.map;
    AutorouteState& state = program.autoroute;
    const RouteNode& start = lastNode(program);

    // The centre stays fixed while the menu is open, and widen and narrow measure from it. Where
    // clamping cuts one side short, the sides differ, and each then moves by a fifth of its own
    // distance.
    const SearchSquare square = firstSearchSquare(map, {start.x, start.y}, program.view.cursor, &state.fast.graph);
    const int cx = square.cx, cy = square.cy, half = square.half;
    Rectangle r{clamp_world(cx - half), clamp_world(cy - half), clamp_world(cx + half), clamp_world(cy + half)};

    // The map shows both ends.
    if (!point_in_view(program.view, start.x, start.y) ||
        !point_in_view(program.view, program.view.cursor.x, program.view.cursor.y)) {
        // Half the width is one and a half times that of the square, and the height follows the
        // shape of the screen. With half 1000 and an aspect of 1.25, w is 1500 and h is 1200.
        const int w = static_cast<int>(half * 1.5);
        const double h = w / viewAspect(program.screen.adapter);
        program.view.x1 = clamp_world(cx - w);
        program.view.y1 = clamp_world(trunc32(cy - h));
        program.view.x2 = clamp_world(cx + w);
        program.view.y2 = clamp_world(trunc32(cy + h));
        redraw_map(program);
    }

    setMenuLine(program.menu, kSearchAreaMenu);
    drawMenuLine(program);
    state.freewaysOnly = 0;
    for (;;) {
        const RouteNode& from = lastNode(program);
        drawRouteMark(program.screen, program.view, program.view.cursor.x, program.view.cursor.y);
        drawRouteMark(program.screen, program.view, from.x, from.y);
        drawSearchBox(program, r);
        const KeyCode key = menuAnswer(program);
        // Takes the box off before the key can change r. Drawn after the change, it would leave
        // the old outline on the map and add a second one.
        drawSearchBox(program, r);
        switch (upperKey(key)) {
            case '@':
                toggleFreeways(program);
                drawMenuLine(program);
                break;
            case Key::Left:
            case '4': widen(r.x1, r.x2, cx); break;
            case Key::Right:
            case '6': narrow(r.x1, r.x2, cx, from.x, program.view.cursor.x); break;
            case Key::Up:
            case '8': widen(r.y1, r.y2, cy); break;
            case Key::Down:
            case '2': narrow(r.y1, r.y2, cy, from.y, program.view.cursor.y); break;
            case 'R':
                restore_map_image(program.screen);
                // The only place the menu saves the rectangle; autoroute_run hands it to
                // markSearchArea. On ESC the area of the previous run stays, though a view moved
                // above is not moved back.
                state.searchArea = {static_cast<int16_t>(r.x1), static_cast<int16_t>(r.y1), static_cast<int16_t>(r.x2),
                                    static_cast<int16_t>(r.y2)};
                return 1;
            case 'H':
                showHelpFile(program, "aroute2.hlp");
                restore_map_image(program.screen);
                drawMenuLine(program);
                break;
            case Key::Esc: return 0;
            default: break;
        }
    }
}

int autoroute_run(Program& program) {
    MapData& map = program.map;
    Route& route = map.route;
    AutorouteState& state = program.autoroute;
    ProgramHooks hooks(program);
    state.weights = typeWeights(map.parameters);
    const RouteNode last = lastNode(program);
    if (nearCursor(program, {last.x, last.y})) return 1;

    statusMessage(program, "Autoroute           ...One moment please...                 <ESC to stop>");
    const int from = route.count - 1;
    // The reach follows the zoom: a window 2000 units wide looks 200 units around the point, one
    // of 500 units only 50.
    const int tol = widthPart(program.view, 0.1);

    WorldPoint start;
    const int s0 = snap_to_street(map, last.x, last.y, tol, start, hooks, &state.fast.graph);
    if (s0 == -1) {
        stoppedMessage(program);
        return 0;
    }
    // Appended before the search, so routeCountAtRun counts this node and Alter keeps it when it
    // cuts the route back.
    append_route_node(program, start.x, start.y, -1, from);
    if (nearCursor(program, start)) {
        restore_map_image(program.screen);
        drawRoute(program);
        return 1;
    }

    WorldPoint destination;
    const int s1 =
        snap_to_street(map, program.view.cursor.x, program.view.cursor.y, tol, destination, hooks, &state.fast.graph);
    if (s1 == -1) {
        stoppedMessage(program);
        return 0;
    }
    // Stays -1 when the street point is not close to the cursor: the last node then lies off the
    // street, at the cursor itself. Otherwise the cursor moves onto the street and the node
    // carries s1.
    int finalSegment = -1;
    if (nearCursor(program, destination)) {
        program.view.cursor = destination;
        finalSegment = s1;
    }

    statusMessage(program, "Displaying search area...");
    const int n = markSearchArea(map, state.searchArea, &state.fast.graph);
    if (n <= 0) {
        // No street inside the rectangle: said, not passed over in silence.
        stoppedMessage(program);
        return 0;
    }
    // The countdown starts from this number and is shown at multiples of ten. With 95 segments the
    // first figure is 90, after the fifth expansion.
    state.segmentsEvaluated = n;
    drawSearchArea(program);

    // Saved after the possible move onto the street above, so what is put back later is the
    // snapped point in that case. Until then tracePath and buildRouteNodes read the destination
    // from the view.
    const WorldPoint cursor = program.view.cursor;
    program.view.cursor = destination;
    // Both ends on one street need no search, only a leg along it. The kept tree, routeCountAtRun
    // and startMark then remain together as the last real search left them.
    if (s0 == s1) {
        append_route_node(program, destination.x, destination.y, static_cast<int16_t>(s1), route.count - 1);
    } else {
        // Must follow the append of the snapped start and precede the search. A route of 3 nodes
        // has 4 by now, so 4 is stored and Alter finds the start in slot 3.
        state.routeCountAtRun = route.count;
        const RouteNode& mark = lastNode(program);
        state.startMark = {mark.x, mark.y};
        if (!searchAndComplete(program, start, s0, s1)) {
            stoppedMessage(program);
            program.view.cursor = cursor;
            return 0;
        }
    }
    program.view.cursor = cursor;
    append_route_node(program, cursor.x, cursor.y, static_cast<int16_t>(finalSegment), from);
    restore_map_image(program.screen);
    drawRoute(program);
    return 1;
}

// Needs no new search: the kept tree leads from any street it reached back to the same start. The
// rectangle and the weights are therefore still those of the last search.
void autoroute_alter(Program& program) {
    MapData& map = program.map;
    Route& route = map.route;
    AutorouteState& state = program.autoroute;
    // A route shortened below the run's start node since has no run to alter.
    if (state.routeCountAtRun < 1 || state.routeCountAtRun > route.count) {
        statusMessage(program, kRunFirst);
        waitForAnyKey(program);
        return;
    }
    const RouteNode& start = route.slots[static_cast<size_t>(state.routeCountAtRun - 1)];
    if (nearCursor(program, {start.x, start.y})) return;

    ProgramHooks hooks(program);
    statusMessage(program, "One moment please...");
    WorldPoint snapped;
    // A quarter of the window is searched here against the run's tenth: 500 units instead of 200
    // in a window 2000 wide.
    const int s = snap_to_street(map, program.view.cursor.x, program.view.cursor.y, widthPart(program.view, 0.25),
                                 snapped, hooks, &state.fast.graph);
    if (s == -1) {
        stoppedMessage(program);
        return;
    }
    // Unlike in the run, the cursor is not moved onto the street; only the segment is noted for
    // the last node.
    const int finalSegment = nearCursor(program, snapped) ? s : -1;
    const WorldPoint cursor = program.view.cursor;
    if (!tracePath(map, state, program.view.cursor, s, hooks)) {
        program.view.cursor = cursor;
        stoppedMessage(program);
        return;
    }
    // Cut only once the trace has succeeded, so a failure leaves the old route whole. With 9 nodes
    // and 4 stored, slots 4 to 8 are dropped and the new nodes are appended after slot 3.
    route.count = static_cast<int16_t>(state.routeCountAtRun);
    restore_map_image(program.screen);
    buildRouteNodes(map, state, program.view.cursor, hooks);
    restore_map_image(program.screen);
    program.view.cursor = cursor;
    append_route_node(program, cursor.x, cursor.y, static_cast<int16_t>(finalSegment), route.count - 1);
}

}  // namespace tolvane
