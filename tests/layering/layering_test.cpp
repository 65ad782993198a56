// The include lines of src/ against the table of layers, and the same check
// on a small tree with bad includes planted in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layer_table.h"

namespace layering {
namespace {

TEST(Layering, SourceTreeKeepsToTheTable) {
    const std::vector<std::string> faults = checkLayers(TOLVANE_SOURCE_DIR "/src", sourceTable());
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// tests/layering/fixture/src: good files of each kind and one fault of each
// sort, at a known line (a comment naming a host file service is none); the table with exceptions of the fixture's own.
TEST(Layering, PlantedFaultsAreNamedByFileAndLine) {
    Table table = sourceTable();
    table.exceptions = {{"tolvane/program.h", "shell/command_loop.h", "used"},
                        {"tolvane/program.h", "ui/gone.h", "no longer used"}};
    const std::vector<std::string> faults = checkLayers(TOLVANE_SOURCE_DIR "/tests/layering/fixture/src", table);
    const std::vector<std::string> expected = {
        "src/pc/bad.cpp:2: pc file includes \"display/screen.h\" (engine)",
        "src/tolvane/display/redraw_ui.cpp:4: program-side file includes \"search/streets_command.h\" (command)",
        "src/tolvane/mapdata/host_files.cpp:1: engine file uses the host's files (<fstream>): its files go through "
        "the emulated DOS (pc::Dos)",
        "src/tolvane/mapdata/host_files.cpp:3: engine file uses the host's files (fopen): its files go through the "
        "emulated DOS (pc::Dos)",
        "src/tolvane/mapdata/host_files.cpp:4: engine file uses the host's files (std::filesystem): its files go "
        "through the emulated DOS (pc::Dos)",
        "src/tolvane/mystery/thing.h:1: the layer table gives this file no kind (add its folder or the file)",
        "src/tolvane/search/search_state.h:2: state file includes \"ui/menu_line.h\" (program-side)",
        "src/tolvane/search/street_search.cpp:3: engine file includes \"program.h\" (program-side)",
        "src/tolvane/search/street_search.cpp:4: engine file includes \"ui/menu_line.h\" (program-side)",
        "src/tolvane/search/street_search.cpp:5: \"search/gone.h\" is not found under src/",
        "src/tolvane/search/street_search.h:4: engine file takes the Program (engine files take plain structs)",
        "src/tolvane/search/streets_command.cpp:4: command file includes \"shell/command_loop.h\" (shell)",
        "src/tolvane/ui/settings_record.h:2: engine file includes \"ui/menu_line.h\" (program-side)",
        "src/tolvane/program.h:1: the exception for \"ui/gone.h\" is no longer needed",
    };
    EXPECT_EQ(faults, expected);
}

}  // namespace
}  // namespace layering
