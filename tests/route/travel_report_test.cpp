// Travel directions: compass and turn words, the date of the title, and
// the report's lines and totals in both modes on a small map.
#include "route/travel_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mapdata/map_data.h"
#include "support/ascii_map.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

// Each sector is 45 degrees wide and centred on its direction, so the edges lie at 22.5 degrees,
// where the slope is about 0.414. That is why 41 in 100 still counts as east and 42 in 100 is
// northeast. With dx 0 there is no slope to work with: the sign of dy decides, and two equal
// points give east.
TEST(CompassDirection, EightSectorsAndTheVerticalCase) {
    struct Case {
        int16_t dx, dy;
        const char* word;
    };
    // Map y grows southward: a negative dy heads north.
    const Case cases[] = {
        {0, -100, "north"},        {0, 100, "south"},        {0, 0, "east"},           {100, 0, "east"},
        {-100, 0, "west"},         {100, -100, "northeast"}, {100, 100, "southeast"},  {-100, 100, "southwest"},
        {-100, -100, "northwest"}, {100, -41, "east"},       {100, -42, "northeast"},  {42, -100, "northeast"},
        {41, -100, "north"},       {-41, -100, "north"},     {-42, -100, "northwest"}, {-100, 41, "west"},
        {-100, 42, "southwest"},   {40, 100, "south"},
    };
    for (const Case& c : cases) {
        // The sums are ints and have to be cast back to the 16-bit coordinates. The result is
        // compared as a word, so this test does not depend on how the directions are numbered.
        const int d =
            compass_direction(1000, 1000, static_cast<int16_t>(1000 + c.dx), static_cast<int16_t>(1000 + c.dy));
        EXPECT_STREQ(compassWord(d), c.word) << c.dx << "," << c.dy;
    }
}

// Directions are numbered clockwise from 0 for north, and the word depends only on the new
// direction minus the previous one, modulo 8. From west (6) to north (0) that is -6, or 2 after
// wrapping, which is a right turn.
TEST(TurnWord, EveryDifference) {
    const char* const byDifference[8] = {"Continue",    "Slight turn right", "Turn right", "Hard right",
                                         "Turn around", "Hard left",         "Turn left",  "Slight turn left"};
    // All 64 pairs are tried, so differences that wrap past 7 are covered from each starting
    // direction.
    for (int previous = 0; previous < 8; ++previous)
        for (int step = 0; step < 8; ++step)
            EXPECT_STREQ(turn_word((previous + step) % 8, previous), byDifference[step]) << previous << "+" << step;
    EXPECT_STREQ(turn_word(6, 0), "Turn left");   // north to west
    EXPECT_STREQ(turn_word(0, 6), "Turn right");  // west to north
    // A previous direction of -1 means that no leg has been written yet; the dash then stands
    // where the turn would be.
    EXPECT_STREQ(turn_word(3, -1), "      -");
}

// The month is padded with a blank and the day with a zero, so the text is always eight characters
// wide. The year keeps its last two digits, and 2000 becomes 00.
TEST(ReportDate, MonthWithoutItsLeadingZero) {
    EXPECT_EQ(reportDate(1989, 3, 7), " 3-07-89");
    EXPECT_EQ(reportDate(2026, 12, 24), "12-24-26");
    EXPECT_EQ(reportDate(2000, 1, 5), " 1-05-00");
}

