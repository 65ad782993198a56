/*
 * Collects input events in memory and turns them into a script file only when writeRecording runs.
 * recordEvent calls it once itself, when an event arrives that no longer fits, and the full flag
 * then turns later events away. With no recording file nothing is collected, and writing counts as
 * success.
 */
#include "input/recorder.h"

#include <fstream>
#include <string>

#include "program.h"

namespace tolvane {

void recordEvent(Program& program, KeyCode key) {
    Recording& recording = program.input.recording;
    if (!recording.file || recording.full) return;
    if (recording.events.size() >= size_t(kScriptRecords)) {
        recording.full = true;
        writeRecording(program);
        program.pc.tellTerminal("the recording is full: " + recording.file->string() + " keeps the first " +
                                    std::to_string(kScriptRecords) +
                                    " input events; the rest of the run is not recorded",
                                false);
        return;
    }
    const WorldPoint& cursor = program.view.cursor;
    recording.events.push_back({key, cursor.x, cursor.y});
}

std::vector<uint8_t> recordedScript(const Recording& recording) {
    std::vector<ScriptEntry> played = recording.events;
    // Three events give a fourth record, the mark, at the third event's cursor; a full list gets
    // no mark.
    if (played.size() < size_t(kScriptRecords)) {
        const ScriptEntry last = played.empty() ? ScriptEntry{Key::None, 10000, 10000} : played.back();
        played.push_back({Key::RestartMark, last.x, last.y});
    }
    return scriptFileImage(played);
}

bool writeRecording(Program& program) {
    const Recording& recording = program.input.recording;
    if (!recording.file) return true;
    const std::vector<uint8_t> bytes = recordedScript(recording);
    // Written beside the file and renamed over it: a failed write keeps
    // what was there.
    const std::filesystem::path temporary = recording.file->string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (out.good()) {
            // Closed before the rename, so that the buffered bytes are handed over before the file
            // takes its final name.
            out.close();
            std::error_code ec;
            std::filesystem::rename(temporary, *recording.file, ec);
            if (!ec) return true;
        }
    }
    // Reached after a failed write or rename; an error in the removal is ignored, as the note
    // below already reports the failure.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    program.pc.tellTerminal("cannot write the recording " + recording.file->string(), false);
    return false;
}

}  // namespace tolvane
