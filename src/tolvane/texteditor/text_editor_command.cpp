/*
 * Runs the full-screen editor for one place's text. editPlaceText loads the place's block into a
 * local EditBuffer, then handles input events until a save succeeds or the user leaves. The save,
 * leave, print, send, help and redraw keys are handled here, and the others go to editKey. While
 * the editor is open, the text screen replaces the saved map picture, so leaving it goes through
 * leaveToMap. The place table takes the edits only through save, which checks the place line
 * before it calls savePlaceBlock.
 */
#include "texteditor/text_editor_command.h"

#include <string>

#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "input/input_events.h"
#include "mapdata/file_commands.h"
#include "mapdata/file_names.h"
#include "mapdata/file_ops.h"
#include "mapdata/format_text.h"
#include "program.h"
#include "texteditor/edit_buffer.h"
#include "texteditor/place_block.h"
#include "ui/help_viewer.h"
#include "ui/menu_line.h"
#include "ui/program_dialogue.h"
#include "ui/status_line.h"
#include "ui/text_copies.h"
#include "ui/text_window.h"

namespace tolvane {
namespace {

constexpr std::string_view kKeyLine = " EDIT: F1:save F2:exit F3:prt F4:file F5:ins line F6:del line F7: help";
constexpr std::string_view kCantReadPlaceFile = "*** Can't read place file ***   <strike any key to continue>";
constexpr std::string_view kCantWriteText = "*** Can't read/write text information ***  <strike any key to continue>";
// These codes count on from F1 and rely on the function keys having consecutive codes: F1 + 6 is
// F7.
constexpr KeyCode kSave = Key::F1;
constexpr KeyCode kLeave = Key::F1 + 1;
constexpr KeyCode kPrint = Key::F1 + 2;
constexpr KeyCode kFileSend = Key::F1 + 3;
constexpr KeyCode kHelp = Key::F1 + 6;
constexpr KeyCode kShowAgain = Key::F10;

// A highlighted message that waits for the next input event.
void tellAndWait(Program& program, std::string_view message) {
    highlightedStatusMessage(program, message);
    waitForAnyKey(program);
}

void showKeyLine(Program& program) { highlightedStatusMessage(program, kKeyLine); }

// The order matters: the saved picture may still hold the text screen, so the map is drawn first
// and saved afterwards. The other way round would keep the text as the map's picture.
void leaveToMap(Program& program) {
    redraw_map(program);
    save_map_image(program.screen);
}

// Write block onto the printer or the file-send file.
void copyBlock(Program& program, std::string_view message, const std::string& fileName, const EditBuffer& buffer,
               void (*separator)(Program&, std::string_view)) {
    highlightedStatusMessage(program, message);
    // The dashed line goes out through `separator` and the block through appendBlock, so both
    // arguments have to mean the same target. appendBlock adds to the end of a file, so sending
    // twice leaves two copies there.
    separator(program, "----------");
    if (!appendBlock(program.pc.dos, fileName, buffer)) tellAndWait(program, kCantWriteText);
    // The messages above took the key line's place, so it comes back after success and failure
    // alike.
    showKeyLine(program);
}

// With no place file in use: a new one, named by the user, becomes it. An
// existing file of that name is replaced only when the user says so.
bool choosePlaceFile(Program& program) {
    ProgramDialogue(program).clearTextArea();
    writeLine(program, "No place filename has been selected yet.");
    const std::string name = askPlaceFileName(program);
    if (name.empty()) return false;
    pc::Dos& dos = program.pc.dos;
    // The test is whether a size came back, not how large it is, so an existing file of 0 bytes
    // also brings up the question.
    if (fileSize(dos, name) && !yesNoQuestion(program, formatText("%s exists. Replace it? ", name.c_str())))
        return false;
    // Creating the file empties an existing one, hence the question before it. The name is taken
    // into use only after this succeeds, so a failure leaves no place file selected.
    const int handle = dos.create(name);
    if (handle < 0) {
        tellAndWait(program, "*** Can't read/write file ***  <strike any key to continue>");
        return false;
    }
    dos.close(handle);
    program.files.PlaceFileName = upperCase(name);
    return true;
}

// Returns true only when the editor may close. The place line is checked before a file is chosen
// or touched: x = 32000 passes, x = 32001 is refused and the user goes on editing.
bool save(Program& program, int placeIndex, const EditBuffer& buffer) {
    if (!placeLineUsable(buffer.lines[0].view())) {
        tellAndWait(program, "*** Place line: x and y (0 to 32000), then a type ***   <strike any key>");
        return false;
    }
    MapData& map = program.map;
    if (program.files.PlaceFileName.empty() && !choosePlaceFile(program)) return false;
    // A file just made by choosePlaceFile has size 0 and still counts as known, because has_value
    // asks only whether a size was found.
    const bool fileKnown = fileSize(program.pc.dos, program.files.PlaceFileName).has_value();
    highlightedStatusMessage(program,
                             formatText(" Updating the place file (%-s)...", program.files.PlaceFileName.c_str()));
    // `place` is a reference into the table, so after savePlaceBlock it shows the new position.
    // The old x and y must be copied before the call for the comparison below to work.
    const Place& place = map.places[static_cast<size_t>(placeIndex)];
    const int16_t oldX = place.x, oldY = place.y;
    switch (fileKnown ? savePlaceBlock(map, program.files, program.pc.dos, placeIndex, buffer)
                      : BlockSave::NoRoomToEdit) {
        case BlockSave::Saved: break;
        case BlockSave::NoRoomToEdit:
            tellAndWait(program, "Not enough disk space to EDIT file.   <strike any key to continue>");
            return false;
        case BlockSave::BlockMissing: tellAndWait(program, kCantReadPlaceFile); return false;
        // A block that could not be written gives two messages in turn, this one and the disk
        // space one.
        case BlockSave::BlockNotWritten: tellAndWait(program, kCantWriteText); [[fallthrough]];
        case BlockSave::NotWritten:
            tellAndWait(program, "*** Not enough disk space to write place file ***   <strike any key>");
            return false;
    }
    // The map needs drawing anew at this point only when the place has moved; the caller's
    // leaveToMap follows in either case.
    if (place.x != oldX || place.y != oldY) leaveToMap(program);
    tellAndWait(program, "The place file has been updated.  <strike any key to continue>");
    return true;
}

void showScreen(Program& program, const EditBuffer& buffer) {
    clear_screen(program.screen);
    showLines(buffer, program.screen);
}

}  // namespace

// An index outside 0 to placeCount - 1 returns at once, with neither a message nor a redraw.
void editPlaceText(Program& program, int placeIndex) {
    if (placeIndex < 0 || placeIndex >= program.map.placeCount) return;
    Screen& screen = program.screen;
    EditBuffer buffer;
    buffer.insertMode = program.textEditor.insertMode;
    switch (readPlaceBlock(program.map, program.files, program.pc.dos, placeIndex, buffer)) {
        case BlockRead::Read: break;
        case BlockRead::CannotRead:
            tellAndWait(program, kCantReadPlaceFile);
            leaveToMap(program);
            return;
        case BlockRead::TooLong:
            // The 100 is fixed text, while the limit that decides is kMaxBlockTextLines, so a
            // change there has to be carried over here.
            tellAndWait(program, "*** More than 100 text lines: too long to edit ***   <strike any key>");
            leaveToMap(program);
            return;
    }
    // Row 0 holds the place line, so editing starts on the first free text line.
    buffer.editRow = 1;
    showScreen(program, buffer);
    save_map_image(screen);
    showEndOfText(buffer, screen);
    showKeyLine(program);
    set_text_cursor(screen, buffer.editRow, buffer.editColumn);

    for (;;) {
        markCursor(buffer, screen);
        const KeyCode key = nextInputEvent(program);
        markCursor(buffer, screen);
        switch (key) {
            case kSave:
                if (save(program, placeIndex, buffer)) {
                    leaveToMap(program);
                    return;
                }
                // The questions and messages of save may have covered the text. The buffer is
                // const there, so everything typed is still in it and can be shown again.
                showScreen(program, buffer);
                showEndOfText(buffer, screen);
                showKeyLine(program);
                break;
            case kLeave: leaveToMap(program); return;
            case kPrint: copyBlock(program, "Sending text to printer...", "PRN", buffer, printTextLine); break;
            case kFileSend:
                copyBlock(program, "Sending text to file send area...", program.textWindow.fileSendFile, buffer,
                          sendTextLine);
                break;
            case kHelp:
                showHelpFile(program, "edit_txt.hlp");
                showScreen(program, buffer);
                save_map_image(screen);
                showKeyLine(program);
                break;
            case kShowAgain:
                showScreen(program, buffer);
                showKeyLine(program);
                save_map_image(screen);
                break;
            default:
                editKey(buffer, screen, key);
                // Copied back after each edited key rather than on leaving, so the mode is kept
                // whichever way the editor closes.
                program.textEditor.insertMode = buffer.insertMode;
                if (buffer.keyLineDue) {
                    // Cleared before the key line is shown, so one request from the buffer gives
                    // one redraw.
                    buffer.keyLineDue = false;
                    showKeyLine(program);
                }
                break;
        }
        set_text_cursor(screen, buffer.editRow, buffer.editColumn);
    }
}

}  // namespace tolvane
