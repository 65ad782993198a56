// keyscript (installed as tolvane-keyscript): compiles a tour source into
// the demonstration key script (2000 records of 5 bytes) and prints a key
// script back as tour source.
//
//   keyscript compile TOUR.txt OUT.key
//   keyscript print IN.key [OUT.txt]
#include "lib/keyscript.h"

#include <cstdio>
#include <string>

#include "lib/host_files.h"
#include "pc/command_line.h"
#include "pc/signals.h"

namespace {

const pc::CommandLineForm kCommandLine{
    {"compile TOUR.txt OUT.key", "print IN.key [OUT.txt]"},
    "compile: the tour source TOUR.txt as the map program's input script OUT.key (2000 records of 5 bytes).\n"
    "print: the input script IN.key as tour source, into OUT.txt or onto the standard output.\n",
    {},
    "",
    ""};

// The program as it was started, for its messages.
std::string me = "keyscript";

// Returns the exit status, 0 or 1. The key file is written only after the whole tour has compiled,
// so a tour with an error leaves an existing OUT.key as it was.
int compile(const std::string& sourceFile, const std::string& keyFile) {
    auto source = demodata::readHostFile(sourceFile);
    if (!source) {
        std::fprintf(stderr, "%s: cannot read %s\n", me.c_str(), sourceFile.c_str());
        return 1;
    }
    auto tour = demodata::compileTour(std::string(source->begin(), source->end()), sourceFile);
    if (!tour.ok) {
        std::fprintf(stderr, "%s\n", tour.error.c_str());
        return 1;
    }
    if (!demodata::writeHostFile(keyFile, tour.bytes)) {
        std::fprintf(stderr, "%s: cannot write %s\n", me.c_str(), keyFile.c_str());
        return 1;
    }
    // Reports how many records the tour fills out of the fixed number a script holds.
    std::printf("%s: %zu of %d records\n", keyFile.c_str(), tour.played.size(), demodata::kScriptRecords);
    return 0;
}

// A null textFile sends the text to the standard output. Returns the exit status, as compile does.
int print(const std::string& keyFile, const char* textFile) {
    auto image = demodata::readHostFile(keyFile);
    if (!image) {
        std::fprintf(stderr, "%s: cannot read %s\n", me.c_str(), keyFile.c_str());
        return 1;
    }
    // Only a file that is too short is refused here; a longer one goes on to printScript whole.
    if (image->size() < static_cast<size_t>(demodata::kScriptBytes)) {
        std::fprintf(stderr, "%s: %s holds %zu bytes, a key script needs %d\n", me.c_str(), keyFile.c_str(),
                     image->size(), demodata::kScriptBytes);
        return 1;
    }
    const std::string text = demodata::printScript(*image);
    if (!textFile) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    if (!demodata::writeHostFile(textFile, text)) {
        std::fprintf(stderr, "%s: cannot write %s\n", me.c_str(), textFile);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    pc::endOnSignals();
    pc::CommandLine line = pc::readCommandLine(kCommandLine, argc, argv);
    // Must come before the arguments are used: when reading the command line has already settled
    // the outcome, finish gives the exit status.
    if (line.stops()) return line.finish();
    // Set before compile or print runs, since both put this name in front of their own messages.
    me = line.name;
    const std::vector<std::string>& a = line.arguments;
    const std::string verb = a.empty() ? "" : a[0];
    // The counts include the verb itself: compile takes exactly 3 arguments, print 2 or 3.
    const size_t least = verb == "compile" ? 3 : 2, most = 3;
    // The verb is checked before the counts, so a mistyped command is reported as unknown and not
    // as lacking files. An empty verb gets the message that asks for a command.
    if (verb != "compile" && verb != "print")
        return line.fail(verb.empty() ? "compile or print, and their files" : "unknown command '" + verb + "'");
    if (a.size() < least) return line.fail(verb + " needs " + (verb == "compile" ? "TOUR.txt and OUT.key" : "IN.key"));
    // With more than 3 arguments a[3] exists and is the first one too many, so that is the one
    // named.
    if (a.size() > most) return line.fail("unexpected argument '" + a[most] + "'");
    if (verb == "compile") return compile(a[1], a[2]);
    // The pointer refers to a string held in line, which outlives the call. Without a third
    // argument it is null and print writes to the standard output.
    return print(a[1], a.size() == 3 ? a[2].c_str() : nullptr);
}
