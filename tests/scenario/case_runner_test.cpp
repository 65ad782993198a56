// The scenario cases of tests/scenario/cases/: each *.case file is one test
// that plays the real program, headless and fast, in a fresh directory.
//
// A case file is made of sections, each headed by a line in brackets; lines
// starting with '#' before the first section describe the case.
//
//   [map town]        A map in the ASCII form of tests/support/ascii_map.h,
//                     written as town.st and town.pl by the program's own
//                     writers ("[map tv-demo]" gives the start-up files).
//   [map town F.map]  The same with the map taken from the file F.map beside
//                     the case (maps shared by several cases).
//   [file NAME]       A text file; each line written with CR LF.
//   [dir NAME]        An empty directory of that name (one in the way of a
//                     file the program makes).
//   [route NAME]      A route file: "street map TEXT", "description TEXT",
//                     then one "node X Y SEGMENT" line per node, a stop
//                     name after it in quotes (node X Y SEGMENT "Diner");
//                     "band X Y SEGMENT" for the slot after the last node
//                     (without it: a copy of the last node).
//   [keys]            The script in the tour language of tools/keyscript
//                     (record 1 first: it answers start-up's Read files
//                     menu, "key esc" leaves it). "mark NAME" names the step
//                     of the record after it. "close N" (interactive runs):
//                     the window's close button, in its place among the
//                     keys; N is the number of input events it gives the
//                     program (the ESCs that leave the open command and the
//                     Quit key), counted into the marks after it. The mouse
//                     in the same way: "click X Y N" (left button down and
//                     up at pixel X, Y of the screen mode's frame),
//                     "rightclick X Y N", "point X Y N" (the pointer moved
//                     there); "after T" at the end puts it T ticks after
//                     what came before (default 2000).
//   [run]             "adapter 1" (CGA) or "adapter 2" (EGA, the default);
//                     "steps N" (default: every record of [keys]);
//                     "date YYYY-MM-DD" (the date DOS reports);
//                     "interactive [MAPNAME]": the interactive edition, the
//                     keys of [keys] typed on the real keyboard one by one
//                     (keys only: the cursor moves by its keys), the marks
//                     counted after the map name's keys; the run ends when
//                     the keys are used up;
//                     "record": the interactive run is recorded (--record);
//                     the recording, played by the demonstration edition,
//                     writes the same trace, and printed as tour source
//                     (tools/keyscript) it compiles to the same bytes.
//   [tour]            The same actions in the tour language, played by the
//                     demonstration edition in a directory of its own: its
//                     trace must be the interactive run's, line for line
//                     (ticks aside).
//   [expect]          One check a line:
//                       NAME: TEXT       a string written at mark NAME's step contains TEXT
//                       not NAME: TEXT   no string written at that step contains TEXT
//                       any: TEXT        some string of the run contains TEXT
//                       not any: TEXT    no string of the run contains TEXT
//                       last NAME: TEXT  the run's last string, written at NAME's step, contains TEXT
//                       last any: TEXT   the run's last string contains TEXT
//                       exit N           the exit code
//                       exists FILE / missing FILE / unchanged FILE (as the case wrote it)
//   [result route NAME] The route file the run must leave, byte for byte,
//                     in the form of [route].
//   [result sent NAME] The lines the run must leave in the file-send file,
//                     line for line, each as written there with the space
//                     the file send area puts after it.
//
//   [background NAME] The sections of NAME.background beside the cases, in
//                     its place: the files, the run and the first keys that
//                     several cases share (reading the town, say). It holds
//                     no [expect].
//   [probe]           The keys of one probe, with $COLUMN standing for the
//   [rows]            value of a row of the table under [rows]:
//                       | x     | y     | shows                  |
//                       | 11600 | 10400 | Name: Lincoln School   |
//                     Each row plays the probe after a mark of its own and
//                     checks each column headed "shows" (a string written
//                     at its step contains the cell) or "not shows" (none
//                     does). Cells are trimmed; a cell in double quotes keeps
//                     its spaces.
//
// Files start-up needs and the case does not give (tv-demo.st, tv-demo.pl)
// are put there as stand-ins; the program only reads them when record 1
// asks it to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lib/keyscript.h"
#include "mapdata/le_bytes.h"
#include "mapdata/records.h"
#include "scenario.h"
#include "support/ascii_map.h"

