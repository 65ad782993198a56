// slides [loop] [host options]: the slide show of the map program.
#include <cstdio>

#include "pc/machine.h"
#include "pc/options.h"
#include "slides/slide_show.h"

int main(int argc, char** argv) {
    const pc::ParseResult parsed = pc::parseOptions("slides", argc, argv);
    if (parsed.exitCode) {
        std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    pc::Machine machine(parsed.options);
    slides::SlideShow show(machine, slides::loopModeFromArguments(parsed.options.args));
    return show.run();
}
