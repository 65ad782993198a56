// The map program: the emulated PC with the host options, then the program.
#include <cstdio>
#include <memory>
#include <string>

#include "pc/machine.h"
#include "pc/options.h"
#include "program.h"
#include "shell/demo_data_home.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    pc::ParseResult parsed =
        pc::parseOptions("tolvane", argc, argv, std::string("TOLVANE ") + tolvane::kBannerVersion);
    if (parsed.exitCode) return pc::printParseMessage(parsed);
    // An installed program plays the demonstration from the user's copy.
    const std::string where = tolvane::useInstalledDemoData(parsed.options, "/proc/self/exe");
    if (!where.empty()) std::fprintf(stderr, "tolvane: %s\n", where.c_str());
    pc::Machine machine(parsed.options);
    // The program's fixed tables are large: they live on the heap.
    auto program = std::make_unique<tolvane::Program>(machine);
    return tolvane::runMapProgram(*program);
}