// Main St runs east from a (0, 1000) through b and c to d (3000, 1000),
// its last stretch c-d a highway; Oak Ave, a highway, runs south from d to
// e. 1000 units are a mile.
class TravelReportTest : public ::testing::Test {
protected:
    // A street given without a type is driven at 30 mph in the reports below, one of type "0" at
    // 50. The streets are declared before load puts the town into the fixture's map, which the
    // report reads.
    void SetUp() override {
        town.street("abc", "Main St").street("cd", "Main St", "0").street("de", "Oak Ave", "0");
        town.load(f);
    }
    // Appends a node as given. The segment belongs to the leg that leads to this node, so the
    // first node of a route normally has -1. Nothing checks that the point lies on that segment.
    void node(int16_t x, int16_t y, int16_t segment, const char* stop = "") {
        RouteNode& n = map->route.slots[static_cast<size_t>(map->route.count++)];
        n.x = x;
        n.y = y;
        n.segment = segment;
        n.stop_name.assign(stop);
    }
    // Places the node at a letter of the map. The segment is named by the letters at its two ends,
    // such as "ab", and an empty string stands for no segment.
    void node(char at, const char* segment, const char* stop = "") {
        const WorldPoint p = town.at(at);
        node(p.x, p.y, static_cast<int16_t>(segment[0] ? town.segment(segment) : -1), stop);
    }
    // a, b, c, d along Main St, then 1.5 miles down Oak Ave, a leg of 0.002
    // mile, and half a mile east off the streets.
    void downMainAndOak() {
        node('a', "");
        node('b', "ab");
        node('c', "bc");
        node('d', "cd");
        // Both points lie partway down segment de, whose end is at y 3000. The leg lengths of 1.5
        // and 0.002 miles therefore come from the nodes and not from the segment.
        node(3000, 2500, static_cast<int16_t>(town.segment("de")));
        node(3000, 2502, static_cast<int16_t>(town.segment("de")));
        node(3500, 2502, -1);
    }
    // The lines between the start and the finish.
    std::vector<std::string> legLines(const TravelReport& r) const {
        // rfind with position 0 tests whether a line begins with the word. Stop lines are kept
        // along with the legs, and the loop ends at the finish, so no line of the totals gets in.
        std::vector<std::string> legs;
        for (const std::string& line : r.lines) {
            if (line.rfind("Finish", 0) == 0) break;
            if (line.rfind("Start", 0) != 0) legs.push_back(line);
        }
        return legs;
    }
    // A column is 100 units and a row 500, counted from a at (0, 1000). Ten columns make a mile
    // between neighbouring letters of Main St, and e, four rows below d, lies at (3000, 3000).
    test::AsciiMap town{R"(
        a---------b---------c---------d
                                      |
                                      |
                                      |
                                      e
    )",
                        {0, 1000, 100, 500}};
    test::ProgramFixture f;
    // Points into f, so f has to be declared before it: members are initialised in the order of
    // their declaration.
    MapData* map = &f.map;
    // The date, then the places for the start and finish lines. With both places empty the report
    // has a bare "Start:" and "Finish.".
    TravelReportInput input{" 3-07-89", "", ""};
};

TEST_F(TravelReportTest, EveryLegInTurn) {
    downMainAndOak();
    const TravelReport r = travelReportLines(*map, false, input);
    EXPECT_EQ(r.title, "----------- Travel Directions -----------              3-07-89");
    EXPECT_EQ(r.lines.front(), "Start:");
    EXPECT_EQ(legLines(r), (std::vector<std::string>{
                               "      - on Main St and go east 1.000 mile(s). (30.00 mph)",
                               "Continue on Main St and go east 1.000 mile(s). (30.00 mph)",
                               "Continue on Main St and go east 1.000 mile(s). (50.00 mph)",
                               "Turn right on Oak Ave and go south 1.500 mile(s). (50.00 mph)",
                               // the leg of 0.002 mile has no line
                               "Turn left and go east 0.500 mile(s). (10.00 mph)",
                           }));
    // The leg of 0.002 miles has no line but still counts: 3 + 1.5 + 0.002 + 0.5.
    EXPECT_DOUBLE_EQ(r.miles, 5.002);
    // Each leg is timed at the speed of its own segment, and the last one, off the streets, at 10
    // mph. The sum is 0.1667 hours, the 10.00 minutes printed below.
    EXPECT_DOUBLE_EQ(r.hours, 2.0 / 30 + 1.0 / 50 + 1.502 / 50 + 0.5 / 10);
    // The tail has a fixed length, the finish line and 13 lines after it, so it can be counted
    // from the end however many legs there are.
    const std::vector<std::string> totals(r.lines.end() - 14, r.lines.end());
    EXPECT_EQ(totals, (std::vector<std::string>{
                          "Finish.",
                          "-----------",
                          "Totals:",
                          "Travel Distance: 5.00  mile(s) = 8.05  kilometer(s).",
                          "Travel Time:     0 hr(s), 10.00 min. ( = 0.167 hrs)",
                          "Gas Usage:       0.25 gallons = 0.95 liter(s).",
                          "Travel Cost:    $1.25",
                          "-----------",
                          "Based on:",
                          "Travel Cost: $0.25/mi",
                          "Mileage: 20.0 mi/gal",
                          "Average Speed (type 0 -Major Highways): 50 mi/hr",
                          "Average Speed (type 1 -Minor Streets ): 30 mi/hr",
                          "Average Speed (type 2 -all other     ): 10 mi/hr",
                      }));
}