namespace scenario {
namespace {

struct Section {
    std::string kind, name, source;
    std::vector<std::string> lines;
    int firstLine = 0;
};

std::vector<Section> sectionsOf(const fs::path& file) {
    std::vector<Section> sections;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[' && line.back() == ']') {
            std::istringstream words(line.substr(1, line.size() - 2));
            Section s;
            words >> s.kind >> s.name >> s.source;
            s.firstLine = number + 1;
            sections.push_back(s);
        } else if (!sections.empty()) {
            sections.back().lines.push_back(line);
        }
    }
    return sections;
}

// The cells of a table row "| a | b |", trimmed; a quoted cell keeps its spaces.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row.substr(row.find('|') + 1));
    std::string cell;
    while (std::getline(in, cell, '|')) {
        const size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
        cell = first == std::string::npos ? std::string() : cell.substr(first, last - first + 1);
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
        cells.push_back(cell);
    }
    if (!row.empty() && row.back() == '|' && !cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

// A probe's keys and checks for each row of its table: the keys with each
// $COLUMN replaced, after the row's mark, and the row's expectations.
std::vector<Section> probeRows(const Section& probe, const Section& rows) {
    Section keys{"keys", "", "", {}, probe.firstLine};
    Section expect{"expect", "", "", {}, rows.firstLine + 1};  // with one column of checks, each names its row
    std::vector<std::string> header;
    int rowNumber = 0;
    for (const std::string& line : rows.lines) {
        if (line.find('|') == std::string::npos) continue;
        const std::vector<std::string> cells = cellsOf(line);
        if (header.empty()) {
            header = cells;
            continue;
        }
        const std::string mark = "row-" + std::to_string(++rowNumber);
        keys.lines.push_back("mark " + mark);
        for (std::string key : probe.lines) {
            for (size_t c = 0; c < header.size() && c < cells.size(); ++c)
                for (size_t at = key.find("$" + header[c]); at != std::string::npos; at = key.find("$" + header[c]))
                    key.replace(at, header[c].size() + 1, cells[c]);
            keys.lines.push_back(key);
        }
        for (size_t c = 0; c < header.size() && c < cells.size(); ++c) {
            if (header[c] == "shows") expect.lines.push_back(mark + ": " + cells[c]);
            if (header[c] == "not shows") expect.lines.push_back("not " + mark + ": " + cells[c]);
        }
    }
    return {keys, expect};
}

// The case's sections with its backgrounds and probe tables written out.
std::vector<Section> expandedSections(const fs::path& file) {
    std::vector<Section> sections;
    const Section* probe = nullptr;
    const std::vector<Section> own = sectionsOf(file);
    for (const Section& section : own) {
        if (section.kind == "background") {
            const fs::path shared = file.parent_path() / (section.name + ".background");
            if (!fs::is_regular_file(shared)) ADD_FAILURE() << file << ": no background " << shared;
            for (const Section& part : sectionsOf(shared)) sections.push_back(part);
        } else if (section.kind == "probe") {
            probe = &section;
        } else if (section.kind == "rows" && probe) {
            for (const Section& generated : probeRows(*probe, section)) sections.push_back(generated);
        } else {
            sections.push_back(section);
        }
    }
    return sections;
}

std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

std::string rest(const std::string& line, size_t from) {
    return from < line.size() ? line.substr(line.find_first_not_of(' ', from)) : std::string();
}

std::string routeFileBytes(const Section& section) {
    auto block = [](std::string text) {
        text.resize(100, '\0');
        return text;
    };
    std::string map, description;
    std::vector<tolvane::RouteNode> nodes;
    std::optional<tolvane::RouteNode> band;
    for (const std::string& line : section.lines) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "street" && line.find("street map ") == 0)
            map = rest(line, 11);
        else if (word == "description")
            description = rest(line, 12);
        else if (word == "node" || word == "band") {
            tolvane::RouteNode node;
            words >> node.x >> node.y >> node.segment;
            const size_t open = line.find('"'), close = line.rfind('"');
            if (open != std::string::npos && close > open)
                node.stop_name.assign(line.substr(open + 1, close - open - 1));
            if (word == "band")
                band = node;
            else
                nodes.push_back(node);
        }
    }
    std::string bytes = block("Route File Version 1.0") + block(map) + block(description);
    uint8_t word[2];
    tolvane::le::putI16(word, static_cast<int16_t>(nodes.size()));
    bytes.append(reinterpret_cast<char*>(word), 2);
    if (band)
        nodes.push_back(*band);
    else if (!nodes.empty())
        nodes.push_back(nodes.back());  // the rubber-band slot
    for (const tolvane::RouteNode& node : nodes) {
        uint8_t image[tolvane::kImageSize<tolvane::RouteNode>];
        tolvane::putRecord(image, node);
        bytes.append(reinterpret_cast<char*>(image), sizeof image);
    }
    return bytes;
}

