// Where the programs find the demonstration data set beside them: the
// interactive edition's help files come from the user's copy first, then the
// installed data set, then the build tree's.
#include "pc/installed_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "pc_test_util.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DemoDataFolders, TheUsersCopyThenTheInstalledThenTheBuildTrees) {
    pc_test::TempDir root;
    const fs::path prefix = root.path / "usr";
    fs::create_directories(prefix / "bin");
    pc_test::writeFile(prefix / "bin" / "tolvane", "");
    const ScopedEnv dataHome("XDG_DATA_HOME", (root.path / "data").string());

    // Nothing there yet: no folder is named.
    EXPECT_TRUE(pc::demoDataFolders(prefix / "bin" / "tolvane").empty());

    const fs::path mine = root.path / "data" / "tolvane" / "demo";
    const fs::path installed = prefix / "share" / "tolvane" / "demo";
    const fs::path buildTree = prefix / "demo";
    for (const fs::path& folder : {mine, installed, buildTree}) fs::create_directories(folder);
    const std::vector<fs::path> folders = pc::demoDataFolders(prefix / "bin" / "tolvane");
    EXPECT_EQ(folders, (std::vector<fs::path>{mine, fs::canonical(installed), fs::canonical(buildTree)}));
}

}  // namespace