// Here the run along Main St is closed by a change of name. Its line has the turn of the first
// leg, the summed length and the speed of the last leg. The time may not be worked out from that
// line: 3 miles at 50 mph would be 0.06 hours, but the legs take 2/30 + 1/50, about 0.087. On Oak
// Ave the short leg joins its run, giving 1.502 miles.
TEST_F(TravelReportTest, OnlyOnNameChangeMergesRunsButKeepsEachLegsTime) {
    downMainAndOak();
    const TravelReport every = travelReportLines(*map, false, input);
    const TravelReport merged = travelReportLines(*map, true, input);
    EXPECT_EQ(legLines(merged), (std::vector<std::string>{
                                    "      - on Main St and go east 3.000 mile(s). (50.00 mph)",
                                    "Turn right on Oak Ave and go south 1.502 mile(s). (50.00 mph)",
                                    "Turn left and go east 0.500 mile(s). (10.00 mph)",
                                }));
    EXPECT_DOUBLE_EQ(merged.miles, every.miles);
    EXPECT_DOUBLE_EQ(merged.hours, every.hours);
    const std::vector<std::string> everyTotals(every.lines.end() - 13, every.lines.end());
    const std::vector<std::string> mergedTotals(merged.lines.end() - 13, merged.lines.end());
    EXPECT_EQ(mergedTotals, everyTotals);
}

// The route an autoroute begins: the last node, then the street's nearest
// point a unit away. Legs too short for a line (that one, and a jog
// between two stops) turn nobody: the first line is the start's, the next
// line's turn is taken from the last line written, and in runs the next
// street leg opens a run of its own. The totals keep the short legs.
TEST_F(TravelReportTest, ALegTooShortForALineTurnsNobody) {
    // This leg goes one unit west, 0.001 miles. If it counted as a direction, the first line,
    // heading east, would read "Turn around" instead of having the dash.
    node(1, 1000, -1);
    node('a', "");
    node('b', "ab");
    node('c', "bc", "Corner");
    // One unit north of c. Taken as a direction, it would make the next leg east a "Turn right";
    // the report says "Continue" because the last line written also went east.
    node(2000, 999, static_cast<int16_t>(town.segment("cd")), "Bakery");
    node('d', "cd");
    node(3000, 2000, static_cast<int16_t>(town.segment("de")));
    const TravelReport every = travelReportLines(*map, false, input);
    EXPECT_EQ(legLines(every), (std::vector<std::string>{
                                   "      - on Main St and go east 1.000 mile(s). (30.00 mph)",
                                   "Continue on Main St and go east 1.000 mile(s). (30.00 mph)",
                                   "Stop: Corner",
                                   "Stop: Bakery",
                                   "Continue on Main St and go east 1.000 mile(s). (50.00 mph)",
                                   "Turn right on Oak Ave and go south 1.000 mile(s). (50.00 mph)",
                               }));
    const TravelReport merged = travelReportLines(*map, true, input);
    // The lengths show that the short legs stay out of the runs: with either of them added, a line
    // would read 2.001 or 1.001.
    EXPECT_EQ(legLines(merged), (std::vector<std::string>{
                                    "Continue on Main St and go east 2.000 mile(s). (30.00 mph)",
                                    "Stop: Corner",
                                    "Stop: Bakery",
                                    "Continue on Main St and go east 1.000 mile(s). (50.00 mph)",
                                    "Turn right on Oak Ave and go south 1.000 mile(s). (50.00 mph)",
                                }));
    // The leg from (2000, 999) to d is slightly slanted and so about 0.0000005 miles longer than a
    // mile, hence the tolerance in place of an exact match.
    EXPECT_NEAR(every.miles, 4.002, 1e-6);
    EXPECT_DOUBLE_EQ(merged.miles, every.miles);
    EXPECT_DOUBLE_EQ(merged.hours, every.hours);
}

