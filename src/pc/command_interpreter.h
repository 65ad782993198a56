// The PC's command interpreter, \COMMAND.COM of drive C: a prompt in text
// mode that works on the emulated DOS only (never outside the drives), with
// DIR, TYPE, COPY, DEL, REN, CD, MD, RD, CLS, VER, DATE and EXIT. It reads
// the machine's keyboard and writes through the BIOS teletype, so it runs
// wherever the machine shows its screen.
#pragma once
#include <string>
#include <vector>

namespace pc {

class Machine;

class CommandInterpreter {
public:
    explicit CommandInterpreter(Machine& machine) : machine_(machine) {}
    // Runs until EXIT (or until the machine closes, or its window is asked
    // to close: the program then answers the request); returns 0.
    int run();
    // One command line, as typed at the prompt; false for EXIT.
    bool execute(const std::string& line);

private:
    void write(const std::string& text);                 // "\n" as CR LF, traced line by line
    bool readLine(std::string& line);                    // false when the machine closes
    std::string dosName(const std::string& name) const;  // a name of the command line, from the root
    std::string currentDirectory() const;                // "C:\MAPS"
    void dir(const std::string& argument);
    void type(const std::string& argument);
    void copy(const std::vector<std::string>& arguments);
    void del(const std::string& argument);
    void ren(const std::vector<std::string>& arguments);
    void cd(const std::string& argument);
    void date();
    Machine& machine_;
    std::vector<std::string> path_;  // the current directory below the root
};

}  // namespace pc
