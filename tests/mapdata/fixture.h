// A fresh DOS current directory and an empty map for each test, and helpers
// to put host files there and read them back.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "mapdata/map_data.h"
#include "pc/dos.h"

namespace tolvane {

using Bytes = std::vector<uint8_t>;

class MapDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-mapdata-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dos.setRoot(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void putFile(const std::string& name, const Bytes& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    }
    Bytes fileBytes(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool fileExists(const std::string& name) const { return std::filesystem::exists(dir / name); }

    std::filesystem::path dir;
    pc::Dos dos;
    std::unique_ptr<MapData> map = std::make_unique<MapData>();
};

}  // namespace tolvane