class ScenarioCase : public ::testing::TestWithParam<fs::path> {};

// What the trace shows of a run, ticks left out: one line a string.
std::vector<std::string> traceWithoutTicks(const RunResult& run) {
    std::vector<std::string> lines;
    for (const TraceLine& t : run.trace)
        lines.push_back(std::to_string(t.step) + " " + std::to_string(t.row) + "," + std::to_string(t.column) + " " +
                        t.text);
    return lines;
}

// The screens of start-up before the first input event (the banner) are
// each edition's own: they are left out.
void expectSameTrace(const RunResult& want, const RunResult& got, const std::string& where) {
    auto fromFirstEvent = [](std::vector<std::string> lines) {
        lines.erase(
            std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("0 ", 0) == 0; }),
            lines.end());
        return lines;
    };
    const std::vector<std::string> a = fromFirstEvent(traceWithoutTicks(want)),
                                   b = fromFirstEvent(traceWithoutTicks(got));
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(nothing)", y = i < b.size() ? b[i] : "(nothing)";
        if (x != y) {
            ADD_FAILURE() << where << ": the traces part at line " << i + 1 << "\n  interactive: " << x
                          << "\n  played:      " << y;
            return;
        }
    }
}

// Something of an interactive run that is no key of the tour: the window's
// close button, or the mouse (a click, a right click, a movement), before
// the record of index `before`, `gap` ticks after what came before it.
struct Extra {
    size_t before = 0;
    std::string kind;  // "close", "click", "rightclick", "point"
    int x = 0, y = 0;
    long gap = 2000;
};

// The --keys and --mouse lists typing the keys of compiled records one by
// one: the adapter's key first, then one key every 2000 ticks, so that
// every timed wait is over before the next key comes; the extras among them.
struct Typed {
    std::string keys, pointer;
};

