/*
 * Feeds made-up command lines and configuration files to the option parser and checks the options,
 * messages and exit codes it returns. parse() puts the program name in front, so a case lists only
 * what a user would type after it. Most checks run over tables that pair an input with what must
 * come out. The configuration tests first write a file under a home folder of their own, since the
 * parser reads it during the call, and then compare the file's values with those of the command
 * line.
 */
#include "pc/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

pc::ParseResult parse(const std::string& program, std::vector<const char*> args) {
    // The name takes the place of argv[0], so {"--dir", "."} becomes a count of 3. No null pointer
    // follows the last argument, as one would in main, so the parser has to go by the count. The
    // vector is a copy, which leaves the tables of cases unchanged.
    args.insert(args.begin(), program.c_str());
    return pc::parseOptions(program, static_cast<int>(args.size()), args.data());
}

TEST(Options, ParsesEveryHostOption) {
    // Values come both as the next argument and after "=". A repeated option adds to its list:
    // three keys and then two make the five checked below.
    auto r = parse("tolvane", {"--headless", "--fast", "--dir", ".", "--keys", "0:a,10:esc,3:f1",
                               "--keys=20::,30:close", "--steps", "300", "--snap", "5:a.png", "--snap=7:b.png",
                               "--trace", "t.txt", "--printer", "p.out", "--scale", "2"});
    ASSERT_FALSE(r.exitCode) << r.message;
    const pc::Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fast);
    ASSERT_EQ(o.keys.size(), 5u);
    EXPECT_EQ(o.keys[0].tick, 0u);
    EXPECT_EQ(o.keys[1].tick, 3u);  // in tick order
    EXPECT_EQ(o.keys[1].scan, 0x3B);
    EXPECT_EQ(o.keys[2].ch, 0x1B);
    // "20::" is split at its first colon, which leaves the second one as the key.
    EXPECT_EQ(o.keys[3].ch, ':');
    EXPECT_FALSE(o.keys[3].close);
    EXPECT_TRUE(o.keys[4].close);  // the window's close button
    EXPECT_EQ(o.steps, 300);
    ASSERT_EQ(o.snaps.size(), 2u);
    EXPECT_EQ(o.snaps[1].first, 7);
    EXPECT_EQ(o.snaps[1].second, "b.png");
    EXPECT_EQ(o.trace, std::filesystem::path("t.txt"));
    EXPECT_EQ(o.printer, std::filesystem::path("p.out"));
    EXPECT_EQ(o.scale, 2);

    // For slides a plain word is kept in args, while tolvane refuses one, as the case with 'extra'
    // below shows.
    auto s = parse("slides", {"LOOP", "--snap-dir", ".", "--fast"});
    ASSERT_FALSE(s.exitCode) << s.message;
    EXPECT_EQ(s.options.args, std::vector<std::string>{"LOOP"});
    EXPECT_EQ(s.options.snapDir, std::filesystem::path("."));
    EXPECT_EQ(s.options.program, "slides");
}

