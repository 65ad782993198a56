// The editor as Edit Place opens it, driven by scripted keys on a headless
// PC: what it shows, saving through F1, leaving with F2 only, the copies
// to the printer and the file-send file, and what it refuses.
#include "texteditor/text_editor_command.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "mapdata/file_dialogue.h"
#include "mapdata/format_text.h"
#include "mapdata/place_file.h"
#include "support/golden_compare.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

// The codes of the function keys follow one another, so each offset is one less than the number on
// the key: F6 is F1 plus 5.
constexpr KeyCode F1 = Key::F1, F2 = Key::F1 + 1, F3 = Key::F1 + 2, F4 = Key::F1 + 3, F6 = Key::F1 + 5;

// Two blocks, each a marker line, a place line with x and y in five columns, and its text. The
// line ends are part of the bytes compared later. The first block is 6 + 30 + 13 + 13 = 62 bytes
// long, so the second begins at offset 62.
const std::string kTown =
    "*---\r\n  100   200 shop Corner Shop\r\nOpen daily.\r\nSince 1950.\r\n"
    "*---\r\n  300   400 park Oak Park\r\nA quiet park.\r\n";

struct EditorRig {
    // The options must be settled before the machine is built, so they are filled in by a callback
    // while rig is being constructed. adjust runs after the trace path is set and can therefore
    // add to or override what stands here.
    explicit EditorRig(AdapterKind adapter = AdapterKind::Ega, const std::function<void(pc::Options&)>& adjust = {})
        : rig(adapter, [&](pc::Options& o) {
              o.trace = trace = o.dir / "trace.txt";
              if (adjust) adjust(o);
          }) {
        put("TOWN.PL", kTown);
        rig.program.files.PlaceFileName = "TOWN.PL";
        ScriptedDialogue quiet;
        // The map has to be read before the editor runs, because editPlaceText() takes a place by
        // its index in the map. EXPECT is used since gtest's fatal assertions cannot stand in a
        // constructor.
        EXPECT_TRUE(readPlaceFile(rig.program.map, rig.program.files, rig.program.pc.dos,
                                  rig.program.pc.dos.open("TOWN.PL", pc::OpenMode::Read), quiet));
    }
    void put(const std::string& name, const std::string& bytes) { rig.dir.write(name, bytes); }
    std::string text(const std::string& name) const { return rig.dir.read(name); }
    // Whether the text was written on the screen at some time.
    bool shown(std::string_view text) const {
        // The trace is read back while the machine that writes it still exists, so C output still
        // held in buffers is flushed first. The search covers the whole run: a message that was
        // later overwritten is found too, and a false answer means that the text is nowhere in the
        // trace.
        std::fflush(nullptr);
        std::ifstream in(trace);
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return all.find(text) != std::string::npos;
    }
    // Adds to the script that the editor will read, so the calls must come before editPlaceText()
    // and in the order of the key strokes. Like type(), it returns the rig so that keys and text
    // can be chained.
    EditorRig& keys(std::initializer_list<KeyCode> keys) {
        for (const KeyCode k : keys) rig.key(k);
        return *this;
    }
    EditorRig& type(std::string_view text) {
        rig.keys(text);
        return *this;
    }
    const Place& place(int i) const { return rig.program.map.places[size_t(i)]; }

    // Must stay declared before rig. The callback given to rig's constructor assigns this path,
    // and members are constructed in the order of their declaration, so the other order would
    // write to a path that does not exist yet.
    std::filesystem::path trace;
    test::ProgramFixture rig;
};

// Esc and Enter stand in the script ahead of F2. If either of them closed the editor, keys would
// be left over and scriptUsedUp() would fail.
TEST(TextEditor, OnlyF2LeavesAndNothingIsSaved) {
    EditorRig e;
    e.type("Changed ").keys({Key::Esc, Key::Enter, Key::Esc, F2});
    editPlaceText(e.rig.program, 0);
    EXPECT_TRUE(e.rig.scriptUsedUp());
    EXPECT_EQ(e.text("TOWN.PL"), kTown);
    EXPECT_TRUE(e.shown(" EDIT: F1:save F2:exit F3:prt F4:file F5:ins line F6:del line F7: help"));
    EXPECT_TRUE(e.shown("  100   200 shop Corner Shop"));
    EXPECT_TRUE(e.shown("Since 1950."));
}

