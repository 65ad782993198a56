// The whole map program on a headless, fast PC whose DOS directory is a
// fresh temporary one, with the first settings start-up gives (colours,
// place display, redraw state) on the adapter asked for. Engine tests use
// its `map`, `files`, `view` and `dos` alone; command tests drive `program` with a script
// made in the test and read the text on the screen back; benchmarks use it
// as their program.
//
//   test::ProgramFixture f;                       // EGA; ProgramFixture f(AdapterKind::Cga)
//   f.segment(100, 100, 900, 100, 1, "Main St");  // or test::AsciiMap(...).load(f)
//   f.window(0, 0, 1000, 700);
//   f.record('+', 500, 100).key(kEnter).keys("abc");   // script records 1, 2 ...
//   run_command(f.program);  ...
//   EXPECT_EQ(f.rowTrimmed(24), "Done.");
//   f.dir.write("X.PL", "...");  f.dir.read("X.PL");  // files in the DOS directory
//
// The constructor's second argument adjusts the PC's options (--printer, ...).
#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "pc/bios_fonts.h"
#include "pc/machine.h"
#include "program.h"
#include "support/headless_pc.h"
#include "support/temp_dir.h"

namespace tolvane::test {

class ProgramFixture {
public:
    explicit ProgramFixture(AdapterKind adapter = AdapterKind::Ega,
                            const std::function<void(pc::Options&)>& adjust = {})
        : machine(options(dir.path, adjust)), owned_(std::make_unique<Program>(machine)), program(*owned_) {
        program.screen.adapter = adapter;
        set_graphics_mode(program.screen);
        setFirstColours(program.settings, program.screen.colourTable);
        savePlaceDisplay(program.settings);
        program.redraw = initialRedrawState(adapter);
    }
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    // --- The map tables ----------------------------------------------------
    // The name's index, appended when it is new.
    int16_t name(std::string_view text) {
        for (int i = 0; i < map.nameCount; ++i)
            if (map.names[i] == text) return static_cast<int16_t>(i);
        map.names[map.nameCount].assign(text);
        return static_cast<int16_t>(map.nameCount++);
    }
    // A segment from (x1, y1) to (x2, y2) of type 0, 1, 2 ...; its index.
    int segment(int x1, int y1, int x2, int y2, int type, std::string_view streetName = "") {
        StreetSegment& s = map.segments[map.segmentCount];
        s = StreetSegment{static_cast<int16_t>(x1), static_cast<int16_t>(x2), static_cast<int16_t>(y1),
                          static_cast<int16_t>(y2), name(streetName),         0};
        s.setTypeNumber(type);
        return map.segmentCount++;
    }
    int place(int x, int y, std::string_view type, std::string_view placeName) {
        Place& pl = map.places[map.placeCount];
        pl = Place{};
        pl.x = static_cast<int16_t>(x);
        pl.y = static_cast<int16_t>(y);
        pl.type.assign(type);
        pl.name.assign(placeName);
        return map.placeCount++;
    }
    // The world window shown (its scales follow when it is drawn); the map
    // cursor stays.
    void window(int x1, int y1, int x2, int y2) {
        program.view = MapView{static_cast<int16_t>(x1),
                               static_cast<int16_t>(y1),
                               static_cast<int16_t>(x2),
                               static_cast<int16_t>(y2),
                               0,
                               0,
                               program.view.cursor};
    }
    // The picture only: no compass, no mile scale.
    void plainPicture() {
        program.settings.compass = false;
        program.settings.mileScale = false;
    }

    // --- The input script ----------------------------------------------------
    // Script records from record 1 on (the first one played), each a key with
    // the cursor at x, y; key() keeps the cursor of the record before.
    ProgramFixture& record(KeyCode key, int16_t x, int16_t y) {
        program.input.script.script.at(next_++) = {key, x, y};
        lastX_ = x;
        lastY_ = y;
        return *this;
    }
    ProgramFixture& key(KeyCode k) { return record(k, lastX_, lastY_); }
    // The cursor position key() gives the records before any record() (0, 0).
    void keysAt(int16_t x, int16_t y) {
        lastX_ = x;
        lastY_ = y;
    }
    ProgramFixture& keys(std::string_view typed) {
        for (const char c : typed) key(static_cast<KeyCode>(c));
        return *this;
    }
    // Have the records given so far all been played?
    bool scriptUsedUp() const { return program.input.script.position == next_ - 1; }

    // --- The screen ------------------------------------------------------------
    bool ega() const { return program.screen.ega(); }
    // The characters shown in text row `row`, columns 0..79, read back from
    // the pixels against the BIOS font (reverse video read as plain; '?'
    // where no character matches).
    std::string rowText(int row) const {
        const bool onEga = ega();
        const int cellHeight = onEga ? 14 : 8;
        const uint8_t* font = onEga ? pc::kBiosFont8x14.data() : pc::kBiosFont8x8.data();
        std::vector<uint8_t> frame;
        machine.video.indexedFrame(frame);
        std::string text;
        for (int col = 0; col < 80; ++col) {
            // Bits where the pixel differs from the cell's top-left pixel,
            // which every printable glyph leaves blank; reverse video then
            // reads as the inverted glyph.
            std::vector<uint8_t> bits(static_cast<size_t>(cellHeight)), inverted(bits.size());
            const uint8_t corner = frame[size_t(row * cellHeight * 640 + col * 8)];
            for (int y = 0; y < cellHeight; ++y) {
                for (int x = 0; x < 8; ++x)
                    if (frame[size_t((row * cellHeight + y) * 640 + col * 8 + x)] != corner)
                        bits[size_t(y)] |= uint8_t(0x80 >> x);
                inverted[size_t(y)] = uint8_t(~bits[size_t(y)]);
            }
            char found = '?';
            for (int c = 0x20; c < 0x7F && found == '?'; ++c)
                if (std::equal(bits.begin(), bits.end(), font + c * cellHeight)) found = char(c);
            for (int c = 0x20; c < 0x7F && found == '?'; ++c)
                if (std::equal(inverted.begin(), inverted.end(), font + c * cellHeight)) found = char(c);
            text += found;
        }
        return text;
    }
    // The row's text without the spaces at its end.
    std::string rowTrimmed(int row) const {
        std::string text = rowText(row);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    TempDir dir;  // the DOS current directory
    mutable pc::Machine machine;

private:
    std::unique_ptr<Program> owned_;  // on the heap: the map tables are large

public:
    Program& program;
    MapData& map = program.map;
    MapFiles& files = program.files;
    MapView& view = program.view;
    pc::Dos& dos = machine.dos;

private:
    static pc::Options options(const std::filesystem::path& dir, const std::function<void(pc::Options&)>& adjust) {
        pc::Options o = headlessFast(dir);
        if (adjust) adjust(o);
        return o;
    }
    int next_ = 1;
    int16_t lastX_ = 0, lastY_ = 0;
};

}  // namespace tolvane::test
