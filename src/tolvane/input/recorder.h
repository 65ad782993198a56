// The recorder of the interactive edition: every input event the user gave,
// with the map cursor where it stood, kept as the records of an input script
// and written as a "tv-demo.key" that the demonstration edition plays back.
#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "input/demo_script.h"

namespace tolvane {

struct Program;

struct Recording {
    std::optional<std::filesystem::path> file;  // none: nothing is recorded
    std::vector<ScriptEntry> events;            // in the order they were played
    bool full = false;                          // the script's records are all taken
};

// Keeps one event (its key and the cursor it came at). The script holds 2000
// records: the 2001st event stops the recording with a note on the terminal,
// and the first 2000 are kept.
void recordEvent(Program& program, KeyCode key);
// The script of the events: each event one record, then the restart mark
// when there is room for it, padded as the key-script compiler pads.
std::vector<uint8_t> recordedScript(const Recording& recording);
// Writes the script to the recording's file (at the end of the run; also
// when the recording is full); false, with a note, when it cannot.
bool writeRecording(Program& program);

}  // namespace tolvane
