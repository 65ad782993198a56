// The map program: the emulated PC with the host options, then the program.
#include <cstdio>
#include <memory>
#include <string>

#include "pc/installed_data.h"
#include "pc/machine.h"
#include "pc/options.h"
#include "pc/signals.h"
#include "program.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    pc::endOnSignals();
    pc::ParseResult parsed = pc::parseOptions("tolvane", argc, argv, std::string("TOLVANE ") + tolvane::kBannerVersion);
    if (parsed.exitCode) return pc::printParseMessage(parsed);
    // An installed program plays the demonstration from the user's copy of
    // the data set. The interactive edition works where it is started, and
    // finds the help files there or in the demonstration data set.
    if (!parsed.options.interactive) {
        const std::string where =
            pc::useInstalledDemoData(parsed.options, "/proc/self/exe", {"tv-demo.st", "tv-demo.pl", "tv-demo.key"});
        if (!where.empty()) std::fprintf(stderr, "tolvane: %s\n", where.c_str());
    } else {
        parsed.options.libraryFolders = pc::demoDataFolders("/proc/self/exe");
    }
    pc::Machine machine(parsed.options);
    // The program's fixed tables are large: they live on the heap.
    auto program = std::make_unique<tolvane::Program>(machine);
    return tolvane::runMapProgram(*program);
}
