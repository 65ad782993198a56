// slides [loop] [host options]: the slide show of the map program (installed
// as tolvane-slides).
#include <cstdio>
#include <string>

#include "pc/installed_data.h"
#include "pc/machine.h"
#include "pc/options.h"
#include "pc/signals.h"
#include "slides/slide_show.h"

int main(int argc, char** argv) {
    pc::endOnSignals();
    pc::ParseResult parsed = pc::parseOptions("slides", argc, argv);
    if (parsed.exitCode) return pc::printParseMessage(parsed);
    // An installed slide show shows the user's copy of the data set.
    const std::string where =
        pc::useInstalledDemoData(parsed.options, "/proc/self/exe", {"tv-demo4.d1", "tv-demo4.d2"});
    if (!where.empty()) std::fprintf(stderr, "slides: %s\n", where.c_str());
    pc::Machine machine(parsed.options);
    slides::SlideShow show(machine, slides::loopModeFromArguments(parsed.options.args));
    return show.run();
}
