// The travel directions written out: to the screen as a page of text, or
// as a copy to the printer or the file-send file.
#pragma once

namespace tolvane {

struct Program;

// Writes the report of the route to the destination (kReportToScreen,
// kReportToPrinter, kReportToFileSend of route/travel_report.h). The title
// carries today's date from DOS. To a printer that is not ready nothing is
// sent and the printer message is shown.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void travel_report(Program& program, int destination, bool onlyOnNameChange);

}  // namespace tolvane
