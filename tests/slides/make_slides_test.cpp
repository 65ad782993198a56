// The picture packer: its PCX files read back by netpbm's pcxtoppm as the
// source pixels, and its library holds every member, cut as asked, in one
// palette.
#include <gtest/gtest.h>

#include "helpers.h"
#include "pc/dos.h"
#include "slides/pcx.h"
#include "slides/picture_library.h"

namespace {

using namespace slides_test;

const std::string kTool = std::string(TOLVANE_BINARY_DIR) + "/bin/make_slides";

class MakeSlidesTest : public TempDirTest {
protected:
    // The picture as a PNG (through netpbm's pnmtopng).
    fs::path png(const std::string& name, const Picture& picture) {
        // Both files are named after the picture, so a second call with the same name overwrites
        // them. The pack test does this with "big", harmlessly, as the pixels are the same.
        const fs::path ppm = dir / (name + ".ppm"), out = dir / (name + ".png");
        writePpm(ppm, picture);
        EXPECT_EQ(run("pnmtopng -quiet " + shellQuoted(ppm) + " > " + shellQuoted(out)), 0);
        return out;
    }
};

TEST_F(MakeSlidesTest, PcxFilesReadBackByNetpbmAsTheSourcePixels) {
    // Lines of 640 pixels fill whole bytes, while 37 and 1 end inside a byte at one or four bits a
    // pixel.
    for (const int width : {640, 37, 1}) {
        SCOPED_TRACE(width);
        const Picture source = patterned(width, 9, 16);
        const fs::path pcx = dir / "out.pcx", ppm = dir / "back.ppm", expected = dir / "expected.ppm";
        ASSERT_EQ(run(shellQuoted(kTool) + " pcx " + shellQuoted(png("source", source)) + " " + shellQuoted(pcx)), 0);
        ASSERT_EQ(run("pcxtoppm -quiet " + shellQuoted(pcx) + " > " + shellQuoted(ppm)), 0);
        writePpm(expected, source);
        // This compares the headers too, so writePpm must lay out its header just as pcxtoppm
        // does.
        EXPECT_EQ(readBytes(ppm), readBytes(expected));
    }
}

TEST_F(MakeSlidesTest, PacksCutPicturesIntoOneLibraryWithOnePalette) {
    // The first picture uses EGA colours 0 to 5 and the second only colour 14, so the shared
    // palette has to hold seven colours taken from both.
    const Picture big = patterned(640, 350, 6), other = solid(20, 10, egaColours()[14]);
    const fs::path lib = dir / "pics.d2";
    ASSERT_EQ(run(shellQuoted(kTool) + " pack " + shellQuoted(lib) + " demo00.pcx=" + shellQuoted(png("big", big)) +
                  " demo01.pcx=" + shellQuoted(png("big", big)) +
                  "@100,50,440,250 demo02.pcx=" + shellQuoted(png("other", other))),
              0);
    pc::Dos dos;
    dos.setRoot(dir);
    std::vector<slides::PcxImage> images;
    for (const char* name : {"demo00.pcx", "demo01.pcx", "demo02.pcx"}) {
        const auto data = slides::readLibraryMember(dos, "pics.d2", name);
        ASSERT_TRUE(data) << name;
        const auto image = slides::decodePcx(*data);
        ASSERT_TRUE(image) << name;
        images.push_back(*image);
    }
    EXPECT_EQ(images[0].palette, images[1].palette);
    EXPECT_EQ(images[0].palette, images[2].palette);
    // These must be assertions, because the loop below indexes the pixels as 250 lines of 440. The
    // cut is given as x, y, width, height: its pixel (0, 0) is big.pixels[50 * 640 + 100], index
    // 32100.
    ASSERT_EQ(images[1].width, 440);
    ASSERT_EQ(images[1].height, 250);
    int wrong = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 440; ++x)
            if (!(images[1].palette[images[1].pixels[y * 440 + x]] == big.pixels[(y + 50) * 640 + x + 100])) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(images[2].palette[images[2].pixels[0]], egaColours()[14]);
}

}  // namespace
