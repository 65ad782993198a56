// The command line of every program and tool, read the same way: --help
// (-h) prints the usage on stdout and --version the version, both with exit
// code 0; an unknown option, an option without its value, a switch given a
// value, and whatever the program itself finds wrong stop it with one line
// "NAME: what (see --help)" on stderr and exit code 2.
//
//     const pc::CommandLineForm form{{"EXTRACT OUTNAME [options]"}, "", kOptions};
//     pc::CommandLine line = pc::readCommandLine(form, argc, argv);
//     if (line.stops()) return line.finish();
//     for (const auto& [name, value] : line.options)
//         if (name == "--bbox" && !parseBox(value, box)) return line.fail("--bbox: ...");
//     if (line.arguments.size() != 2) return line.fail("needs an extract and an output name");
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pc {

struct CommandOption {
    const char* name;             // "--bbox"
    const char* value;            // the value's name ("N", "FILE"); "[NAME]" when it may be left out; nullptr: a switch
    const char* help;             // one line for --help
    const char* alias = nullptr;  // a short form ("-i")
};

struct CommandLineForm {
    // What follows the program's name in the usage lines, one line each.
    std::vector<std::string> synopses;
    // A paragraph of --help under the usage lines ("" for none).
    std::string about;
    // The options besides --help and --version, which every program has.
    std::vector<CommandOption> options;
    // Text at the end of --help ("" for none).
    std::string notes;
    // Lines --version prints after "NAME VERSION" ("" for none).
    std::string versionNotes;
};

struct CommandLine {
    std::string name;  // the program as it was started (the last part of argv[0])
    // The options in the order given, each with its value ("" for a switch
    // and for an optional value left out).
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> arguments;  // everything that is no option
    std::optional<int> exitCode;         // set: the program stops with `message`
    std::string message;

    bool stops() const { return exitCode.has_value(); }
    // A bad command line: "NAME: what (see --help)", exit code 2, printed
    // now. Returns 2.
    int fail(const std::string& what);
    // Prints what stops the program (stdout for exit code 0, stderr
    // otherwise) and returns the exit code.
    int finish() const;
};

CommandLine readCommandLine(const CommandLineForm& form, int argc, const char* const* argv);

// The --help text of a program called `name`.
std::string helpText(const CommandLineForm& form, const std::string& name);

// "NAME: what (see --help)\n": the one line of a bad command line.
std::string badCommandLine(const std::string& name, const std::string& what);

}  // namespace pc
