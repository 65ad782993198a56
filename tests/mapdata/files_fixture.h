// A fresh DOS current directory, an empty map and a scripted dialogue for
// each place and route file test, with helpers for host files.
#pragma once
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "mapdata/file_dialogue.h"
#include "mapdata/map_data.h"
#include "pc/dos.h"

namespace tolvane {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dos.setRoot(dir);
    }
    void TearDown() override {
        if (boundReadOnly) umount2(dir.c_str(), MNT_DETACH);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }

    void putFile(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string fileText(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool fileExists(const std::string& name) const { return std::filesystem::exists(dir / name); }
    int openRead(const std::string& name) { return dos.open(name, pc::OpenMode::Read); }

    // Makes the directory read-only: its write permission taken away, and
    // for a user whom permissions do not stop (root) a read-only bind mount
    // of it over itself. False when neither works.
    bool makeDirectoryReadOnly() {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                              std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        if (access(dir.c_str(), W_OK) != 0) return true;
        if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        boundReadOnly = true;
        return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0 &&
               access(dir.c_str(), W_OK) != 0;
    }
    bool boundReadOnly = false;

    std::filesystem::path dir;
    pc::Dos dos;
    std::unique_ptr<MapData> map = std::make_unique<MapData>();
    ScriptedDialogue ui;
};

}  // namespace tolvane
