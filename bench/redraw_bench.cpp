// The full map redraw on a map filled to capacity (4001 segments over a
// town, 1000 places, names on), on both adapters, beside the same segments
// stroked with cairo into a 640 x 350 image surface.
//
//   BM_RedrawMainMap: the whole town in the window (names are skipped
//     there: far more than 500 streets and 50 places are on screen).
//   BM_RedrawNamed: a window of about 150 streets and 40 places, where the
//     street and place names are placed and written.
//   BM_CairoStrokes: every segment, transformed as the main map does,
//     stroked one pixel wide, one path per street colour.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <string>

#include "bench_support.h"
#include "display/map_view.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "program.h"
#include "support/program_fixture.h"

namespace {

using namespace tolvane;
using bench::adapterOf;

struct Lcg {
    uint32_t state = 20240601;
    int next(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }
};

// A town of 12000 x 8000 units: a grid of side streets in short pieces,
// highways across and down, diagonals, a dotted border, 1000 places.
void buildFullTown(MapData& map) {
    Lcg rng;
    map.nameCount = 0;
    for (int i = 0; i < 400; ++i) {
        map.names[i].assign("Street " + std::to_string(i));
        ++map.nameCount;
    }
    int n = 0;
    auto add = [&](int x1, int y1, int x2, int y2, int type, int name) {
        if (n >= kMaxSegments) return;
        StreetSegment& s = map.segments[n++];
        s = StreetSegment{static_cast<int16_t>(x1), static_cast<int16_t>(x2),   static_cast<int16_t>(y1),
                          static_cast<int16_t>(y2), static_cast<int16_t>(name), 0};
        s.setTypeNumber(type);
    };
    const int left = 2000, top = 2000, width = 12000, height = 8000;
    // Border and highways first.
    add(left, top, left + width, top, 2, 0);
    add(left + width, top, left + width, top + height, 2, 0);
    add(left + width, top + height, left, top + height, 2, 0);
    add(left, top + height, left, top, 2, 0);
    for (int k = 0; k < 8; ++k) {
        const int y = top + 500 + k * 1000;
        for (int x = left; x < left + width; x += 1000) add(x, y, x + 1000, y, 0, 300 + k);
    }
    for (int k = 0; k < 6; ++k) {
        const int x = left + 1000 + k * 2000;
        for (int y = top; y < top + height; y += 1000) add(x, y, x, y + 1000, 0, 310 + k);
    }
    // Side streets every 160 units in pieces of 250, across and down,
    // until the table is full; a few diagonal lanes between.
    for (int y = top + 80; n < kMaxSegments && y < top + height; y += 160)
        for (int x = left; n < kMaxSegments && x < left + width; x += 250) {
            if (rng.next(10) < 4) continue;
            add(x, y, x + 250, y, 1, (y / 160) % 300);
        }
    for (int x = left + 80; n<kMaxSegments; x = x + 170> left + width ? left + 80 : x + 170) {
        const int y = top + rng.next(height - 300);
        if (rng.next(6) == 0)
            add(x, y, x + 120, y + 200, 1, 320 + rng.next(80));
        else
            add(x, y, x, y + 250, 1, (x / 170) % 300);
    }
    map.segmentCount = n;
    for (int i = 0; i < kMaxPlaces; ++i) {
        Place& p = map.places[i];
        p = Place{};
        p.x = static_cast<int16_t>(left + rng.next(width));
        p.y = static_cast<int16_t>(top + rng.next(height));
        p.type.assign(i % 3 ? "res" : "shop");
        p.name.assign("Place " + std::to_string(i));
    }
    map.placeCount = kMaxPlaces;
    applyTypeFilter(map);
}

// The program fixture of the tests with the full town, its window fitted.
struct BenchProgram : test::ProgramFixture {
    explicit BenchProgram(AdapterKind kind) : ProgramFixture(kind), p(program) {
        buildFullTown(map);
        main_map(p);
    }
    Program& p;
};

void reportOnScreen(benchmark::State& state, const Program& p) {
    int segments = 0, places = 0;
    for (int i = 0; i < p.map.segmentCount; ++i) segments += p.map.segments[i].onScreen();
    for (int i = 0; i < p.map.placeCount; ++i) places += p.map.places[i].notDrawn == 0;
    state.counters["segments"] = segments;
    state.counters["places"] = places;
}

void BM_RedrawMainMap(benchmark::State& state) {
    BenchProgram b(adapterOf(state));
    for (auto _ : state) redraw_map(b.p);
    reportOnScreen(state, b.p);
    state.SetLabel(state.range(0) ? "EGA" : "CGA");
}
BENCHMARK(BM_RedrawMainMap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RedrawNamed(benchmark::State& state) {
    BenchProgram b(adapterOf(state));
    b.p.view = MapView{6000, 5000, 8400, 6600};
    for (auto _ : state) redraw_map(b.p);
    reportOnScreen(state, b.p);
    state.SetLabel(state.range(0) ? "EGA" : "CGA");
}
BENCHMARK(BM_RedrawNamed)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CairoStrokes(benchmark::State& state) {
    BenchProgram b(AdapterKind::Ega);  // the main map's window and scales
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 350);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_width(cr, 1.0);
    const MapData& map = b.p.map;
    struct Rgb {
        double r, g, b;
    };
    const Rgb colours[3] = {{1, 1, 1}, {0.67, 0.67, 0.67}, {0.33, 0.33, 1}};
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        for (int type = 0; type < 3; ++type) {
            for (int i = 0; i < map.segmentCount; ++i) {
                const StreetSegment& s = map.segments[i];
                if (s.typeNumber() != type) continue;
                int16_t x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
                world_to_screen(b.p.view, x1, y1);
                world_to_screen(b.p.view, x2, y2);
                cairo_move_to(cr, x1 + 0.5, y1 + 0.5);
                cairo_line_to(cr, x2 + 0.5, y2 + 0.5);
            }
            cairo_set_source_rgb(cr, colours[type].r, colours[type].g, colours[type].b);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    state.counters["segments"] = map.segmentCount;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoStrokes)->Unit(benchmark::kMicrosecond);

}  // namespace