TEST_F(TravelReportTest, StopsAndPlaces) {
    node('a', "", "Home");  // the start's stop is the start line's
    node('b', "ab");
    node('c', "bc", " ");  // a stop without a place
    node('d', "cd", "Bakery");
    node(3000, 2000, static_cast<int16_t>(town.segment("de")), "Oak Park");  // the finish's stop is the finish line's
    input.startPlace = "Home";
    input.finishPlace = "Oak Park";
    const TravelReport every = travelReportLines(*map, false, input);
    // The stop without a place prints its blank after "Stop: ", which leaves two at the end of the
    // line. A finish place changes "Finish." into "Finish:" followed by two blanks and the name.
    EXPECT_EQ(std::vector<std::string>(every.lines.begin(), every.lines.begin() + 8),
              (std::vector<std::string>{
                  "Start: Home",
                  "      - on Main St and go east 1.000 mile(s). (30.00 mph)",
                  "Continue on Main St and go east 1.000 mile(s). (30.00 mph)",
                  "Stop:  ",
                  "Continue on Main St and go east 1.000 mile(s). (50.00 mph)",
                  "Stop: Bakery",
                  "Turn right on Oak Ave and go south 1.000 mile(s). (50.00 mph)",
                  "Finish:  Oak Park",
              }));
    // A stop ends a run of one street: its line takes the turn of the
    // run's last leg.
    const TravelReport merged = travelReportLines(*map, true, input);
    // One line fewer than above, because the legs a-b and b-c share one. The leg c-d is on Main St
    // too, but the stop at c keeps it out of that run.
    EXPECT_EQ(std::vector<std::string>(merged.lines.begin(), merged.lines.begin() + 7),
              (std::vector<std::string>{
                  "Start: Home",
                  "Continue on Main St and go east 2.000 mile(s). (30.00 mph)",
                  "Stop:  ",
                  "Continue on Main St and go east 1.000 mile(s). (50.00 mph)",
                  "Stop: Bakery",
                  "Turn right on Oak Ave and go south 1.000 mile(s). (50.00 mph)",
                  "Finish:  Oak Park",
              }));
}

