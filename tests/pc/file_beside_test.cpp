// A host file written whole or not at all: a new one, one replaced, and
// the failures (the writing fails, a folder stands at the name), after
// which the old file or folder is as it was and no part file is left.
#include "pc/file_beside.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WriteBeside, WholeOrNotAtAll) {
    const tolvane::test::TempDir temp("beside");
    const fs::path file = temp.path / "index.txt";
    const auto writing = [](const char* text, bool succeeds) {
        return
            [=](std::FILE* f) { return std::fwrite(text, 1, std::strlen(text), f) == std::strlen(text) && succeeds; };
    };
    ASSERT_TRUE(writeBeside(file, writing("first", true)));
    EXPECT_EQ(contentOf(file), "first");
    ASSERT_TRUE(writeBeside(file, writing("second", true)));
    EXPECT_EQ(contentOf(file), "second");
    EXPECT_FALSE(writeBeside(file, writing("third", false)));
    EXPECT_EQ(contentOf(file), "second") << "the old file as it was";

    const fs::path folder = temp.path / "picture.png";
    fs::create_directory(folder);
    EXPECT_FALSE(writeBeside(folder, writing("picture", true))) << "a folder at the name: not written";
    EXPECT_TRUE(fs::is_directory(folder));
    for (const auto& entry : fs::directory_iterator(temp.path))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

}  // namespace
}  // namespace pc
