// Reading a command line against a table of options, the same way for
// every program and tool.
#include "pc/command_line.h"

#include <algorithm>
#include <cstdio>

namespace pc {

namespace {

// These two are recognised by address in readCommandLine, not by name. They stand outside the
// programs' own tables, and helpText adds them at the end of the list.
const CommandOption kHelp{"--help", nullptr, "list the options (also -h)", "-h"};
const CommandOption kVersion{"--version", nullptr, "print the version"};

// A null path gives an empty string, and a path without a slash is returned whole.
std::string lastPart(const char* path) {
    std::string text = path ? path : "";
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

}  // namespace

std::string badCommandLine(const std::string& name, const std::string& what) {
    return name + ": " + what + " (see --help)\n";
}

// For errors a program finds itself after the line was read: it gives the same wording and exit
// code 2 as a rejected option, and prints at once.
int CommandLine::fail(const std::string& what) {
    exitCode = 2;
    message = badCommandLine(name, what);
    return finish();
}

int CommandLine::finish() const {
    // An unset exitCode counts as 0. Help and version text goes to stdout, where it can be piped,
    // and errors go to stderr.
    const int code = exitCode.value_or(0);
    std::fputs(message.c_str(), code == 0 ? stdout : stderr);
    return code;
}

std::string helpText(const CommandLineForm& form, const std::string& name) {
    std::string text;
    for (size_t i = 0; i < form.synopses.size(); ++i)
        text += (i == 0 ? "usage: " : "       ") + name + " " + form.synopses[i] + "\n";
    if (!form.about.empty()) text += "\n" + form.about;
    text += "\noptions:\n";
    std::vector<CommandOption> all = form.options;
    all.push_back(kHelp);
    all.push_back(kVersion);
    for (const CommandOption& o : all) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Help texts start in column 26, or two blanks after a longer option: a left part of 8
        // characters is padded to 26, one of 30 to 32.
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        text += left + o.help + "\n";
    }
    if (!form.notes.empty()) text += "\n" + form.notes;
    return text;
}

// Leaves exitCode unset when the program should go on. A set exitCode means stop: 0 after help or
// version, 2 after an error, with the text in message.
CommandLine readCommandLine(const CommandLineForm& form, int argc, const char* const* argv) {
    CommandLine line;
    line.name = argc > 0 ? lastPart(argv[0]) : "";
    if (line.name.empty()) line.name = "tolvane";
    const auto reject = [&line](const std::string& what) {
        line.exitCode = 2;
        line.message = badCommandLine(line.name, what);
        return line;
    };
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" is too short to be an option and counts as an argument, as does everything
        // after "--".
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            line.arguments.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        std::string name = arg, value;
        bool inlineValue = false;
        // Only names with two dashes may carry "=value". The first "=" splits, so "--out=a=b"
        // gives the value "a=b".
        if (const size_t eq = arg.find('='); eq != std::string::npos && arg.compare(0, 2, "--") == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const CommandOption* found = nullptr;
        for (const CommandOption* o : {&kHelp, &kVersion})
            if (name == o->name || (o->alias && name == o->alias)) found = o;
        // Searched after the built-in options, so a table entry with the same name or alias takes
        // precedence.
        for (const CommandOption& o : form.options)
            if (name == o.name || (o.alias && name == o.alias)) found = &o;
        if (!found) return reject("unknown option '" + name + "'");
        // An alias is replaced by the main name, so callers look for one spelling.
        name = found->name;
        // A value form starting with "[" is optional: the next word is taken unless it begins with
        // "-". A required value takes the next word whatever it looks like.
        const bool optional = found->value && found->value[0] == '[';
        if (found->value && !inlineValue) {
            if (optional) {
                if (i + 1 < argc && argv[i + 1][0] != '-') value = argv[++i];
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                return reject("option " + name + " needs a value " + found->value);
            }
        } else if (!found->value && inlineValue) {
            return reject("option " + name + " takes no value");
        }
        // Help and version end the reading here, so errors further right are not reported, while
        // an earlier one has already been rejected.
        if (found == &kHelp) {
            line.exitCode = 0;
            line.message = helpText(form, line.name);
            return line;
        }
        if (found == &kVersion) {
            line.exitCode = 0;
            line.message = line.name + " " + TOLVANE_VERSION + "\n" + form.versionNotes;
            return line;
        }
        line.options.emplace_back(name, value);
    }
    return line;
}

}  // namespace pc