TEST(TextEditor, F1SavesTheTextAndThePlaceLine) {
    EditorRig e;
    // Overwrite the x on the place line, then insert a line after the text.
    e.keys({Key::Home, Key::Home}).type("  150").keys({Key::Home, Key::Down, Key::Down, Key::Down, Key::Ins});
    e.type("Fresh.");
    // The 'k' answers the "strike any key" message. No F2 follows: after a successful save the
    // editor closes by itself, whereas the refused saves below need F2 to get out.
    e.keys({F1, 'k'});
    editPlaceText(e.rig.program, 0);
    EXPECT_TRUE(e.rig.scriptUsedUp());
    EXPECT_TRUE(e.shown(" Updating the place file (TOWN.PL)..."));
    EXPECT_TRUE(e.shown("The place file has been updated.  <strike any key to continue>"));
    const std::string saved =
        "*---\r\n  150   200 shop Corner Shop\r\nOpen daily.\r\nSince 1950.\r\nFresh.\r\n"
        "*---\r\n  300   400 park Oak Park\r\nA quiet park.\r\n";
    EXPECT_EQ(e.text("TOWN.PL"), saved);
    EXPECT_EQ(e.place(0).x, 150);
    // Searching from 1 skips the marker at offset 0 and finds the second block. "Fresh." and its
    // line end add 8 bytes, so the offset kept for place 1 has to move from 62 to 70, or its text
    // would be looked for in the wrong spot.
    EXPECT_EQ(e.place(1).textOffset, static_cast<int32_t>(saved.find("*---", 1)));
    EXPECT_TRUE(e.rig.program.textEditor.insertMode);  // kept for the next time
}

TEST(TextEditor, ABrokenPlaceLineIsNotSavedAndTheEditorStaysOpen) {
    EditorRig e;
    e.keys({Key::Home, Key::Home, F6, F1, 'k', F2});  // the place line deleted: "Open daily." takes its place
    editPlaceText(e.rig.program, 0);
    EXPECT_TRUE(e.rig.scriptUsedUp());
    EXPECT_TRUE(e.shown("*** Place line: x and y (0 to 32000), then a type ***   <strike any key>"));
    EXPECT_EQ(e.text("TOWN.PL"), kTown);
    // The map is checked as well as the file: a refused save must not leave a half-changed place
    // in memory.
    EXPECT_EQ(e.place(0).name, "Corner Shop");
}

TEST(TextEditor, RefusesALineThatWouldStartAPlaceAndAFileChangedSinceItWasRead) {
    std::string changed = kTown;
    // The new word is as long as the old one, so the file size and the block offsets stay the same
    // and only the contents can give the change away.
    changed.replace(changed.find("daily"), 5, "never");
    struct Case {
        const char* typed;
        bool changedMeanwhile;
        const char* message;
    };
    for (const Case& c :
         {Case{"*--- 1 1 x", false, "*** A text line may not begin with *--- ***   <strike any key>"},
          Case{"Fresh.", true, "*** The place file has changed since it was read ***   <strike any key>"}}) {
        SCOPED_TRACE(c.typed);
        EditorRig e;
        // Written after the rig has read the original and before the editor opens. The change can
        // therefore be noticed only against what the earlier reading recorded.
        if (c.changedMeanwhile) e.put("TOWN.PL", changed);
        e.type(c.typed).keys({F1, 'k', F2});
        editPlaceText(e.rig.program, 0);
        EXPECT_TRUE(e.rig.scriptUsedUp());
        EXPECT_TRUE(e.shown(c.message));
        EXPECT_FALSE(e.shown("The place file has been updated."));
        EXPECT_EQ(e.text("TOWN.PL"), c.changedMeanwhile ? changed : kTown);
    }
}

// Neither script holds an F2, because the refusal comes before any editing: one key for the
// message and editPlaceText() returns.
TEST(TextEditor, RefusesABlockItCannotReadOrHold) {
    {
        EditorRig e;
        std::filesystem::remove(e.rig.dir.path / "TOWN.PL");
        e.keys({'k'});
        editPlaceText(e.rig.program, 1);
        EXPECT_TRUE(e.rig.scriptUsedUp());
        EXPECT_TRUE(e.shown("*** Can't read place file ***   <strike any key to continue>"));
    }
    EditorRig e;
    std::string block = "*---\r\n  300   400 park Oak Park\r\n";
    // 101 lines, one more than the 100 that the message allows.
    for (int i = 0; i < 101; ++i) block += "line\r\n";
    e.put("TOWN.PL", kTown.substr(0, 67) + block);
    e.keys({'k'});
    editPlaceText(e.rig.program, 1);
    EXPECT_TRUE(e.rig.scriptUsedUp());
    EXPECT_TRUE(e.shown("*** More than 100 text lines: too long to edit ***   <strike any key>"));
    EXPECT_EQ(e.text("TOWN.PL"), kTown.substr(0, 67) + block);
}

TEST(TextEditor, WithoutAPlaceFileSavingAsksForOneAndReplacesAFileOnlyWhenTold) {
    EditorRig e;
    MapData& map = e.rig.program.map;
    MapFiles& files = e.rig.program.files;
    files.PlaceFileName.clear();
    // Together with the empty file name, -1 makes this a place whose text is in no file yet.
    map.places[1].textOffset = -1;
    e.put("OTHER.PL", "keep me\r\n");
    // The extension is added to the typed name, so "other" meets the existing OTHER.PL and 'n'
    // declines to replace it. The editor stays open, which is why a second F1 can follow.
    e.keys({F1}).type("other").keys({Key::Enter, 'n'});  // refused: the file stays
    e.keys({F1}).type("NEW").keys({Key::Enter, 'k'});
    editPlaceText(e.rig.program, 1);
    EXPECT_TRUE(e.rig.scriptUsedUp());
    EXPECT_TRUE(e.shown("No place filename has been selected yet."));
    EXPECT_EQ(e.text("OTHER.PL"), "keep me\r\n");
    EXPECT_EQ(files.PlaceFileName, "NEW.PL");
    // Just the edited place goes into the new file, although the map holds two, so its block
    // starts at offset 0.
    EXPECT_EQ(e.text("NEW.PL"), "*---\r\n  300   400 park Oak Park\r\n");
    EXPECT_EQ(map.places[1].textOffset, 0);
}