TEST(Options, BadInputIsOneLineAndExitCodeTwo) {
    // The cases that cannot be written use /proc because it exists but takes no new files, even
    // from root. A folder with its write permission removed would still let root through.
    struct Case {
        const char* program;
        std::vector<const char*> args;
        // Text the message has to contain: the option, the bad value or part of the wording, so
        // that the user can tell what was refused.
        const char* names;
    } cases[] = {
        {"tolvane", {"--bogus"}, "--bogus"},
        {"tolvane", {"--dir"}, "--dir"},
        {"tolvane", {"--dir", "/no/such/dir"}, "/no/such/dir"},
        {"tolvane", {"--keys", "5:a,x"}, "'x'"},
        {"tolvane", {"--keys", "5:nokey"}, "5:nokey"},
        {"tolvane", {"--keys", "-1:a"}, "-1:a"},
        {"tolvane", {"--keys", ""}, "--keys"},
        {"tolvane", {"--steps", "ten"}, "ten"},
        {"tolvane", {"--snap", "5"}, "--snap"},
        {"tolvane", {"--snap", "x:a.png"}, "x:a.png"},
        {"tolvane", {"--snap", "5:"}, "--snap"},
        {"tolvane", {"--scale", "0"}, "--scale"},
        {"tolvane", {"--fast=yes"}, "--fast"},
        {"tolvane", {"--snap-dir", "."}, "--snap-dir"},  // slides only
        {"slides", {"--steps", "3"}, "--steps"},         // tolvane only
        {"slides", {"--snap-dir", "/no/such/dir"}, "/no/such/dir"},
        {"slides", {"--snap-dir", "/proc"}, "--snap-dir: cannot write in '/proc'"},
        {"tolvane", {"--printer-pages", "/no/such/dir"}, "--printer-pages: no such directory"},
        {"tolvane", {"--printer-pages", "/proc"}, "--printer-pages: cannot write in '/proc'"},
        {"tolvane", {"--trace", "/no/such/dir/t.txt"}, "--trace: cannot write"},
        {"tolvane", {"--snap", "1:/proc/a.png"}, "--snap: cannot write '/proc/a.png'"},
        {"tolvane", {"extra"}, "unexpected argument 'extra'"},
        {"tolvane", {"-x"}, "unknown option '-x'"},
        {"tolvane", {"--date", "1979-12-31"}, "1979-12-31"},  // before DOS's first year
        {"tolvane", {"--date", "2100-01-01"}, "2100-01-01"},
        {"tolvane", {"--date", "1989-02-29"}, "1989-02-29"},  // no leap year
        {"tolvane", {"--date", "1989-04-31"}, "1989-04-31"},
        {"tolvane", {"--date", "1989-13-01"}, "1989-13-01"},
        {"tolvane", {"--date", "1989-3-7"}, "1989-3-7"},
        {"tolvane", {"--date", "89-03-07x"}, "89-03-07x"},
        {"tolvane", {"--record", "r.key"}, "--record records the interactive edition"},
        {"tolvane", {"-i", "/no/such/dir/town"}, "no such directory '/no/such/dir'"},
        {"tolvane", {"-i", "/tmp/town", "--dir", "."}, "without a directory when --dir is given"},
        {"tolvane", {"-i", "a123456789b123456789c123456789d123456789e123456789f"}, "1 to 50 characters"},
        {"tolvane", {"-i", "--record", "/proc/r.key"}, "--record: cannot write '/proc/r.key'"},
        {"tolvane", {"--mouse", "5:10:20"}, "--mouse: bad entry '5:10:20'"},
        {"tolvane", {"--mouse", "5:10:20:1"}, "give --interactive too"},
        {"tolvane", {"--mouse", "5:10:20:4"}, "'5:10:20:4'"},
        {"tolvane", {"--mouse", "5:10:20:1:0"}, "'5:10:20:1:0'"},
        {"tolvane", {"--adapter", "vga"}, "--adapter: expected cga or ega, not 'vga'"},
        {"slides", {"--adapter", "ega"}, "unknown option '--adapter'"},
    };
    for (const auto& c : cases) {
        auto r = parse(c.program, c.args);
        // ASSERT ends the whole test at the first case that fails. Printing args[0] means that
        // each case needs at least one argument.
        ASSERT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_EQ(std::count(r.message.begin(), r.message.end(), '\n'), 1) << r.message;
        EXPECT_NE(r.message.find(c.names), std::string::npos) << r.message;
        // With a start of 0, rfind looks only at the beginning, so this tests for the prefix: 0 if
        // the message starts with "slides: ", npos otherwise.
        EXPECT_EQ(r.message.rfind(std::string(c.program) + ": ", 0), 0u) << r.message;
    }
}

TEST(Options, InteractiveEditionAndItsMap) {
    struct Case {
        std::vector<const char*> args;
        bool interactive;
        const char* map;
        const char* dir;
    } cases[] = {
        {{}, false, "", "."},
        {{"-i"}, true, "", "."},
        {{"--interactive", "--fast"}, true, "", "."},  // an option is no map name
        {{"--interactive", "oakland"}, true, "oakland", "."},
        {{"--interactive=town.st", "--dir", "/tmp"}, true, "town.st", "/tmp"},
        {{"-i", "/tmp/oakland"}, true, "oakland", "/tmp"},  // its directory is the DOS directory
    };
    for (const auto& c : cases) {
        auto r = parse("tolvane", c.args);
        ASSERT_FALSE(r.exitCode) << r.message;
        EXPECT_EQ(r.options.interactive, c.interactive) << r.message;
        // A path after -i is split: "/tmp/oakland" gives the map "oakland" and the directory
        // "/tmp". A bare name leaves the directory at ".", or at what --dir says.
        EXPECT_EQ(r.options.mapName, c.map);
        EXPECT_EQ(r.options.dir, std::filesystem::path(c.dir));
    }
    // --record is accepted only together with -i, and its file must be in a place that can be
    // written, hence /tmp.
    auto record = parse("tolvane", {"-i", "--record", "/tmp/tolvane-options-test.key"});
    ASSERT_FALSE(record.exitCode) << record.message;
    EXPECT_EQ(record.options.record, std::filesystem::path("/tmp/tolvane-options-test.key"));
}

TEST(Options, MouseAndAdapter) {
    // An entry is tick:x:y:buttons, with buttons from 0 to 3; the table above has 4 refused.
    // --no-mouse turns the mouse off but keeps the scripted entries, so both are still counted.
    auto r = parse("tolvane", {"-i", "--mouse", "9:1:2:0,3:639:349:3", "--adapter=cga", "--no-mouse"});
    ASSERT_FALSE(r.exitCode) << r.message;
    ASSERT_EQ(r.options.pointer.size(), 2u);
    EXPECT_EQ(r.options.pointer[0].tick, 3u);  // in tick order
    EXPECT_EQ(r.options.pointer[0].x, 639);
    EXPECT_EQ(r.options.pointer[0].buttons, 3);
    EXPECT_EQ(r.options.adapter, "cga");
    EXPECT_FALSE(r.options.mouse);
    EXPECT_TRUE(parse("tolvane", {}).options.mouse);
}

