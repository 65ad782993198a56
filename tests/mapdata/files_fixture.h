// The map data fixture with a scripted dialogue for each place and route
// file test, and a read-only directory.
#pragma once
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fixture.h"
#include "mapdata/file_dialogue.h"

namespace tolvane {

class FilesTest : public MapDataTest {
protected:
    void TearDown() override {
        if (boundReadOnly) umount2(dir.path.c_str(), MNT_DETACH);
    }

    int openRead(const std::string& name) { return dos.open(name, pc::OpenMode::Read); }

    // Makes the directory read-only: its write permission taken away, and
    // for a user whom permissions do not stop (root) a read-only bind mount
    // of it over itself. False when neither works.
    bool makeDirectoryReadOnly() {
        const std::filesystem::path& dir = this->dir.path;
        std::filesystem::permissions(dir,
                                     std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        if (access(dir.c_str(), W_OK) != 0) return true;
        if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        boundReadOnly = true;
        return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0 &&
               access(dir.c_str(), W_OK) != 0;
    }
    bool boundReadOnly = false;

    ScriptedDialogue ui;
};

}  // namespace tolvane
