// The map program from start to end: the start-up sequence, the command
// loop, and the end of the program.
#pragma once
#include <cstdint>
#include <limits>

namespace tolvane {

struct Program;

// The program's own version text, as the banner shows it.
inline constexpr const char* kBannerVersion = "version: 2.03 D0";

// Memory the host offers for the copy buffer: always enough.
inline constexpr uint32_t kHostMemory = std::numeric_limits<uint32_t>::max();

// Start-up, the command loop until Quit, the end of the program; the exit
// code. `memoryAvailable` is what the copy buffer may take.
int runMapProgram(Program& program, uint32_t memoryAvailable = kHostMemory);

// The program options (the interactive edition, its map, the recording)
// taken into the program's state.
void takeProgramOptions(Program& program);
// The steps of start-up, in their order; each ends the program (throwing
// ProgramEnded) where start-up cannot go on.
void obtainCopyBufferOrEnd(Program& program, uint32_t memoryAvailable);
void askAdapter(Program& program);
void setFirstValues(Program& program);
// The banner screen without its wait.
void drawBanner(Program& program);
void checkDemonstrationFiles(Program& program);
void showFirstMap(Program& program);

}  // namespace tolvane