// Time is miles divided by speed and gas is miles divided by mileage, so a zero in either setting
// must give 0 and not a division by zero. The letter class stretches the distance itself, and the
// rest follows: 3 miles become 3.6, which take 0.12 hours at 30 mph and 0.18 gallons at 20 miles
// each.
TEST_F(TravelReportTest, TotalsOfOddSettings) {
    struct Case {
        const char* what;
        double milesPerGallon, speedType1;
        int letterClass;
        const char* distance;
        const char* time;
        const char* gas;
    };
    // One leg of 3 miles along Main St's first segment (a to b).
    const Case cases[] = {
        {"mileage 0: no gas", 0, 30, 0, "Travel Distance: 3.00  mile(s) = 4.83  kilometer(s).",
         "Travel Time:     0 hr(s), 6.00 min. ( = 0.100 hrs)", "Gas Usage:       0.00 gallons = 0.00 liter(s)."},
        {"an hour and a half", 20, 2, 0, "Travel Distance: 3.00  mile(s) = 4.83  kilometer(s).",
         "Travel Time:     1 hr(s), 30.00 min. ( = 1.500 hrs)", "Gas Usage:       0.15 gallons = 0.57 liter(s)."},
        {"speed 0 from a street file: no time", 20, 0, 0, "Travel Distance: 3.00  mile(s) = 4.83  kilometer(s).",
         "Travel Time:     0 hr(s), 0.00 min. ( = 0.000 hrs)", "Gas Usage:       0.15 gallons = 0.57 liter(s)."},
        {"letter d: 20 % longer", 20, 30, 4, "Travel Distance: 3.60  mile(s) = 5.79  kilometer(s).",
         "Travel Time:     0 hr(s), 7.20 min. ( = 0.120 hrs)", "Gas Usage:       0.18 gallons = 0.68 liter(s)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one map, so the route is emptied and each setting written again;
        // otherwise values from the previous case would carry over.
        map->route.count = 0;
        map->parameters.milesPerGallon = c.milesPerGallon;
        map->parameters.speedType1 = c.speedType1;
        map->segments[static_cast<size_t>(town.segment("ab"))].setLetterClass(c.letterClass);
        node('a', "");
        // Segment ab ends at x 1000, but the leg is measured between its nodes and comes to 3
        // miles. The segment supplies only the name, the speed and the letter class.
        node(3000, 1000, static_cast<int16_t>(town.segment("ab")));
        const TravelReport r = travelReportLines(*map, false, input);
        // The start, one leg and the 14 closing lines. This fixes the positions read below:
        // distance at 5, time at 6 and gas at 7.
        ASSERT_EQ(r.lines.size(), 16u);
        EXPECT_EQ(r.lines[5], c.distance);
        EXPECT_EQ(r.lines[6], c.time);
        EXPECT_EQ(r.lines[7], c.gas);
    }
}

// 3 miles at 1e-300 mph take 3e300 hours. Converting such a value to an integer type is undefined
// in C++, so the whole hours have to be printed from the floating-point value.
TEST_F(TravelReportTest, ASpeedNearZeroFromAStreetFileGivesHoursBeyondAnyInt) {
    map->parameters.speedType1 = 1e-300;
    node('a', "");
    node(3000, 1000, static_cast<int16_t>(town.segment("ab")));
    const TravelReport r = travelReportLines(*map, false, input);
    // Only the leading digits are compared, since a double holds about 16 significant ones and
    // those further on are not exact zeros.
    EXPECT_EQ(r.lines[6].rfind("Travel Time:     3000000000000000", 0), 0u) << r.lines[6];
}

// Runs are merged here, so the report must also cope with having no run to write at the end.
// Without a leg line the totals move up by one: distance is at 4, time at 5 and cost at 7.
TEST_F(TravelReportTest, AOneNodeRouteHasNoLegs) {
    node(500, 1000, -1);
    const TravelReport r = travelReportLines(*map, true, input);
    ASSERT_EQ(r.lines.size(), 15u);
    EXPECT_EQ(r.lines[0], "Start:");
    EXPECT_EQ(r.lines[1], "Finish.");
    EXPECT_EQ(r.lines[4], "Travel Distance: 0.00  mile(s) = 0.00  kilometer(s).");
    EXPECT_EQ(r.lines[5], "Travel Time:     0 hr(s), 0.00 min. ( = 0.000 hrs)");
    EXPECT_EQ(r.lines[7], "Travel Cost:    $0.00");
}

}  // namespace
}  // namespace tolvane
