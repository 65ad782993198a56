// The map program: the emulated PC with the host options, then the program.
#include <memory>

#include "pc/machine.h"
#include "pc/options.h"
#include "program.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    const pc::ParseResult parsed = pc::parseOptions("tolvane", argc, argv);
    if (parsed.exitCode) return pc::printParseMessage(parsed);
    pc::Machine machine(parsed.options);
    // The program's fixed tables are large: they live on the heap.
    auto program = std::make_unique<tolvane::Program>(machine);
    return tolvane::runMapProgram(*program);
}
