// Reading the text pages: text-mode lines of at most 79 characters, the
// file positions between them, and the character changes.
#include "slides/text_file.h"

#include <gtest/gtest.h>

#include "helpers.h"
#include "pc/dos.h"
#include "tolvane/mapdata/text_bytes.h"

namespace {

using namespace slides_test;
using slides::TextFile;

class TextFileTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        dos.setRoot(dir);
    }
    // Every line read (with its line end) and the position after it.
    std::vector<std::pair<std::string, int32_t>> readAll(const std::string& content) {
        writeText(dir / "t.txt", content);
        TextFile file(dos);
        EXPECT_TRUE(file.open("T.TXT"));
        std::vector<std::pair<std::string, int32_t>> lines;
        std::string line;
        while (file.readLine(line) == TextFile::Read::Line) lines.emplace_back(line, file.position());
        return lines;
    }
    pc::Dos dos;
};

TEST_F(TextFileTest, LinesInTextMode) {
    using Lines = std::vector<std::pair<std::string, int32_t>>;
    EXPECT_EQ(readAll("ab\r\ncd\n\nlast"), (Lines{{"ab\n", 4}, {"cd\n", 7}, {"\n", 8}, {"last", 12}}));
    EXPECT_EQ(readAll("a\rb\r\n"), (Lines{{"a\rb\n", 5}}));
    EXPECT_EQ(readAll("one\r\ntwo\x1Ahidden\r\n"), (Lines{{"one\n", 5}, {"two", 8}}));
    const std::string x79(79, 'x'), y80(80, 'y');
    EXPECT_EQ(readAll(y80 + "\r\n" + x79 + "\r\nz"),
              (Lines{{std::string(79, 'y'), 79}, {"y\n", 82}, {x79, 161}, {"\n", 163}, {"z", 164}}));
    EXPECT_EQ(readAll(""), Lines{});
}

TEST_F(TextFileTest, SeeksToAStoredPosition) {
    writeText(dir / "t.txt", "*---\r\npage one\r\n*---\r\npage two\r\n");
    TextFile file(dos);
    ASSERT_TRUE(file.open("t.txt"));
    std::string line;
    ASSERT_TRUE(file.seek(22));
    ASSERT_EQ(file.readLine(line), TextFile::Read::Line);
    EXPECT_EQ(line, "page two\n");
    ASSERT_TRUE(file.seek(6));
    ASSERT_EQ(file.readLine(line), TextFile::Read::Line);
    EXPECT_EQ(line, "page one\n");
    EXPECT_EQ(file.position(), 16);
    EXPECT_FALSE(TextFile(dos).open("missing.txt"));
}

TEST(TextLine, TabsAndHighBytesBecomeOrdinaryCharacters) {
    // The slide show and the map program share no code, but their text files
    // are prepared alike: the two values must stay the same.
    static_assert(slides::kHighByteOffset == tolvane::kHighByteShift);
    EXPECT_EQ(slides::translateLine("a\tb\t\t"), "a b  ");
    EXPECT_EQ(slides::translateLine("\xA8\xC9 \x80\xFF~\x7F"), "Hi  \x9F~\x7F");
}

}  // namespace
