/*
 * Writes the travel directions to the screen, the printer or the file-send output. travel_report
 * gathers the date and the place names at both ends, lets travelReportLines build the whole text,
 * and then passes the title and the lines to writeReportLine, which picks the output. Each call
 * builds the report anew, so a copy does not depend on an earlier screen page.
 */
#include "route/travel_report_command.h"

#include <string>

#include "input/input_events.h"
#include "program.h"
#include "route/route.h"
#include "route/travel_report.h"
#include "ui/status_line.h"
#include "ui/text_copies.h"
#include "ui/text_window.h"

namespace tolvane {

namespace {

std::string placeNameAt(Program& program, const RouteNode& node) {
    const int place = place_at(program.map, program.view, node.x, node.y);
    // An empty name makes the report write a bare start or finish line.
    return place < 0 ? std::string() : program.map.places[static_cast<size_t>(place)].name.str();
}

void writeReportLine(Program& program, int destination, const std::string& line) {
    switch (destination) {
        case kReportToPrinter: printTextLine(program, line); break;
        case kReportToFileSend: sendTextLine(program, line); break;
        default: writePageLine(program, line); break;
    }
}

}  // namespace

void travel_report(Program& program, int destination, bool onlyOnNameChange) {
    if (destination == kReportToPrinter && !printerReady(program)) {
        highlightedStatusMessage(program, "Printer is not ON (or attached correctly).  <strike any key to continue>");
        shortWait(program);
        return;
    }
    // The page has to be started before the title is written; the other destinations need none.
    if (destination == kReportToScreen) startTextPage(program);
    const pc::Dos::Date today = program.pc.dos.getDate();
    TravelReportInput input;
    input.date = reportDate(today.date.year, today.date.month, today.date.day);
    const Route& route = program.map.route;
    // An empty route keeps both names empty, as index count - 1 would be out of range.
    if (route.count > 0) {
        input.startPlace = placeNameAt(program, route.slots[0]);
        input.finishPlace = placeNameAt(program, route.slots[static_cast<size_t>(route.count - 1)]);
    }
    const TravelReport report = travelReportLines(program.map, onlyOnNameChange, input);
    writeReportLine(program, destination, report.title);
    statusMessage(program, "one moment please...");
    for (const std::string& line : report.lines) writeReportLine(program, destination, line);
}

}  // namespace tolvane
