/*
 * Breaks lines, frames, tokens and sloped text down into single pixels, horizontal spans and rows
 * of eight-pixel patterns on the Screen. Thick lines, frames and logical-grid tokens all end in
 * draw_line, which picks fill_span or accumulatorLine. Lines are cut to s.mapArea only when clip
 * is 1, while the map rectangles have their corners limited first. EGA and CGA part ways in tokens
 * and text, where CGA uses a grid with doubled x. draw_text_sloped records its extent in
 * s.lastText, and erase_last_text later restores the map there, so it concerns the latest text
 * call only.
 */
#include "display/primitives.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "display/fonts.h"
#include "display/geometry.h"
#include "display/video_layer.h"
#include "mapdata/int_math.h"

namespace tolvane {

namespace {

// The accumulator line: the minor coordinate moves only when the
// accumulated slope (in 2000ths) reaches +-2000, so it lags.
template <typename Plot>
void accumulatorLine(int x1, int y1, int x2, int y2, Plot plot) {
    // A single point must not come here: both differences would be 0 and the slope 0 / 0. The
    // callers filter it out.
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx >= dy) {
        // Running from the smaller coordinate up makes the pixels the same whichever end is given
        // first.
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // k lies within -2000..2000, so one step per column is enough. For (0,0)-(4,2) it is 1000
        // and y runs 0, 0, 1, 1, 2. Truncation can leave the end unreached: (0,0)-(3,1) has k 666,
        // sums to 1998 before the last column and finishes at (3,0).
        const int k = static_cast<int>(static_cast<double>(y2 - y1) / (x2 - x1) * 2000);
        int a = 0, y = y1;
        for (int x = x1; x <= x2; ++x) {
            plot(x, y);
            a += k;
            if (a >= 2000) {
                ++y;
                a -= 2000;
            } else if (a <= -2000) {
                --y;
                a += 2000;
            }
        }
    } else {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // The same walk with the axes exchanged; dy is greater than dx here, so the divisor is not
        // 0.
        const int k = static_cast<int>(static_cast<double>(x2 - x1) / (y2 - y1) * 2000);
        int a = 0, x = x1;
        for (int y = y1; y <= y2; ++y) {
            plot(x, y);
            a += k;
            if (a >= 2000) {
                ++x;
                a -= 2000;
            } else if (a <= -2000) {
                --x;
                a += 2000;
            }
        }
    }
}

int16_t to16(int v) { return static_cast<int16_t>(v); }

}  // namespace

void draw_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour, int clip) {
    const MapArea& a = s.mapArea;
    if (clip == 1 && !clip_segment(to16(a.left), to16(a.top), to16(a.right), to16(a.bottom), x1, y1, x2, y2)) return;
    // Besides using the quicker span, this keeps single points, including those left by clipping,
    // away from accumulatorLine.
    if (y1 == y2) {
        fill_span(s, x1, x2, y1, colour);
        return;
    }
    accumulatorLine(x1, y1, x2, y2, [&](int x, int y) { plot_pixel(s, x, y, colour); });
}

void draw_fine_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour, int clip) {
    const MapArea& a = s.mapArea;
    // Fine x counts two per logical pixel, so the right limit is doubled while y keeps the logical
    // range.
    if (clip == 1 && !clip_segment(to16(a.left), to16(a.top), to16(2 * a.right), to16(a.bottom), x1, y1, x2, y2))
        return;
    // Only the single point needs care here; a horizontal fine line goes through accumulatorLine
    // with slope 0.
    if (x1 == x2 && y1 == y2) {
        plot_fine_pixel(s, x1, y1, colour);
        return;
    }
    accumulatorLine(x1, y1, x2, y2, [&](int x, int y) { plot_fine_pixel(s, x, y, colour); });
}

