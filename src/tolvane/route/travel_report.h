// The travel directions of the route: a title with the date, the start, one
// line for each leg (or for each run of legs on one street), the stops, the
// finish, and the totals of distance, time, gas and cost with the route
// settings they are based on. Also the compass and turn words of the lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/map_data.h"

namespace tolvane {

// Where a report goes.
inline constexpr int kReportToScreen = 0;
inline constexpr int kReportToPrinter = 1;
inline constexpr int kReportToFileSend = 2;

// Conversions of the totals.
inline constexpr double kKilometresPerMile = 1.6093;
inline constexpr double kLitresPerGallon = 3.7853;
// A leg shorter than this many miles gets no line (it still counts).
inline constexpr double kShortestPrintedLeg = 0.005;

// The direction of travel from (x1, y1) to (x2, y2) in eight sectors of 45
// degrees: 0 north, 1 northeast, 2 east ... 7 northwest (map y grows
// southward). A vertical leg is north or south, a leg of no length east.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int compass_direction(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// "north", "northeast" ... for the index 0..7.
const char* compassWord(int direction);
// How the new direction turns from the previous one: "Continue", "Slight
// turn left" ... "Turn around"; "      -" when there is no previous one
// (previous < 0).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
const char* turn_word(int direction, int previous);

// Today's date as the title shows it: month (a leading zero as a space),
// day and year modulo 100, two digits each, joined by hyphens: " 3-07-89".
std::string reportDate(int year, int month, int day);

// What the report needs besides the route: the date text and the names of
// the places at the first and the last node ("" when none).
struct TravelReportInput {
    std::string date;
    std::string startPlace;
    std::string finishPlace;
};

struct TravelReport {
    std::string title;               // the first line, written before the lookups
    std::vector<std::string> lines;  // everything after it, in order
    double miles = 0;                // the totals
    double hours = 0;
};

// The report of map.route. With onlyOnNameChange, the legs of a run along
// one street (no stop between them) share one line with their summed
// distance and the turn and compass word of the run's first leg; the total
// time adds every leg's own time (its distance over its street type's
// speed) in both modes.
TravelReport travelReportLines(const MapData& map, bool onlyOnNameChange, const TravelReportInput& input);

}  // namespace tolvane
