// What the file-reading fuzz targets share: a DOS whose drive is a fresh
// directory, removed again at exit, and a map to read into. Every input goes
// through files, so the directory is kept in memory where the host can.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "mapdata/map_data.h"
#include "pc/dos.h"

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

    std::filesystem::path dir;
    pc::Dos dos;
    std::unique_ptr<tolvane::MapData> map = std::make_unique<tolvane::MapData>();
};