void draw_dotted_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour, int step, int clip) {
    const MapArea& a = s.mapArea;
    if (clip == 1 && !clip_segment(to16(a.left), to16(a.top), to16(a.right), to16(a.bottom), x1, y1, x2, y2)) return;
    if (x1 == x2 && y1 == y2) {
        plot_pixel(s, x1, y1, colour);
        return;
    }
    step = std::max(step, 1);  // a step below 1 would never advance
    // Stepping along the longer axis also keeps the divisor from being 0, as the single point has
    // already returned.
    if (std::abs(x2 - x1) >= std::abs(y2 - y1)) {
        // The slope in 256ths. For (0,0)-(10,5) with step 4 it is 128, giving dots at (0,0), (4,2)
        // and (8,4); the far end gets a dot only when the step lands on it. Offsets are measured
        // from (x1, y1) although the walk starts at the smaller coordinate, so they may be
        // negative, and floorDiv rounds those downwards too.
        const int m8 = 256 * (y2 - y1) / (x2 - x1);
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += step)
            plot_pixel(s, x, y1 + floorDiv((x - x1) * m8, 256), colour);
    } else {
        const int m8 = 256 * (x2 - x1) / (y2 - y1);
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); y += step)
            plot_pixel(s, x1 + floorDiv((y - y1) * m8, 256), y, colour);
    }
}

void draw_multi_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::span<const int> colours,
                     int clip) {
    struct Copy {
        int offset, colour;
    };
    std::array<Copy, 5> copies{};
    size_t count = 0;
    const auto c = [&](size_t i) { return colours[i]; };
    // Colours run from the lowest offset to the highest, that is from top to bottom or left to
    // right: four colours lie at -2, -1, 0 and 1. The copy at offset 0 is drawn first, so later
    // copies win where they overlap. One colour gives a line two pixels thick, and colours after
    // the fifth are ignored.
    switch (colours.size()) {
        case 0: return;
        case 1:
            copies = {{{0, c(0)}, {-1, c(0)}}};
            count = 2;
            break;
        case 2:
            copies = {{{0, c(1)}, {-1, c(0)}}};
            count = 2;
            break;
        case 3:
            copies = {{{0, c(1)}, {-1, c(0)}, {1, c(2)}}};
            count = 3;
            break;
        case 4:
            copies = {{{0, c(2)}, {-2, c(0)}, {-1, c(1)}, {1, c(3)}}};
            count = 4;
            break;
        default:
            copies = {{{0, c(2)}, {-2, c(0)}, {-1, c(1)}, {1, c(3)}, {2, c(4)}}};
            count = 5;
            break;
    }
    // The copies are shifted across the line's main direction; at exactly 45 degrees they move in
    // x.
    const bool shiftY = std::abs(x2 - x1) > std::abs(y2 - y1);
    // Each copy is clipped by itself, so beside the map's border some may vanish while the others
    // remain.
    for (size_t i = 0; i < count; ++i) {
        const int d = copies[i].offset;
        if (shiftY)
            draw_line(s, x1, to16(y1 + d), x2, to16(y2 + d), copies[i].colour, clip);
        else
            draw_line(s, to16(x1 + d), y1, to16(x2 + d), y2, copies[i].colour, clip);
    }
}

void draw_multi_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::initializer_list<int> colours,
                     int clip) {
    draw_multi_line(s, x1, y1, x2, y2, std::span<const int>(colours.begin(), colours.size()), clip);
}

void draw_rect(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
    // The sides are drawn with clip 0, so the rectangle may lie outside the map area.
    draw_line(s, x1, y2, x2, y2, colour, 0);
    draw_line(s, x1, y1, x2, y1, colour, 0);
    draw_line(s, x1, y1, x1, y2, colour, 0);
    draw_line(s, x2, y1, x2, y2, colour, 0);
}

namespace {
void limitToMap(const Screen& s, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    const MapArea& a = s.mapArea;
    // Expects x1 <= x2 and y1 <= y2, because only the low corner is raised and only the high one
    // lowered. A side beyond the map area is moved onto its border, not left out.
    x1 = std::max(x1, to16(a.left));
    y1 = std::max(y1, to16(a.top));
    x2 = std::min(x2, to16(a.right));
    y2 = std::min(y2, to16(a.bottom));
}
}  // namespace