Typed typedInput(const std::string& adapterKeys, const std::vector<demodata::ScriptRecord>& records,
                 const std::vector<Extra>& extras, std::string& error) {
    Typed typed{adapterKeys, {}};
    long tick = 0;
    size_t nextExtra = 0;
    auto pointer = [&](int x, int y, int buttons) {
        typed.pointer += (typed.pointer.empty() ? "" : ",") + std::to_string(tick) + ":" + std::to_string(x) + ":" +
                         std::to_string(y) + ":" + std::to_string(buttons);
    };
    for (size_t i = 0; i <= records.size(); ++i) {
        for (; nextExtra < extras.size() && extras[nextExtra].before == i; ++nextExtra) {
            const Extra& e = extras[nextExtra];
            tick += e.gap;
            if (e.kind == "close") {
                typed.keys += "," + std::to_string(tick) + ":close";
            } else if (e.kind == "point") {
                pointer(e.x, e.y, 0);
            } else {
                pointer(e.x, e.y, e.kind == "click" ? 1 : 2);
                ++tick;
                pointer(e.x, e.y, 0);
            }
        }
        if (i == records.size()) break;
        const demodata::ScriptRecord& r = records[i];
        // A comma would end the --keys entry: it is typed by its name.
        std::string name = r.key == ',' ? "comma" : demodata::keyNameOf(r.key);
        if (r.key == 0 || name.rfind("0x", 0) == 0) {
            error = "the interactive edition's keys are real keys only (no cursor positions or pauses)";
            return {};
        }
        tick += 2000;
        typed.keys += "," + std::to_string(tick) + ":" + name;
    }
    return typed;
}

