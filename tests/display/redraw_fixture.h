// The program fixture for the redraw and name tests, and a small town.
#pragma once
#include <string_view>

#include "display/redraw_ui.h"
#include "display/video_fixture.h"
#include "display/video_layer.h"
#include "program.h"
#include "support/program_fixture.h"

namespace tolvane::test {

// The program fixture with the logical pixel reader of the video tests.
struct MapFixture : ProgramFixture {
    using ProgramFixture::ProgramFixture;
    int pixel(int x, int y) { return ega() ? egaPixel(machine.video, x, y) : cgaLogical(machine.video, x, y); }
};

// A small town: a grid of side streets (some in several same-name pieces),
// two crossing highways, a diagonal, steep and vertical named streets, a
// dotted border, one piece of each drawing style 3..7 and 9, and a dozen
// places of a few types.
inline void buildFixtureTown(ProgramFixture& f) {
    const char* across[] = {"Elm St", "Oak Ave", "Birch Rd", "Cedar St", "Maple Dr"};
    for (int r = 0; r < 5; ++r) {
        const int y = 10300 + 450 * r;
        if (y == 11200) continue;
        // Each street in two or three pieces of the same name.
        const int pieces = 2 + r % 2;
        for (int k = 0; k < pieces; ++k)
            f.segment(10000 + 4000 * k / pieces, y, 10000 + 4000 * (k + 1) / pieces, y, 1, across[r]);
    }
    const char* down[] = {"First Ave", "Second Ave", "Third Ave", "Fourth Ave"};
    for (int c = 0; c < 4; ++c) {
        const int x = 10400 + 800 * c;
        f.segment(x, 10000, x, 11200, 1, down[c]);
        f.segment(x, 11200, x, 12500, 1, down[c]);
    }
    // Highways: one across the middle, one diagonal, crossing it.
    f.segment(9800, 11200, 12000, 11200, 0, "Route 20");
    f.segment(12000, 11200, 14200, 11200, 0, "Route 20");
    f.segment(10000, 12500, 12100, 11150, 0, "Lake Hwy");
    f.segment(12100, 11150, 14000, 10000, 0, "Lake Hwy");
    // Steep streets: falling to the right, rising steeply (turned letters)
    // and a short diagonal lane.
    f.segment(11650, 10050, 11750, 11150, 1, "Hill Rd");
    f.segment(12750, 12450, 12950, 11500, 1, "Rise St");
    f.segment(13300, 10500, 13900, 10900, 1, "Short Ln");
    // The border, dotted.
    f.segment(9700, 9800, 14300, 9800, 2);
    f.segment(14300, 9800, 14300, 12700, 2);
    f.segment(14300, 12700, 9700, 12700, 2);
    f.segment(9700, 12700, 9700, 9800, 2);
    // One piece of each drawing style.
    int x = 10100;
    for (int type : {3, 4, 5, 6, 7, 9}) {
        f.segment(x, 12620, x + 450, 12620, type);
        x += 650;
    }
    struct P {
        int x, y;
        const char* type;
        const char* name;
    };
    const P places[] = {
        {10700, 10500, "res", "Elm Court"},   {11300, 10900, "shop", "Corner Shop"},
        {12200, 10450, "sch", "Pine School"}, {13100, 10750, "res", "Oak Rest Home"},
        {10300, 11650, "park", "Town Green"}, {11500, 11900, "res", "Birch Flats"},
        {12400, 12150, "shop", "Market"},     {13500, 11850, "rest", "Mill Diner"},
        {10800, 12300, "sch", "High School"}, {12900, 10200, "park", "North Park"},
        {13800, 12350, "res", "Lake View"},   {11900, 11500, "hall", "Town Hall"},
    };
    for (const P& pl : places) f.place(pl.x, pl.y, pl.type, pl.name);
    applyTypeFilter(f.map);
}

}  // namespace tolvane::test