void draw_rect_in_map(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
    limitToMap(s, x1, y1, x2, y2);
    draw_rect(s, x1, y1, x2, y2, colour);
}

void draw_double_frame(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
    limitToMap(s, x1, y1, x2, y2);
    // Offsets -1, 0 and 1 put colour 0 on the rectangle itself with a coloured line on either
    // side. When a side lies on the map's border, clip 1 drops the line that would fall outside.
    const std::initializer_list<int> band = {colour, 0, colour};
    draw_multi_line(s, x1, y1, x2, y1, band, 1);
    draw_multi_line(s, x1, y1, x1, y2, band, 1);
    draw_multi_line(s, x1, y2, x2, y2, band, 1);
    draw_multi_line(s, x2, y1, x2, y2, band, 1);
}

// On EGA sizes 3 and 4 become 6 and 8; other sizes, and CGA, use the size as it is.
int tokenHalfWidth(const Screen& s, int size) { return s.ega() && (size == 3 || size == 4) ? 2 * size : size; }

void draw_token(Screen& s, int16_t x16, int16_t y16, int shape, int size, int colour) {
    // Plain ints let the sums and doublings below run before to16 cuts them to 16 bits.
    const int x = x16, y = y16;
    const int half = tokenHalfWidth(s, size);
    // Plus and triangles: logical-grid lines on EGA, fine-grid lines with
    // every x doubled on CGA. Boxes are logical on both.
    const auto line = [&](int ax, int ay, int bx, int by) {
        if (s.ega())
            draw_line(s, to16(ax), to16(ay), to16(bx), to16(by), colour, 1);
        else
            draw_fine_line(s, to16(2 * ax), to16(ay), to16(2 * bx), to16(by), colour, 1);
    };
    const auto box = [&](int k) { draw_rect_in_map(s, to16(x - k), to16(y - k), to16(x + k), to16(y + k), colour); };
    const auto triangle = [&](int k) {
        line(x - k, y + k, x + k, y + k);
        line(x - k, y + k, x, y - k);
        line(x + k, y + k, x, y - k);
    };
    const auto inverted = [&](int k) {
        line(x - k, y - k, x + k, y - k);
        line(x - k, y - k, x, y + k);
        line(x + k, y - k, x, y + k);
    };
    const auto centre = [&](bool fine) {
        if (fine && !s.ega())
            plot_fine_pixel(s, 2 * x, y, colour);
        else
            plot_pixel(s, x, y, colour);
    };
    switch (shape) {
        case 1: box(half); break;
        case 2: triangle(half); break;
        case 3: inverted(half); break;
        case 4:
            // Nested outlines from the full size down to 1 fill the shape, and the centre pixel
            // closes it. With a half width below 1 only that pixel is drawn.
            for (int k = half; k >= 1; --k) box(k);
            centre(false);
            break;
        case 5:
            for (int k = half; k >= 1; --k) triangle(k);
            centre(true);
            break;
        case 6:
            for (int k = half; k >= 1; --k) inverted(k);
            centre(true);
            break;
        // The plus serves for shape 0 and for numbers without a case of their own.
        default:
            line(x, y - half, x, y + half);
            line(x - half, y, x + half, y);
            break;
    }
}

void draw_glyph(Screen& s, int code, int x, int y, int colour, bool turned) {
    // Codes outside the font show its last glyph instead of reading past the table.
    if (code < 0 || code >= kGlyphCount) code = kGlyphCount - 1;
    const uint8_t* glyph = (turned ? RotatedFont : UprightFont) + code * kGlyphBytes;
    for (int r = 0; r < kGlyphBytes; ++r) {
        // A negative colour draws the glyph in colour 0 on a block of -colour: for a row 0x18 the
        // complement 0xE7 supplies the background. From 0 up only the glyph's own pattern is
        // drawn.
        if (colour >= 0) {
            draw_pattern(s, glyph[r], x, y + r, colour);
        } else {
            draw_pattern(s, glyph[r], x, y + r, 0);
            draw_pattern(s, static_cast<uint8_t>(~glyph[r]), x, y + r, -colour);
        }
    }
}

