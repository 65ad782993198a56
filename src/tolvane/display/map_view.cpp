/*
 * Keeps the map window, its scales and its cursor in step, and converts points between world and
 * screen. normalize_view derives the height and both scales from the window's width;
 * world_to_screen and worldAtScreen read those scales, so it has to run before them.
 * centre_on_cursor moves the window's sides but leaves the scales and view.cursor as they were.
 */
#include "display/map_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "display/geometry.h"
#include "display/primitives.h"

namespace tolvane {

namespace {

constexpr int32_t kMinWindow = 100;

// floor(d * scale / 65536) with a wrapping 32-bit product, taken as 16 bits.
int16_t scaled16(int16_t d, int32_t scale) {
    // Unsigned arithmetic wraps where a signed overflow would be undefined. With scale 6797 a d of
    // -1 gives -1, not 0, so a point just outside the window stays off its first pixel.
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(int32_t{d}) * static_cast<uint32_t>(scale));
    return static_cast<int16_t>(product >> 16);  // arithmetic shift: floor
}

}  // namespace

double viewAspect(AdapterKind adapter) { return adapter == AdapterKind::Ega ? 1.905 * 13 / 16 : 1.665 * 13 / 16; }

double viewMapHeight(AdapterKind adapter) { return adapter == AdapterKind::Ega ? 335.0 : 191.0; }

void world_to_screen(const MapView& view, int16_t& x, int16_t& y) {
    x = scaled16(diff16(x, view.x1), view.scaleX);
    y = scaled16(diff16(y, view.y1), view.scaleY);
}

WorldPoint worldAtScreen(const MapView& view, int sx, int sy) {
    auto along = [](int pixel, int32_t scale, int16_t low, int16_t high) {
        // Rounding up undoes the floor: at scale 8496 pixel 1 gives 65536 / 8496 = 7.7, so 8, the
        // first unit shown there. Without a scale the middle of the window is used.
        int32_t world = scale > 0 ? low + static_cast<int32_t>(std::ceil(pixel * 65536.0 / scale)) : (low + high) / 2;
        // The inner max keeps the clamp limits in order when the window is too narrow to have an
        // inside.
        world = std::clamp<int32_t>(world, low + 1, std::max<int32_t>(low + 1, high - 1));
        return static_cast<int16_t>(world);
    };
    return {along(sx, view.scaleX, view.x1, view.x2), along(sy, view.scaleY, view.y1, view.y2)};
}

void normalize_view(MapView& view, AdapterKind adapter) {
    normalize_rect(view.x1, view.y1, view.x2, view.y2);

    // 32-bit copies let the window grow past the 16-bit range before it is limited.
    int32_t x1 = view.x1, y1 = view.y1, x2 = view.x2, y2 = view.y2;
    if (x2 - x1 < kMinWindow) x2 = x1 + kMinWindow;
    if (y2 - y1 < kMinWindow) y2 = y1 + kMinWindow;
    for (int32_t* v : {&x1, &y1, &x2, &y2})
        if (*v > kWorldMax) *v = kWorldMax;
    if (x1 == x2 || y1 == y2) {
        x1 = 5000, y1 = 5000, x2 = 10000, y2 = 10000;
    }
    // The height given by the caller is dropped here. A 5000 wide EGA window gets 5000 / 1.5478 =
    // 3230, then scaleY 6797 and scaleX 8496.
    y2 = trunc32(static_cast<double>(x2 - x1) / viewAspect(adapter) + y1);

    view.scaleY = trunc32(viewMapHeight(adapter) / static_cast<double>(y2 - y1) * 65536);
    view.scaleX = trunc32(view.scaleY * kScaleRatio);

    // The limits come after the scales, so a window cut off at the world's edge keeps its
    // proportions.
    view.x1 = clamp_world(x1);
    view.y1 = clamp_world(y1);
    view.x2 = clamp_world(x2);
    view.y2 = clamp_world(y2);

    // The cursor is pulled one tenth of the window inside the edge it crossed.
    auto pullInside = [](int16_t& c, int16_t lo, int16_t hi) {
        c = static_cast<int16_t>(std::abs(int{c}));
        // In a window 5000..10000 a cursor at 12000 goes to 9500.
        const double tenth = std::abs(int{hi} - int{lo}) * 0.1;
        if (c < lo) c = static_cast<int16_t>(tenth + lo);
        if (c > hi) c = static_cast<int16_t>(hi - tenth);
    };
    pullInside(view.cursor.x, view.x1, view.x2);
    pullInside(view.cursor.y, view.y1, view.y2);
}

int point_in_view(const MapView& view, int16_t x, int16_t y) {
    return view.x1 < x && x < view.x2 && view.y1 < y && y < view.y2 ? 1 : 0;
}

int centre_on_cursor(MapView& view, WorldPoint cursor) {
    // Halves are truncated, so an odd size shrinks by one unit.
    const auto hw = static_cast<int32_t>((int32_t{view.x2} - view.x1) * 0.5);
    const auto hh = static_cast<int32_t>((int32_t{view.y2} - view.y1) * 0.5);
    const int32_t wanted[4] = {cursor.x - hw, cursor.x + hw, cursor.y - hh, cursor.y + hh};
    int16_t* sides[4] = {&view.x1, &view.x2, &view.y1, &view.y2};
    int unlimited = 1;
    for (int i = 0; i < 4; ++i) {
        *sides[i] = clamp_world(wanted[i]);
        if (*sides[i] != wanted[i]) unlimited = 0;
    }
    return unlimited;
}

void zoom_box(Screen& screen, const MapView& view, int16_t cx, int16_t cy, int16_t w, int16_t h) {
    // The corners are cut to 16 bits, so the sums must fit. To remove the box, the view must also
    // be unchanged since it was drawn.
    auto x1 = static_cast<int16_t>(cx - w), y1 = static_cast<int16_t>(cy - h);
    auto x2 = static_cast<int16_t>(cx + w), y2 = static_cast<int16_t>(cy + h);
    world_to_screen(view, x1, y1);
    world_to_screen(view, x2, y2);
    draw_rect_in_map(screen, x1, y1, x2, y2, XOR_COLOUR);
}

}  // namespace tolvane
