// The picture library reader: members found by name, and every way a
// library can fail to hold the member.
#include "slides/picture_library.h"

#include <gtest/gtest.h>

#include "helpers.h"
#include "pc/dos.h"

namespace {

using namespace slides_test;
using slides::readLibraryMember;

TEST(PictureLibrary, MemberNameIsTwelveCharacters) {
    // The base name is padded with spaces to eight characters, and the dot and extension fill the
    // last four, all in capitals.
    EXPECT_EQ(slides::memberName("demo00.pcx"), "DEMO00  .PCX");
    EXPECT_EQ(slides::memberName("a.pcx"), "A       .PCX");
    EXPECT_EQ(slides::memberName("LONGNAME.Pcx"), "LONGNAME.PCX");
}

class PictureLibraryTest : public TempDirTest {
protected:
    // The base SetUp must still run, as it empties the directory; the DOS root is then set there
    // so that plain names such as "pics.lib" are found.
    void SetUp() override {
        TempDirTest::SetUp();
        dos.setRoot(dir);
    }
    pc::Dos dos;
    // The lengths differ (4, 6 and 1 bytes), so a wrong length or a wrong step to the next member
    // shows up in the comparison.
    const std::vector<uint8_t> first{0x0A, 1, 2, 3};
    const std::vector<uint8_t> second{0x0A, 9, 8, 7, 6, 5};
    const std::vector<uint8_t> third{0x0A};
};

TEST_F(PictureLibraryTest, FindsMembersByName) {
    writeBytes(dir / "pics.lib", library({{"DEMO00  .PCX", first}, {"DEMO01  .PCX", second}, {"X       .PCX", third}}));
    EXPECT_EQ(readLibraryMember(dos, "pics.lib", "demo00.pcx"), first);
    EXPECT_EQ(readLibraryMember(dos, "PICS.LIB", "demo01.pcx"), second);
    EXPECT_EQ(readLibraryMember(dos, "pics.lib", "x.pcx"), third);
    EXPECT_EQ(readLibraryMember(dos, "pics.lib", "DEMO01.PCX"), second);
}

TEST_F(PictureLibraryTest, NothingWhenTheMemberCannotBeHad) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* wanted;
    };
    // This library is 300 bytes long: the header of 122, then 84 + 4 for the first member and 84 +
    // 6 for the second. The second member's header starts at 210, so the case that keeps 250 bytes
    // ends 40 bytes into it, and dropping one byte leaves five of its six data bytes.
    const std::vector<uint8_t> whole = library({{"DEMO00  .PCX", first}, {"DEMO01  .PCX", second}});
    const Case cases[] = {
        {"member missing", whole, "demo02.pcx"},
        {"name differs in its padding", library({{"DEMO01.PCX  ", second}}), "demo01.pcx"},
        {"member data cut short", std::vector<uint8_t>(whole.begin(), whole.end() - 1), "demo01.pcx"},
        {"length beyond the end before the member", library({{"DEMO00  .PCX", first, 1000}, {"DEMO01  .PCX", second}}),
         "demo01.pcx"},
        {"length beyond the end of the member", library({{"DEMO01  .PCX", second, 0xFFFFFFFF}}), "demo01.pcx"},
        {"member header cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + 122 + 84 + 4 + 40),
         "demo01.pcx"},
        {"header not starting with p", library({{"DEMO00  .PCX", first}}, 'P'), "demo00.pcx"},
        {"header shorter than 122 bytes", {'p', 0, 0}, "demo00.pcx"},
        {"empty file", {}, "demo00.pcx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the file for writing truncates it, so a short case keeps nothing of a longer one
        // before it.
        writeBytes(dir / "pics.lib", c.bytes);
        EXPECT_FALSE(readLibraryMember(dos, "pics.lib", c.wanted));
    }
    EXPECT_FALSE(readLibraryMember(dos, "absent.lib", "demo00.pcx"));
}

}  // namespace
