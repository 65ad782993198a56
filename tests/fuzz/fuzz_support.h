// What the file-reading fuzz targets share: a DOS whose drive is a fresh
// directory, removed again at exit, and a map to read into; or a whole map
// program on a headless, fast PC over such a directory. Every input goes
// through files, so the directory is kept in memory where the host can.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "mapdata/map_data.h"
#include "pc/dos.h"
#include "pc/machine.h"
#include "program.h"
#include "ui/settings_record.h"

struct FuzzWorld {
    // `prefix` names the directory ("fuzz-street" -> fuzz-street-XXXXXX).
    explicit FuzzWorld(const std::string& prefix) {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        dos.setRoot(dir);
    }
    ~FuzzWorld() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    // The map as a new program has it, so that no input depends on the
    // ones before it.
    void freshMap() {
        static const tolvane::MapData newMap;
        *map = newMap;
        files = {};
    }

    // The input as the file `name` of the directory.
    void writeFile(const std::string& name, const uint8_t* data, size_t size) const {
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A picture library whose members demo00.pcx .. demo10.pcx are each a
    // picture of 8 x 1 pixels in four planes.
    void writeTinyPictureLibrary(const std::string& name) const {
        std::vector<uint8_t> pcx(128, 0);
        const uint8_t head[] = {10, 5, 1, 1, 0, 0, 0, 0, 7, 0, 0, 0};  // maker, version, RLE, 1 bit; 0,0 - 7,0
        std::copy(std::begin(head), std::end(head), pcx.begin());
        pcx[65] = 4;  // planes
        pcx[66] = 2;  // bytes a plane line
        pcx[68] = 1;
        for (uint8_t b : {0x55, 0x00, 0xAA, 0x00, 0x0F, 0x00, 0xF0, 0x00}) pcx.push_back(b);
        std::vector<uint8_t> library(122, 0);
        library[0] = 'p';
        for (int i = 0; i <= 10; ++i) {
            std::vector<uint8_t> header(84, 0);
            header[0] = 1;
            const std::string member = "DEMO" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "  .PCX";
            std::copy(member.begin(), member.end(), header.begin() + 1);
            header[14] = static_cast<uint8_t>(pcx.size());
            library.insert(library.end(), header.begin(), header.end());
            library.insert(library.end(), pcx.begin(), pcx.end());
        }
        library.resize(library.size() + 84, 0);  // the end of the members
        writeFile(name, library.data(), library.size());
    }

    std::filesystem::path dir;
    pc::Dos dos;
    std::unique_ptr<tolvane::MapData> map = std::make_unique<tolvane::MapData>();
    tolvane::MapFiles files;
};

// The map program on a headless, fast PC whose DOS directory is a fresh
// one, with the first settings start-up gives (EGA). Once the few keys a
// command may wait for are used up, every further wait gets ESC.
class FuzzProgram {
public:
    explicit FuzzProgram(const std::string& prefix) : world_(prefix) {
        pc::Options options;
        options.headless = true;
        options.fast = true;
        options.dir = world_.dir;
        machine_ = std::make_unique<pc::Machine>(options);
        program_ = std::make_unique<tolvane::Program>(*machine_);
        setUpScreen();
    }
    // Brings the program back to where the constructor left it, so that no
    // input depends on the ones before it: the map, view, settings, input
    // and command states as a new program has them, the key queue empty,
    // and the EGA screen cleared (the saved map picture with it).
    void freshStart() {
        static const tolvane::MapData newMap;
        tolvane::Program& p = *program_;
        p.map = newMap;
        p.files = {};
        p.input = {};
        p.menu = {};
        p.textWindow = {};
        p.view = {};
        p.settings = {};
        p.shell = {};
        p.textEditor = {};
        p.routeCommand = {};
        p.edit = {};
        machine_->flushKeyboard();
        setUpScreen();
    }
    tolvane::Program& program() { return *program_; }
    pc::Dos& dos() { return machine_->dos; }
    void writeFile(const std::string& name, const uint8_t* data, size_t size) const {
        world_.writeFile(name, data, size);
    }

private:
    void setUpScreen() {
        tolvane::Program& p = *program_;
        p.screen.adapter = tolvane::AdapterKind::Ega;
        tolvane::set_graphics_mode(p.screen);
        tolvane::setFirstColours(p.settings, p.screen.colourTable);
        p.redraw = tolvane::initialRedrawState(p.screen.adapter);
    }

    FuzzWorld world_;
    std::unique_ptr<pc::Machine> machine_;
    std::unique_ptr<tolvane::Program> program_;
};