int draw_text_sloped(Screen& s, int16_t x16, int16_t y16, std::string_view text, double slope, int mode, int clip,
                     int nameColour) {
    s.lastText.startX = x16;
    s.lastText.startY = y16;
    const int x = s.ega() ? x16 : 2 * x16;
    const int y = y16;
    const int right = s.ega() ? s.mapArea.right : 2 * s.mapArea.right;
    // The slope is in pixels of y per 8 pixels of x, one character cell, so 8 means 45 degrees.
    const bool shallow = std::fabs(slope) <= 8;
    // Steep text runs downwards when the slope is positive or beyond -40, which is nearly
    // vertical. Only slopes from -40 to just short of -8 run upwards, and these use the turned
    // glyphs.
    const bool falling = !shallow && (slope > 0 || std::fabs(slope) > 40);
    const auto position = [&](int i, int& cx, int& cy) {
        if (shallow) {
            cx = x + 8 * i;
            cy = static_cast<int>(y + slope * i);
        } else if (falling) {
            cy = y + 8 * i;
            // A steep line moves 8 pixels in y per character, so x moves by 64 / slope: at slope
            // 16 that is 4 pixels to the right.
            cx = static_cast<int>(x + 64.0 * i / slope);
        } else {
            cy = y - 8 * i;
            cx = static_cast<int>(x - 64.0 * i / slope);
        }
    };
    const bool turned = !shallow && !falling;
    const MapArea& a = s.mapArea;
    int sum = 0;
    const int count = static_cast<int>(text.size());
    for (int i = 0; i < count; ++i) {
        int cx, cy;
        position(i, cx, cy);
        // Mode 0 is a trial: nothing is drawn, and the sum tells how occupied the cells are, 0
        // meaning that nothing was found.
        if (mode == 0) {
            sum += cell_occupancy(s, cx, cy, nameColour);
            continue;
        }
        // A cell that does not fit wholly in the map area is skipped by itself, and the rest of
        // the text keeps its place.
        if (clip == 1 && !(a.top <= cy && cy <= a.bottom - 8 && a.left <= cx && cx <= right - 8)) continue;
        // Without the cast, codes from 128 up could turn negative and show the last glyph.
        draw_glyph(s, static_cast<uint8_t>(text[i]), cx, cy, s.textColour, turned);
    }
    // The end is the cell after the last character. It is recorded after a trial in mode 0 as
    // well, so a trial replaces the extent of text drawn earlier.
    position(count, s.lastText.endX, s.lastText.endY);
    return mode == 0 ? sum : 0;
}

int cell_occupancy(Screen& s, int x, int y, int nameColour) {
    int count = 0;
    for (int r = 0; r < 8; ++r) {
        count += std::popcount(static_cast<unsigned>(read_pattern(s, x, y + r, -1)));
        // On EGA a single pixel of nameColour ends the count at once. An 8 by 8 cell has 64
        // pixels, so 255 stands out from a plain count.
        if (s.ega() && read_pattern(s, x, y + r, nameColour) != 0) return 255;
    }
    return count;
}

void erase_last_text(Screen& s) {
    int16_t x1 = to16(s.lastText.startX), y1 = to16(s.lastText.startY);
    int16_t x2 = to16(s.lastText.endX), y2 = to16(s.lastText.endY);
    // Text may run upwards or to the left, so the corners need sorting; the 16-bit copies leave
    // s.lastText unchanged.
    normalize_rect(x1, y1, x2, y2);
    // The stored points are top-left corners of cells, so the margin of 8 takes in the glyphs'
    // full height and width.
    restore_map_rect(s, x1 - 8, y1 - 8, x2 + 8, y2 + 8);
}

}  // namespace tolvane