TEST(TextEditor, F3AndF4CopyTheBlockToThePrinterAndTheFileSendFile) {
    test::TempDir out;
    EditorRig e(AdapterKind::Ega, [&](pc::Options& o) { o.printer = out.path / "printer.out"; });
    e.keys({F3, F4, F2});
    editPlaceText(e.rig.program, 0);
    const std::string block = "*---\r\n  100   200 shop Corner Shop\r\nOpen daily.\r\nSince 1950.\r\n";
    EXPECT_EQ(out.read("printer.out"), "----------\n" + block);
    // The heading differs from the printer's by a space before the line feed. In both copies the
    // block keeps its carriage returns.
    EXPECT_EQ(e.text("tolvane.txt"), "---------- \n" + block);
    EXPECT_TRUE(e.shown("Sending text to printer..."));
    EXPECT_TRUE(e.shown("Sending text to file send area..."));

    // With no printer set in the options, F3 gives an error that waits for a key, and the editor
    // goes on until F2.
    EditorRig noPrinter;
    noPrinter.keys({F3, 'k', F2});
    editPlaceText(noPrinter.rig.program, 0);
    EXPECT_TRUE(noPrinter.rig.scriptUsedUp());
    EXPECT_TRUE(noPrinter.shown("*** Can't read/write text information ***  <strike any key to continue>"));
}

// Opening a block and saving it unchanged gives the place file back byte
// for byte, whatever lines the editor could have written there: empty ones,
// lines of 79 characters, lines that begin like a place line.
TEST(TextEditor, SavingAnUnchangedBlockKeepsThePlaceFile) {
    // The seed is fixed and the values are reduced with %, not with a library distribution, whose
    // results differ between implementations. A failing trial can thus be repeated anywhere.
    std::mt19937 random(31);
    auto textLine = [&] {
        const int length = std::array{0, 1, 40, 78, 79, 79}[random() % 6];
        std::string line;
        for (int i = 0; i < length; ++i) line += static_cast<char>(' ' + random() % 95);
        // The last character is taken from '!' upwards, so no line ends in a space and the test
        // claims nothing about trailing spaces.
        if (!line.empty()) line.back() = static_cast<char>('!' + random() % 94);
        if (line.starts_with("*---")) line[0] = 'x';
        return line;
    };
    for (int trial = 0; trial < 12; ++trial) {
        std::string file;
        const int places = 1 + static_cast<int>(random() % 3);
        for (int p = 0; p < places; ++p) {
            file += formatText("*---\r\n%5d %5d shop Place %d\r\n", 100 * p, 200, p);
            const int lines = static_cast<int>(random() % 8);
            for (int i = 0; i < lines; ++i) file += textLine() + "\r\n";
            // Keeps a block from ending in an empty line, which textLine() can return. With lines
            // at 0 the block is the place line alone.
            if (lines > 0) file += "last line\r\n";
        }
        EditorRig e;
        e.put("TOWN.PL", file);
        MapData& map = e.rig.program.map;
        ScriptedDialogue quiet;
        // The rig has already read kTown, so the new file must be read again; otherwise the save
        // would be refused as a file changed since it was read.
        ASSERT_TRUE(readPlaceFile(map, e.rig.program.files, e.rig.program.pc.dos,
                                  e.rig.program.pc.dos.open("TOWN.PL", pc::OpenMode::Read), quiet));
        const int place = static_cast<int>(random() % static_cast<unsigned>(places));
        e.keys({F1, 'k'});
        editPlaceText(e.rig.program, place);
        ASSERT_TRUE(e.rig.scriptUsedUp());
        ASSERT_EQ(e.text("TOWN.PL"), file) << "trial " << trial << ", place " << place;
    }
}

// The editor's screen, as it stands when it waits for a key: the text rows,
// the key line and the cursor mark (overwrite: two lines).
TEST(TextEditor, GoldenScreen) {
    for (const AdapterKind adapter : {AdapterKind::Cga, AdapterKind::Ega}) {
        test::TempDir out;
        const std::filesystem::path snap = out.path / "editor.png";
        // The script is 13 keys long: Down, End, the ten characters of " Hot soup." and F2. A
        // change to the typed text needs this number changed with it.
        EditorRig e(adapter, [&](pc::Options& o) { o.snaps = {{13, snap}}; });
        e.keys({Key::Down, Key::End}).type(" Hot soup.").keys({F2});
        editPlaceText(e.rig.program, 0);
        golden::Image image;
        ASSERT_TRUE(golden::readPng(snap, image));
        EXPECT_TRUE(
            golden::matches(std::string("text_editor_") + (adapter == AdapterKind::Ega ? "ega" : "cga"), image));
    }
}

}  // namespace
}  // namespace tolvane
