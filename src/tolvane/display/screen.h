// The state of the program's screen: which adapter it drives, the colour
// roles, the map's screen rectangle, the CGA copy of the map picture, the
// BIOS text state and the current text colour with the last text box. The
// pixels themselves live in the emulated PC's video memory.
#pragma once
#include <array>
#include <cstdint>

#include "pc/machine.h"

namespace tolvane {

enum class AdapterKind { Cga, Ega };

// Not a colour: a pixel drawn with it is inverted (CGA v -> v ^ 3, EGA
// c -> c ^ 8), so drawing the same figure twice removes it.
inline constexpr int XOR_COLOUR = 127;

// A screen rectangle in logical pixels, borders included.
struct MapArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The map rectangle each adapter starts with.
MapArea initialMapArea(AdapterKind adapter);

// Where the last sloped text began (logical grid) and where the character
// after its last one would have gone (fine grid on CGA).
struct TextBox {
    int startX = 0, startY = 0, endX = 0, endY = 0;
};

// Size of the CGA copy of the map rows: even bank at offset 0, odd bank at 8000.
inline constexpr int kCgaSavedImageBytes = 16000;

struct Screen {
    explicit Screen(pc::Machine& m, AdapterKind kind = AdapterKind::Cga)
        : machine(m), video(m.video), adapter(kind), mapArea(initialMapArea(kind)) {}

    pc::Machine& machine;
    pc::Video& video;
    AdapterKind adapter;
    std::array<int, 16> colourTable{};
    MapArea mapArea;
    std::array<uint8_t, kCgaSavedImageBytes> cgaSavedImage{};

    // Text state, read back from the BIOS whenever the mode is set.
    int videoMode = pc::kModeText80;
    int textColumns = 80;
    int textRows = 25;
    int displayPage = 0;
    int fillAttribute = 7;  // 7 in text modes, 0 in graphics modes

    // Colour of text drawn with the program's fonts; negative = reverse video
    // in -textColour (cell filled, strokes dark).
    int textColour = 0;
    TextBox lastText;

    bool ega() const { return adapter == AdapterKind::Ega; }
};

}  // namespace tolvane