// The configuration file of a home of its own.
class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        home_ = std::filesystem::temp_directory_path() / ("tolvane-config-" + std::to_string(::getpid()));
        // The inner folder has to exist before write(), because an ofstream creates the file but
        // not its directory.
        std::filesystem::create_directories(home_ / "tolvane");
        ::setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        // Takes the configuration file along, so the next test starts without one.
        std::filesystem::remove_all(home_);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is complete before the following parse().
    void write(const std::string& text) { std::ofstream(home_ / "tolvane" / "tolvane.conf") << text; }
    std::filesystem::path home_;
};

TEST_F(ConfigFile, SetsItsKeysAndTheCommandLineOverridesIt) {
    // The comment, the blank line, the indent and the uneven spaces round "=" must all pass
    // without a notice.
    write("# mine\n\nadapter = cga\n  scale=3  \nsmooth = on\nmouse = off\nprinter-pages = /tmp\n");
    auto r = parse("tolvane", {"--scale", "2"});
    ASSERT_FALSE(r.exitCode) << r.message;
    EXPECT_TRUE(r.notice.empty()) << r.notice;
    EXPECT_EQ(r.options.adapter, "cga");
    EXPECT_EQ(r.options.scale, 2);
    EXPECT_TRUE(r.options.smooth);
    EXPECT_FALSE(r.options.mouse);
    EXPECT_EQ(r.options.printerPages, std::filesystem::path("/tmp"));
    // The slide show takes what concerns it and passes over the adapter.
    auto s = parse("slides", {});
    ASSERT_FALSE(s.exitCode) << s.message;
    // Without --scale the file's 3 stands; above, the command line's 2 replaced it.
    EXPECT_EQ(s.options.scale, 3);
    EXPECT_TRUE(s.notice.empty()) << s.notice;
}

TEST_F(ConfigFile, ABadLineIsToldOnceAndNoneOfTheFileIsUsed) {
    const std::string file = (home_ / "tolvane" / "tolvane.conf").string();
    struct Case {
        const char* text;
        std::string told;
    } cases[] = {
        {"scale = 3\nwindow = big\nadapter = nine\n", file + ":2: unknown setting 'window'"},
        {"scale = 3\nadapter = nine\n", file + ":2: adapter: expected cga or ega, not 'nine'"},
        {"smooth\n", file + ":1: expected KEY = VALUE"},
        {"smooth = maybe\n", file + ":1: smooth: expected on or off, not 'maybe'"},
        {"headless = on\n", file + ":1: unknown setting 'headless'"},  // an option without a key
    };
    for (const auto& c : cases) {
        write(c.text);
        auto r = parse("tolvane", {});
        // Unlike a bad command line, a bad file does not end the program: the complaint goes into
        // notice and parsing succeeds.
        ASSERT_FALSE(r.exitCode) << r.message;
        EXPECT_EQ(r.notice.rfind("tolvane: " + c.told, 0), 0u) << r.notice;
        EXPECT_EQ(std::count(r.notice.begin(), r.notice.end(), '\n'), 1) << r.notice;
        // In the first two cases "scale = 3" is good and comes before the bad line, yet it must
        // not take effect. 0 means that nothing set the scale, since --scale 0 is refused.
        EXPECT_EQ(r.options.scale, 0) << c.text;
        EXPECT_TRUE(r.options.adapter.empty()) << c.text;
    }
}

TEST(Options, DateFixesWhatDosReports) {
    auto r = parse("slides", {"--date", "2000-02-29"});
    ASSERT_FALSE(r.exitCode) << r.message;
    // 2000 is a leap year because it divides by 400, so this day is valid, while 1989-02-29 is
    // refused above.
    EXPECT_EQ(r.options.date, (pc::CalendarDate{2000, 2, 29}));
    EXPECT_FALSE(parse("tolvane", {}).options.date);
}

TEST(Options, HelpAndVersion) {
    auto help = parse("slides", {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--snap-dir"), std::string::npos);
    // The help lists only the options of the program asked: --steps belongs to tolvane.
    EXPECT_EQ(help.message.find("--steps"), std::string::npos);
    EXPECT_EQ(parse("tolvane", {"-h"}).message, parse("tolvane", {"--help"}).message);
    // --version settles the result before the unknown option after it is judged, so the exit code
    // is 0 and not 2.
    auto version = parse("tolvane", {"--version", "--bogus"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.message, std::string("tolvane ") + TOLVANE_VERSION + "\n");
    // Calls the parser directly because parse() passes no third argument. That text follows the
    // program's own version on a line of its own.
    const char* args[] = {"tolvane", "--version"};
    EXPECT_EQ(pc::parseOptions("tolvane", 2, args, "TOLVANE version: 2.03 D0").message,
              std::string("tolvane ") + TOLVANE_VERSION + "\nTOLVANE version: 2.03 D0\n");
}

}  // namespace
