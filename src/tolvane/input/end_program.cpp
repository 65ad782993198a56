/*
 * Saves the recording, removes both work files, restores a text screen and throws ProgramEnded, so
 * control leaves through every caller up to the program entry.
 */
#include "input/end_program.h"

#include "display/video_layer.h"
#include "input/recorder.h"
#include "program.h"

namespace tolvane {

void endProgram(Program& program) {
    writeRecording(program);
    program.pc.dos.remove(program.files.placeWorkFile);
    program.pc.dos.remove(program.files.addressFile);
    Screen& screen = program.screen;
    clear_screen(screen);
    set_text_mode(screen, pc::kModeText80);
    set_text_cursor(screen, 0, 0);
    write_text(screen, "bye!", 7);
    set_cursor_visible(screen, true);
    throw ProgramEnded{0};
}

}  // namespace tolvane
