// How a program ends on SIGINT (Ctrl+C) and SIGTERM: at once, wherever it
// is, after removing the work files it made (files it writes for itself
// and the user never asked for), with the signal's usual exit status (130
// and 143 in the shell).
//
//     int main(int argc, char** argv) {
//         pc::endOnSignals();
//         ...
//     pc::removeOnSignal(workFile);   // made: goes if a signal ends the program
//     pc::keepOnSignal(workFile);     // removed, or renamed to a name of its own
#pragma once
#include <signal.h>

#include <filesystem>

namespace pc {

// Installs the handler for SIGINT and SIGTERM (once per process).
void endOnSignals();

// A work file, or a work folder (removed once the files registered in it
// are gone), that a signal ending the program removes.
void removeOnSignal(const std::filesystem::path& path);
// The file or folder at `path` is no longer a work file.
void keepOnSignal(const std::filesystem::path& path);

// While one exists, SIGINT does not end the program: another program it
// runs in the same terminal (the DOS shell) gets Ctrl+C. SIGTERM still ends
// it.
class InterruptsGoToChild {
public:
    InterruptsGoToChild();
    ~InterruptsGoToChild();
    InterruptsGoToChild(const InterruptsGoToChild&) = delete;
    InterruptsGoToChild& operator=(const InterruptsGoToChild&) = delete;
    // In the child after fork(), before exec: Ctrl+C ends it as usual.
    static void restoreInChild();

private:
    struct sigaction before_;
};

}  // namespace pc
