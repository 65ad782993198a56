/*
 * Checks how a recorded demo script is read from its file bytes and then played back, one record
 * for a nextScriptStep() call. A step first moves the script position on and then plays the record
 * it lands on, so a program starting at position 0 begins with record 1. The tests put records
 * into a ProgramFixture and compare the returned key code with the position and map cursor the
 * step leaves in the program. The later tests cover what surrounds a step: the clock, the real
 * keyboard, the program's end and the picture hook.
 */
#include "input/demo_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "input/end_program.h"
#include "support/program_fixture.h"

namespace tolvane {
namespace {

using test::ProgramFixture;

TEST(DemoScriptFile, NeedsTwoThousandWholeRecordsAndIgnoresTheRest) {
    // One byte short of the full size gives no script at all, not a shorter one.
    std::vector<uint8_t> bytes(kScriptFileBytes - 1, 0);
    EXPECT_FALSE(parseDemoScript(bytes));

    bytes.assign(kScriptFileBytes + 7, 0);
    // A record is five bytes: the key, then x and y as signed 16-bit values, low byte first. 0x10,
    // 0x27 reads as 0x2710 = 10000 and 0xFF, 0xFF as -1. Record 0 takes bytes 0 to 4, so record 1
    // goes in at offset 5.
    const uint8_t record1[] = {'r', 0x10, 0x27, 0xFF, 0xFF};  // 'r' at (10000, -1)
    std::copy(std::begin(record1), std::end(record1), bytes.begin() + 5);
    // The last five bytes are record 1999, so this is its key byte.
    bytes[kScriptFileBytes - 5] = 0x03;
    bytes[kScriptFileBytes] = 'x';  // beyond the 2000 records
    const auto script = parseDemoScript(bytes);
    ASSERT_TRUE(script);
    EXPECT_EQ((*script)[1].key, 'r');
    EXPECT_EQ((*script)[1].x, 10000);
    EXPECT_EQ((*script)[1].y, -1);
    EXPECT_EQ((*script)[1999].key, Key::RestartMark);
}

// One scripted step: what it returns and where it leaves the position and
// the map cursor.
struct Step {
    KeyCode result;
    // The number of the record just played, or 0 after a restart mark.
    int position;
    int16_t cursorX, cursorY;
};

struct ScriptCase {
    const char* name;
    std::vector<ScriptEntry> records;  // from record 1 on
    std::vector<Step> steps;
};

TEST(NextScriptStep, PlaysRecordsInTheirSevenSteps) {
    // In the first case the mark puts the position back to 0, the next step lands on record 1
    // again, and 'x' in record 2 is never reached. In the third the cursor starts at (0, 0):
    // record 1 changes nothing, record 2 moves it, record 3 repeats the place, and record 4
    // differs in y alone, which is enough for a cursor move.
    const ScriptCase cases[] = {
        {"restart mark on record 1 replays record 1 for ever",
         {{Key::RestartMark, 700, 800}, {'x', 1, 1}},
         {{Key::RestartMark, 0, 700, 800}, {Key::RestartMark, 0, 700, 800}, {Key::RestartMark, 0, 700, 800}}},
        {"restart mark later goes back to record 1",
         {{'a', 1, 2}, {Key::RestartMark, 3, 4}},
         {{'a', 1, 1, 2}, {Key::RestartMark, 0, 3, 4}, {'a', 1, 1, 2}}},
        {"no key at the start position is no event; a new position is a cursor move",
         {{Key::None, 0, 0}, {Key::None, 50, 60}, {Key::None, 50, 60}, {Key::None, 50, 61}},
         {{Key::None, 1, 0, 0}, {Key::CursorMoved, 2, 50, 60}, {Key::None, 3, 50, 60}, {Key::CursorMoved, 4, 50, 61}}},
        {"a key record moves the cursor too and keeps its key",
         {{'s', 9000, 9100}, {Key::Enter, 9000, 9100}, {Key::None, 9000, 9100}},
         {{'s', 1, 9000, 9100}, {Key::Enter, 2, 9000, 9100}, {Key::None, 3, 9000, 9100}}},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, since the position and cursor carry over from step to step.
        ProgramFixture rig;
        for (const ScriptEntry& r : c.records) rig.record(r.key, r.x, r.y);
        for (const Step& expected : c.steps) {
            EXPECT_EQ(nextScriptStep(rig.program), expected.result);
            EXPECT_EQ(rig.program.input.script.position, expected.position);
            EXPECT_EQ(rig.program.view.cursor.x, expected.cursorX);
            EXPECT_EQ(rig.program.view.cursor.y, expected.cursorY);
        }
    }
}

TEST(NextScriptStep, WrapsFromTheLastRecordToRecordZero) {
    ProgramFixture rig;
    rig.program.input.script.script[0] = {'w', 5, 5};
    rig.program.input.script.script[1] = {'1', 6, 6};
    // With the position on record 1999 the next step wraps to record 0, which playback from the
    // start or after a restart mark passes over.
    rig.program.input.script.position = kScriptRecords - 1;
    EXPECT_EQ(nextScriptStep(rig.program), 'w');
    EXPECT_EQ(rig.program.input.script.position, 0);
    EXPECT_EQ(nextScriptStep(rig.program), '1');
}

TEST(NextScriptStep, WaitsFiveTicksAStep) {
    ProgramFixture rig;
    rig.keys("ab");
    nextScriptStep(rig.program);
    // Taken after the first step, so the difference covers the second step alone.
    const uint32_t before = rig.machine.peekTicks();
    nextScriptStep(rig.program);
    EXPECT_EQ(rig.machine.peekTicks() - before, 5u);
}

TEST(NextScriptStep, RealKeysOtherThanEscAreLost) {
    ProgramFixture rig;
    rig.keys("ab");
    rig.machine.pushKey(0x2D, 'x');
    EXPECT_EQ(nextScriptStep(rig.program), 'a');
    EXPECT_FALSE(rig.machine.keyWaiting());
    EXPECT_EQ(nextScriptStep(rig.program), 'b');
}

TEST(NextScriptStep, RealEscEndsTheProgramInTextModeWithBye) {
    ProgramFixture rig;
    rig.keys("a");
    // Both temporary files must exist beforehand, or the checks that they are gone would prove
    // nothing.
    for (const auto& name : {rig.program.files.placeWorkFile, rig.program.files.addressFile})
        std::ofstream(rig.dir.path / name) << "temporary";
    rig.machine.pushKey(0x01, 0x1B);
    try {
        nextScriptStep(rig.program);
        FAIL() << "the program went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    EXPECT_EQ(rig.machine.video.mode(), pc::kModeText80);
    const auto& cells = rig.machine.video.b800;
    // Text memory alternates character and attribute bytes, so the first four characters sit at
    // offsets 0, 2, 4 and 6, and offset 1 holds the attribute of the 'b'.
    EXPECT_EQ(std::string({char(cells[0]), char(cells[2]), char(cells[4]), char(cells[6])}), "bye!");
    EXPECT_EQ(cells[1], 7);
    EXPECT_EQ(rig.program.input.script.position, 0);  // nothing was played
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path / rig.program.files.placeWorkFile));
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path / rig.program.files.addressFile));
}

TEST(NextScriptStep, StepsHookEndsTheProgramAfterNSteps) {
    ProgramFixture rig(AdapterKind::Ega, [](pc::Options& o) { o.steps = 2; });
    rig.keys("abc");
    EXPECT_EQ(nextScriptStep(rig.program), 'a');
    EXPECT_EQ(nextScriptStep(rig.program), 'b');
    rig.machine.pushKey(0x1E, 'a');  // a real key still waiting does not hold the end off
    // The third call ends the program although record 3 still holds 'c'.
    EXPECT_THROW(nextScriptStep(rig.program), ProgramEnded);
}

TEST(NextScriptStep, SnapHookWritesThePictureJustBeforeItsStep) {
    test::TempDir out;
    const auto png = out.path / "step2.png";
    ProgramFixture rig(AdapterKind::Ega, [&](pc::Options& o) { o.snaps.emplace_back(2, png); });
    rig.keys("ab");
    nextScriptStep(rig.program);
    EXPECT_FALSE(std::filesystem::exists(png));
    nextScriptStep(rig.program);
    EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace tolvane
