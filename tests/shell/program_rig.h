// A map program on a headless, fast PC with a script made in the test, and
// a reader for the text on its screen. Shared by the shell and ui tests.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/video_layer.h"
#include "pc/bios_fonts.h"
#include "pc/machine.h"
#include "program.h"

namespace tolvane::testing {

inline pc::Options headlessFast(const std::filesystem::path& dir) {
    pc::Options options;
    options.headless = true;
    options.fast = true;
    options.dir = dir;
    return options;
}

// A fresh directory under the system's temporary one, removed at the end.
struct TempDir {
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("tolvane-ui-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path;
};

struct Rig {
    explicit Rig(AdapterKind adapter = AdapterKind::Ega, const std::function<void(pc::Options&)>& adjust = {})
        : machine(options(dir.path, adjust)), program(machine) {
        program.screen.adapter = adapter;
        set_graphics_mode(program.screen);
    }

    // The script from record 1 on (the first one played), each record a key
    // at the cursor position of the record before it.
    Rig& record(KeyCode key, int16_t x, int16_t y) {
        program.input.script.script.at(next++) = {key, x, y};
        lastX = x;
        lastY = y;
        return *this;
    }
    Rig& key(KeyCode k) { return record(k, lastX, lastY); }
    Rig& keys(std::string_view typed) {
        for (const char c : typed) key(static_cast<KeyCode>(c));
        return *this;
    }
    // Records 1..next-1 played so far?
    bool scriptUsedUp() const { return program.input.script.position == next - 1; }

    // The characters shown in text row `row`, columns 0..79, read back from
    // the pixels against the BIOS font (reverse video read as plain).
    std::string rowText(int row) const {
        const bool ega = program.screen.ega();
        const int cellHeight = ega ? 14 : 8;
        const uint8_t* font = ega ? pc::kBiosFont8x14.data() : pc::kBiosFont8x8.data();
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

    TempDir dir;
    mutable pc::Machine machine;
    Program program;
    int next = 1;
    int16_t lastX = 0, lastY = 0;

private:
    static pc::Options options(const std::filesystem::path& dir, const std::function<void(pc::Options&)>& adjust) {
        pc::Options o = headlessFast(dir);
        if (adjust) adjust(o);
        return o;
    }
};

}  // namespace tolvane::testing
