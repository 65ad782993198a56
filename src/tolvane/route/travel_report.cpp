/*
 * Turns a route into the text lines and totals of its travel directions, without any output of its
 * own. travelReportLines walks the legs in order and gets a compass word, a turn word and a speed
 * for each from the helpers above it. A turn depends on the direction kept from earlier legs, so
 * the legs cannot be handled out of order. Distance and time are added up before a leg can be
 * merged or left out, so the totals cover the whole route.
 */
#include "route/travel_report.h"

#include <climits>
#include <cmath>

#include "mapdata/format_text.h"
#include "route/route.h"

namespace tolvane {

namespace {

constexpr const char* kCompassWords[8] = {"north", "northeast", "east", "southeast",
                                          "south", "southwest", "west", "northwest"};
constexpr const char* kTurnWords[8] = {"Turn around", "Hard left",         "Turn left",  "Slight turn left",
                                       "Continue",    "Slight turn right", "Turn right", "Hard right"};

// The segment of a node when it names one of the streets in memory.
const StreetSegment* segmentOf(const MapData& map, const RouteNode& node) {
    if (node.segment < 0 || node.segment >= map.segmentCount) return nullptr;
    return &map.segments[static_cast<size_t>(node.segment)];
}

// Two nodes lie on one street when both have segments whose names are the
// same entry or the same text.
bool sameStreet(const MapData& map, const RouteNode& a, const RouteNode& b) {
    const StreetSegment* sa = segmentOf(map, a);
    const StreetSegment* sb = segmentOf(map, b);
    if (!sa || !sb) return false;
    return sa->nameIndex == sb->nameIndex || streetNameOf(map, *sa) == streetNameOf(map, *sb);
}

// The average speed of a leg along the node's segment: by its type, the
// third speed for other types and for legs without a street.
double legSpeed(const MapData& map, const RouteNode& node) {
    const StreetSegment* s = segmentOf(map, node);
    const MapParameters& p = map.parameters;
    if (s && s->typeNumber() == 0) return p.speedType0;
    if (s && s->typeNumber() == 1) return p.speedType1;
    return p.speedOther;
}

// Whole hours as "%-d" would print them; a time beyond any int (a speed
// near 0 from a street file) keeps its digits.
std::string wholeHours(double hours) {
    // Converting a double outside the int range is undefined, so the range is tested before the
    // cast.
    if (hours >= INT_MIN && hours <= INT_MAX) return formatText("%-d", static_cast<int>(hours));
    return formatText("%-.0f", hours);
}

}  // namespace

int compass_direction(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    // A tiny dx keeps the division defined for a vertical leg and sends atan to about a quarter
    // turn.
    if (dx == 0) dx = 0.000000001;
    // The angle is measured in sixteenths of a circle, so a 45-degree sector is 2 units wide and
    // atan covers -4 to 4, the eastern half. From (10, 10) to (0, 0) the ratio is 1 and a is 2,
    // which gives index 3; as x falls, the half turn below makes it 7, northwest.
    const double a = std::atan(dy / dx) * 16 / (2 * 3.1415926);
    int index = 0;
    if (a < -3)
        index = 0;
    else if (a < -1)
        index = 1;
    else if (a < 1)
        index = 2;
    else if (a <= 3)
        index = 3;
    else
        index = 4;
    return x2 >= x1 ? index : (index + 4) % 8;
}

// The double modulo also brings a negative direction into 0..7: -1 becomes 7.
const char* compassWord(int direction) { return kCompassWords[((direction % 8) + 8) % 8]; }

const char* turn_word(int direction, int previous) {
    // The leading space is what travelReportLines looks for to write "Go" when a leg has no
    // street.
    if (previous < 0) return "      -";
    // Adding 4 puts straight on at entry 4. North (0) to east (2) gives 6, "Turn right"; north to
    // south (4) gives 8, which wraps to 0, "Turn around".
    int t = direction + 4 - previous;
    while (t < 0) t += 8;
    while (t > 7) t -= 8;
    return kTurnWords[t];
}

std::string reportDate(int year, int month, int day) { return formatText("%2d-%02d-%02d", month, day, year % 100); }

TravelReport travelReportLines(const MapData& map, bool onlyOnNameChange, const TravelReportInput& input) {
    TravelReport report;
    report.title = formatText("----------- Travel Directions -----------             %-s", input.date.c_str());
    std::vector<std::string>& out = report.lines;
    out.push_back(input.startPlace.empty() ? "Start:" : formatText("Start: %-s", input.startPlace.c_str()));

    const Route& route = map.route;
    const int count = route.count;
    double total = 0;  // D
    double run = 0;    // L
    double time = 0;   // T
    int previous = -1;
    // The direction the last written line left the traveller in: a line too
    // short to be written turns nobody, so the next line's turn is taken
    // from there, and the next leg on a street opens a run of its own.
    int previousWritten = -1;
    bool runAfterShortLine = false;
    const char* runTurn = "";
    const char* runCompass = "";
    for (int i = 1; i < count; ++i) {
        const RouteNode& from = route.slots[static_cast<size_t>(i - 1)];
        const RouteNode& node = route.slots[static_cast<size_t>(i)];
        // The stop is reported when the next leg leaves it, so it follows the line that arrives
        // there. A stop name on the start or the last node gives no line here.
        if (i >= 2 && !from.stop_name.empty()) out.push_back(formatText("Stop: %-s", from.stop_name.c_str()));

        const int direction = compass_direction(from.x, from.y, node.x, node.y);
        const char* turn = turn_word(direction, previous);
        const char* compass = compassWord(direction);
        previous = direction;
        double d = legMiles(map, from.x, from.y, node.x, node.y) * route_distance_factor(map, node.segment);
        total += d;

        const double speed = legSpeed(map, node);
        // A speed of 0 adds no time instead of dividing by zero.
        if (speed != 0) time += d / speed;

        const StreetSegment* street = segmentOf(map, node);
        if (onlyOnNameChange && street) {
            const bool last = i + 1 == count;
            const bool stop = !node.stop_name.empty();
            if (i == 1 || runAfterShortLine) {
                runAfterShortLine = false;
                run = 0;
                runTurn = turn;
                runCompass = compass;
            }
            if (last || !sameStreet(map, node, from) || stop) {
                runTurn = turn;
                runCompass = compass;
            }
            run += d;
            // The run stays open while the next leg is on the same street and this node is no
            // stop. Testing last first keeps i + 1 inside the route.
            if (!last && sameStreet(map, route.slots[static_cast<size_t>(i + 1)], node) && !stop) continue;
            // From here the run counts as a single leg, so legs of 0.003 and 0.004 miles print
            // together as 0.007 though each is below kShortestPrintedLeg.
            d = run;
            run = 0;
            turn = runTurn;
            compass = runCompass;
        }

        if (d < kShortestPrintedLeg) {
            // After a written leg north and a short one east, a leg north again gives "Continue",
            // since its turn is taken from north and not from east.
            previous = previousWritten;
            runAfterShortLine = true;
            continue;
        }
        previousWritten = previous;
        runAfterShortLine = false;
        if (street)
            out.push_back(formatText("%-s on %-s and go %-s %-.3lf mile(s). (%-.2lf mph)", turn,
                                     std::string(streetNameOf(map, *street)).c_str(), compass, d, speed));
        else if (turn[0] == ' ')
            out.push_back(formatText("Go %-s %-.3lf mile(s). (%-.2lf mph)", compass, d, speed));
        else
            out.push_back(formatText("%-s and go %-s %-.3lf mile(s). (%-.2lf mph)", turn, compass, d, speed));
    }
    out.push_back(input.finishPlace.empty() ? "Finish." : formatText("Finish:  %-s", input.finishPlace.c_str()));

    const MapParameters& p = map.parameters;
    const double gallons = p.milesPerGallon != 0 ? total / p.milesPerGallon : 0;
    const double cost = p.costPerMile * total;
    const double hours = std::floor(time);
    out.push_back("-----------");
    out.push_back("Totals:");
    out.push_back(
        formatText("Travel Distance: %-.2lf  mile(s) = %-.2lf  kilometer(s).", total, total * kKilometresPerMile));
    // A time of 1.25 prints as 1 hr and 15.00 min.
    out.push_back(formatText("Travel Time:     %s hr(s), %-.2lf min. ( = %-.3lf hrs)", wholeHours(hours).c_str(),
                             (time - hours) * 60, time));
    out.push_back(
        formatText("Gas Usage:       %-.2lf gallons = %-.2lf liter(s).", gallons, gallons * kLitresPerGallon));
    out.push_back(formatText("Travel Cost:    $%-.2lf", cost));
    out.push_back("-----------");
    out.push_back("Based on:");
    out.push_back(formatText("Travel Cost: $%-.2lf/mi", p.costPerMile));
    out.push_back(formatText("Mileage: %-.1lf mi/gal", p.milesPerGallon));
    out.push_back(formatText("Average Speed (type 0 -Major Highways): %-.0lf mi/hr", p.speedType0));
    out.push_back(formatText("Average Speed (type 1 -Minor Streets ): %-.0lf mi/hr", p.speedType1));
    out.push_back(formatText("Average Speed (type 2 -all other     ): %-.0lf mi/hr", p.speedOther));
    report.miles = total;
    report.hours = time;
    return report;
}

}  // namespace tolvane
