// The map redraw: the picture made from the map data at the current view,
// in a fixed order (streets by type with the wide EGA style at close zoom,
// frame, grid, place tokens, compass, mile scale, names), then saved as the
// map image that menus and marks are later removed with. Also the
// "@main map" command that fits the window to all data.
#pragma once
#include <cstdint>
#include <string>

#include "display/screen.h"

namespace tolvane {

struct Program;

// A position on the screen in logical pixels (the compass: fine grid).
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Street drawing styles that callers ask for by type number; stored
// segments have types 0..2.
inline constexpr int kHighway = 0;
inline constexpr int kSideStreet = 1;
inline constexpr int kDottedLine = 2;
inline constexpr int kStyleXorBand = 3;      // two-line band, inverted
inline constexpr int kStyleDarkBand = 4;     // three dark lines: erases a street
inline constexpr int kStyleRedBlueBand = 5;  // [4], 0, [1]
inline constexpr int kStylePinkBand = 6;     // 0, [12], [12], 0
inline constexpr int kStyleWhiteBand = 7;    // two lines [15]

// Wide passes of the EGA close-zoom style.
inline constexpr int kNormalStyle = 0;
inline constexpr int kFirstWidePass = 1;   // roads with light edges
inline constexpr int kSecondWidePass = 2;  // dark insides again: crossings join

struct RedrawState {
    // EGA: the wide street style is allowed below 500 world units; street
    // editing switches it off while it draws single segments.
    bool wideStreets = false;
    int widePass = kNormalStyle;
    ScreenPoint compassPosition{600, 10};
    ScreenPoint mileScalePosition{10, 170};
    // Where each was actually drawn, after the corrections; none yet.
    bool compassDrawn = false;
    ScreenPoint lastCompassPlace;
    bool mileScaleDrawn = false;
    ScreenPoint lastMileScalePlace;
};

// The start values for the adapter: wide streets on for EGA, compass at
// (600, 10) CGA / (600, 30) EGA, mile scale at (10, 170) / (10, 350).
RedrawState initialRedrawState(AdapterKind adapter);

// Full redraw: clear, normalise the view, streets, places, compass, mile
// scale, names when few enough items are in the window, save the picture.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void redraw_map(Program& p);
// normalize_view, draw_streets, save_map_image, over the current picture.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void redraw_streets_only(Program& p);
// Every shown segment in the window, highways last (on top); returns the
// number of segments of types other than 0 drawn.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int draw_streets(Program& p);
// Both ends through world_to_screen, then the style of the type (and on EGA
// the wide pass).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_street_segment(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int type, int clip);
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_map_frame(Program& p);
// Dotted lines every 1000 world units (window at least 4000 wide) or 200.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_grid(Program& p);
// Tokens of the places selected by the place display mode; returns how
// many of them lie inside the window.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int draw_places(Program& p);
// 1 and the token in the settings' shape and size when the point is
// strictly inside the window, else 0.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int draw_place_token(Program& p, int16_t x, int16_t y, int colour);
// draw_place_token with the given size and shape (route marks).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
int draw_map_token(Program& p, int16_t x, int16_t y, int colour, int size, int shape);
// The compass picture at (x, y), pulled inside the map area.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_compass(Program& p, int x, int y);
// The bar of a round number of miles, about a fifth of the window, with its
// label, at the mile scale position.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void draw_mile_scale(Program& p);
// The largest d x 10^e not above v with one significant digit d (v > 0).
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
double nice_number(double v);
// "1.00 mile(s)"; outside 0.01 < miles < 100000 with %g ("0.005 mile(s)").
std::string mileScaleLabel(double miles);
// "@main map": the window fitted to all shown streets and all places, then
// redrawn.
// NOLINTNEXTLINE(readability-identifier-naming): name from the documents
void main_map(Program& p);

}  // namespace tolvane