// The number of records a recording plays before its restart mark.
long recordedEvents(const std::string& bytes) {
    const std::vector<demodata::ScriptRecord> played =
        demodata::playOrder(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    long n = 0;
    while (n < static_cast<long>(played.size()) && played[n].key != demodata::kRestartMark) ++n;
    return n;
}

TEST_P(ScenarioCase, Plays) {
    const fs::path file = GetParam();
    Scenario s;
    std::map<std::string, std::string> written;  // the files as the case wrote them
    std::map<std::string, long> marks;
    std::string tourSource, sameTour;
    long steps = -1;
    std::string date;
    bool interactive = false, record = false;
    std::string mapName;
    std::vector<Extra> extras;
    long extraEvents = 0;  // the input events the extras give
    std::vector<const Section*> expects, results, files;
    const std::vector<Section> sections = expandedSections(file);
    // The files of the case, written into a scenario's directory.
    auto writeFiles = [&](Scenario& into, bool keep) {
        for (const Section* section : files) {
            if (section->kind == "map") {
                std::string text = joined(section->lines, "\n");
                if (!section->source.empty()) {
                    std::ifstream in(file.parent_path() / section->source);
                    ASSERT_TRUE(in) << file << ": no map file " << section->source;
                    text = std::string(std::istreambuf_iterator<char>(in), {});
                }
                tolvane::test::AsciiMap::parse(text).writeFiles(into.dir(), section->name);
                for (const char* ext : {".st", ".pl"}) {
                    std::ifstream in(into.dir() / (section->name + ext), std::ios::binary);
                    if (keep) written[section->name + ext] = std::string(std::istreambuf_iterator<char>(in), {});
                }
            } else if (section->kind == "dir") {
                fs::create_directories(into.dir() / section->name);
            } else if (section->kind == "file") {
                const std::string bytes = joined(section->lines, "\r\n");
                into.writeFile(section->name, bytes);
                if (keep) written[section->name] = bytes;
            } else {
                const std::string bytes = routeFileBytes(*section);
                into.writeFile(section->name, bytes);
                if (keep) written[section->name] = bytes;
            }
        }
        for (const char* name : {"tv-demo.st", "tv-demo.pl"})
            if (!fs::exists(into.dir() / name)) into.writeFile(name, "stand-in");
    };
    for (const Section& section : sections) {
        if (section.kind == "map" || section.kind == "file" || section.kind == "route" || section.kind == "dir") {
            files.push_back(&section);
        } else if (section.kind == "tour") {
            sameTour = joined(section.lines, "\n");
        } else if (section.kind == "keys") {
            for (const std::string& line : section.lines) {
                std::istringstream words(line);
                std::string word;
                words >> word;
                const bool mark = word == "mark";
                const bool extra = word == "close" || word == "click" || word == "rightclick" || word == "point";
                if (mark || extra) {
                    const demodata::CompiledTour before = demodata::compileTour(tourSource, file.filename().string());
                    if (mark) marks[rest(line, 5)] = static_cast<long>(before.played.size()) + 1 + extraEvents;
                    if (extra) {
                        Extra e{before.played.size(), word};
                        if (word != "close") words >> e.x >> e.y;
                        long events = 0;
                        std::string after;
                        words >> events >> after;
                        if (after == "after") words >> e.gap;
                        extras.push_back(e);
                        extraEvents += events;
                    }
                    tourSource += "\n";  // keeps the line numbers of errors
                } else {
                    tourSource += line + "\n";
                }
            }
        } else if (section.kind == "run") {
            for (const std::string& line : section.lines) {
                std::istringstream words(line);
                std::string word;
                words >> word;
                if (word == "adapter")
                    s.realKeys = "0:" + rest(line, 8);
                else if (word == "steps")
                    words >> steps;
                else if (word == "date")
                    words >> date;
                else if (word == "interactive")
                    interactive = true, mapName = rest(line, 11);
                else if (word == "record")
                    record = true;
                else if (!word.empty() && word[0] != '#')
                    ADD_FAILURE() << file << ": unknown run line " << line;
            }
        } else if (section.kind == "expect") {
            expects.push_back(&section);
        } else if (section.kind == "result" && (section.name == "route" || section.name == "sent")) {
            results.push_back(&section);
        } else {
            ADD_FAILURE() << file << ": unknown section [" << section.kind << "]";
        }
    }
    const demodata::CompiledTour tour = demodata::compileTour(tourSource, file.filename().string());
    ASSERT_TRUE(tour.ok) << tour.error;
    writeFiles(s, true);
    const std::string adapterKeys = s.realKeys;
    std::vector<std::string> options;
    if (!date.empty()) options = {"--date", date};
    if (interactive) {
        std::string error;
        const Typed typed = typedInput(adapterKeys, tour.played, extras, error);
        ASSERT_TRUE(error.empty()) << file.filename().string() << ": " << error;
        s.realKeys = typed.keys;
        if (!typed.pointer.empty()) options.insert(options.end(), {"--mouse", typed.pointer});
        options.push_back("--interactive");
        if (!mapName.empty()) options.push_back(mapName);
        if (record) options.insert(options.end(), {"--record", (s.dir() / "recorded.key").string()});
        if (steps >= 0) options.insert(options.end(), {"--steps", std::to_string(steps)});
        // The map name's keys come first: 'a', the name, Enter.
        if (!mapName.empty())
            for (auto& [name, step] : marks) step += static_cast<long>(mapName.size()) + 2;
    } else {
        ASSERT_TRUE(extras.empty()) << file.filename().string() << ": a close or the mouse needs an interactive run";
        s.script(tour.bytes);
        s.writeScript();
        if (steps < 0) steps = static_cast<long>(tour.played.size());
        options.insert(options.end(), {"--steps", std::to_string(steps)});
    }
    const RunResult run = s.run(options);

    // The same actions played by the demonstration edition from a script.
    auto playScript = [&](const std::vector<uint8_t>& bytes, long scriptSteps) {
        Scenario demo;
        writeFiles(demo, false);
        demo.realKeys = adapterKeys;
        demo.script(bytes);
        demo.writeScript();
        std::vector<std::string> demoOptions = {"--steps", std::to_string(scriptSteps)};
        if (!date.empty()) demoOptions.insert(demoOptions.end(), {"--date", date});
        return demo.run(demoOptions);
    };
    if (!sameTour.empty()) {
        const demodata::CompiledTour same = demodata::compileTour(sameTour, file.filename().string() + " [tour]");
        ASSERT_TRUE(same.ok) << same.error;
        expectSameTrace(run, playScript(same.bytes, static_cast<long>(same.played.size())),
                        file.filename().string() + " [tour]");
    }
    if (record) {
        std::ifstream in(s.dir() / "recorded.key", std::ios::binary);
        ASSERT_TRUE(in) << file.filename().string() << ": no recording";
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        ASSERT_EQ(bytes.size(), 10000u) << file.filename().string() << ": the recording";
        const std::vector<uint8_t> image(bytes.begin(), bytes.end());
        expectSameTrace(run, playScript(image, recordedEvents(bytes)), file.filename().string() + " recording");
        const demodata::CompiledTour printed = demodata::compileTour(demodata::printScript(image), "printed recording");
        ASSERT_TRUE(printed.ok) << printed.error;
        EXPECT_EQ(printed.bytes, image) << file.filename().string() << ": the recording printed and compiled again";
    }

    for (const Section* result : results) {
        const std::string where = file.filename().string() + ": [result " + result->name + " " + result->source + "]";
        std::ifstream in(s.dir() / result->source, std::ios::binary);
        ASSERT_TRUE(in) << where << ": no such file";
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        if (result->name == "route") {
            EXPECT_EQ(bytes, routeFileBytes(*result)) << where;
            continue;
        }
        std::vector<std::string> lines;
        std::istringstream sent(bytes);
        for (std::string line; std::getline(sent, line);) lines.push_back(line);
        std::vector<std::string> expected;
        for (const std::string& line : result->lines)
            if (!line.empty() && line[0] != '#') expected.push_back(line + " ");
        EXPECT_EQ(lines.size(), expected.size()) << where;
        for (size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
            EXPECT_EQ(lines[i], expected[i]) << where << " line " << i + 1;
    }

    auto stepOf = [&](const std::string& name, int line) -> long {
        const auto it = marks.find(name);
        if (it != marks.end()) return it->second;
        ADD_FAILURE() << file.filename().string() << ":" << line << ": no mark " << name;
        return -1;
    };
    for (const Section* section : expects) {
        for (size_t i = 0; i < section->lines.size(); ++i) {
            const std::string& line = section->lines[i];
            const int number = section->firstLine + static_cast<int>(i);
            const std::string where = file.filename().string() + ":" + std::to_string(number) + ": " + line;
            std::istringstream words(line);
            std::string word, argument;
            words >> word >> argument;
            if (word.empty() || word[0] == '#') continue;
            if (word == "exit") {
                EXPECT_EQ(run.exitCode, std::stoi(argument)) << where;
                continue;
            }
            if (word == "exists" || word == "missing") {
                EXPECT_EQ(fs::exists(s.dir() / argument), word == "exists") << where;
                continue;
            }
            if (word == "unchanged") {
                std::ifstream in(s.dir() / argument, std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), written[argument]) << where;
                continue;
            }
            const size_t colon = line.find(": ");
            if (colon == std::string::npos) {
                ADD_FAILURE() << where << " (a check is \"[not|last] NAME: TEXT\")";
                continue;
            }
            const std::string text = line.substr(colon + 2);
            std::istringstream head(line.substr(0, colon));
            std::vector<std::string> parts;
            for (std::string part; head >> part;) parts.push_back(part);
            const bool negated = parts.size() == 2 && parts[0] == "not";
            const bool last = parts.size() == 2 && parts[0] == "last";
            const std::string name = parts.empty() ? "" : parts.back();
            if (last) {
                ASSERT_FALSE(run.trace.empty()) << where;
                if (name != "any") {
                    EXPECT_EQ(run.last().step, stepOf(name, number)) << where;
                }
                EXPECT_NE(run.last().text.find(text), std::string::npos) << where << "\n  last: " << run.last().text;
                continue;
            }
            const bool found = name == "any" ? run.traced(text)
                                             : run.textsOfStep(stepOf(name, number)).find(text) != std::string::npos;
            EXPECT_EQ(found, !negated) << where
                                       << (name == "any"
                                               ? ""
                                               : "\n  written then: " + run.textsOfStep(stepOf(name, number)));
        }
    }
}

std::vector<fs::path> caseFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(TOLVANE_SOURCE_DIR) / "tests/scenario/cases"))
        if (entry.path().extension() == ".case") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenarioCase, ::testing::ValuesIn(caseFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name;
                             for (const char c : info.param.stem().string())
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace scenario
