// The end of the map program, from wherever it is called (Quit, a real ESC
// during a script step, a start-up failure).
#pragma once

namespace tolvane {

struct Program;

// Thrown by endProgram once the screen says goodbye; the program entry
// catches it and ends the process with the exit code. Unwinding (rather than
// exiting on the spot) closes every file and lets tests watch the end.
struct ProgramEnded {
    int exitCode = 0;
};

// Deletes the place work file and the address file, then text mode 2,
// "bye!" at the top left, the normal text cursor, and the exit code (0, or
// not 0 for a program that could not run). Never returns.
[[noreturn]] void endProgram(Program& program, int exitCode = 0);

}  // namespace tolvane
