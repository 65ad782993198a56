#include "shell/startup.h"

#include <array>
#include <string_view>
#include <vector>

#include "display/primitives.h"
#include "display/redraw_ui.h"
#include "display/video_layer.h"
#include "input/demo_script.h"
#include "input/end_program.h"
#include "input/input_events.h"
#include "mapdata/file_commands.h"
#include "program.h"
#include "route/autoroute.h"
#include "shell/command_loop.h"

namespace tolvane {

namespace {

// A start-up message in the plain text colour at the text cursor.
void writePlain(Program& program, std::string_view text) { write_text(program.screen, text, 7); }

// The message goes to the program's screen and to the terminal, and stays until a key or the end
// of the wait. Callers go on without an else, so this must never return: checkDemonstrationFiles
// reads *script right after it.
[[noreturn]] void failStartup(Program& program, std::string_view message) {
    writePlain(program, message);
    program.pc.tellTerminal(message, true);
    strikeAnyKeyWait(program);
    endProgram(program);
}

bool fileOpens(pc::Dos& dos, const char* name) {
    // Existence is tested by opening for reading, so a file that is there but cannot be read
    // counts as missing too.
    const int handle = dos.open(name, pc::OpenMode::Read);
    if (handle < 0) return false;
    dos.close(handle);
    return true;
}

// The whole script file as far as its first 10000 bytes go.
std::vector<uint8_t> readScriptBytes(pc::Dos& dos, int handle) {
    std::vector<uint8_t> bytes(kScriptFileBytes);
    size_t got = 0;
    // One read may deliver less than asked for, so reading goes on until the buffer is full or a
    // read gives 0 or an error. Bytes read before an error are kept, and parseDemoScript judges
    // whether they make a script.
    while (got < bytes.size()) {
        const int n = dos.read(handle, bytes.data() + got, static_cast<int>(bytes.size() - got));
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace

void obtainCopyBufferOrEnd(Program& program, uint32_t memoryAvailable) {
    if (obtainCopyBuffer(program.map.copyBuffer, memoryAvailable)) return;
    constexpr std::string_view kMessage = "\n\n*** Not enough available memory ***\n\n";
    writePlain(program, kMessage);
    program.pc.tellTerminal(kMessage, false);
    // Ends directly, without the key wait of failStartup, and with exit code 0.
    throw ProgramEnded{0};
}

void askAdapter(Program& program) {
    Screen& screen = program.screen;
    screen.adapter = AdapterKind::Cga;  // until the user has chosen
    select_display_page(screen, 0);
    clear_screen(screen);
    set_text_cursor(screen, 0, 0);
    writePlain(program, "\nChoose One* :\n");
    writePlain(program, "1. Color Graphics Adapter (CGA).\n");
    writePlain(program, "2. Enhanced Graphics Adapter (EGA) with 256k of video RAM.\n");
    writePlain(program, "\n* Correct hardware is important for program operation.\n");
    // The host's answer (--adapter, the configuration file) takes the place
    // of the key.
    const std::string& preset = program.pc.options().adapter;
    if (!preset.empty()) {
        screen.adapter = preset == "cga" ? AdapterKind::Cga : AdapterKind::Ega;
        return;
    }
    for (;;) {
        // A closed window (or, headless, no key left to come) ends the run;
        // so does a close request of the interactive edition, with nothing
        // unsaved yet.
        if (program.input.interactive && !program.pc.waitForKeyOrClose()) endProgram(program);
        const int key = program.pc.readCharNoEcho();
        if (program.pc.closeRequested()) endProgram(program);
        if (key == '1' || key == '2') {
            screen.adapter = key == '1' ? AdapterKind::Cga : AdapterKind::Ega;
            return;
        }
    }
}

void setFirstValues(Program& program) {
    MapData& map = program.map;
    program.files.PlaceFileName.clear();
    program.files.StreetFileName.clear();
    program.files.RouteFileName.clear();
    map.RouteDescription = {};
    map.RouteStreetMapName = {};
    program.files.placeWorkFile = kPlaceWorkFileName;
    program.files.addressFile = kAddressFileName;
    program.pc.dos.remove(program.files.addressFile);
    program.files.TempDrive.clear();
    program.textWindow.fileSendFile = "tolvane.txt";

    // The first values that do not depend on the colours.
    const AdapterKind adapter = program.screen.adapter;
    program.view = MapView{};
    program.settings = Settings{};
    program.redraw = initialRedrawState(adapter);
    map.parameters = MapParameters{};
    map.showType = {true, true, true};
    map.segmentCount = map.nameCount = map.placeCount = 0;
    program.menu.highlightedWord = 1;
    applyTypeFilter(map);
    resetAutorouteSegments(map, program.autoroute);
    resetAutorouteRun(program.autoroute);

    Screen& screen = program.screen;
    set_graphics_mode(screen);
    setFirstColours(program.settings, screen.colourTable);
    savePlaceDisplay(program.settings);
    screen.textColour = program.settings.streetNameColour;
}

void drawBanner(Program& program) {
    Screen& s = program.screen;
    const auto& colour = s.colourTable;
    clear_screen(s);
    if (s.ega()) {
        draw_rect(s, 192, 35, 408, 91, colour[10]);
        draw_rect(s, 188, 31, 412, 94, colour[14]);
        for (int y = 36; y <= 90; ++y) fill_span(s, 193, 407, y, colour[5]);
        draw_rect(s, 0, 0, 639, 335, colour[10]);
    } else {
        draw_rect(s, 96, 20, 204, 52, 1);
        draw_rect(s, 94, 18, 206, 54, 1);
        draw_rect(s, 0, 0, 319, 191, colour[7]);
    }
    set_text_cursor(s, 4, 29);
    write_text(s, "TOLVANE", colour[15] + 0x80);
    const bool interactive = program.input.interactive;
    set_text_cursor(s, 7, 25);
    write_text(s, interactive ? "*** INTERACTIVE EDITION ***" : "*** DEMONSTRATION DISK ***", colour[12]);
    set_text_cursor(s, 9, 29);
    write_text(s, kBannerVersion, colour[11]);

    constexpr std::array<const char*, 4> kRequirements = {
        "System Requirements:",
        "    512k of RAM,  and DOS 2.0 (or a later version)",
        "    color graphics adapter, enhanced graphics adapter, (or equivalent)",
        "    Optional: Logitech Mouse, Microsoft Mouse, or equivalent",
    };
    constexpr std::array<const char*, 3> kDemonstrationNotice = {
        "    This demonstration disk may be copied and passed on freely,",
        "    provided that nothing on it is changed and nothing is charged.",
        "    It shows the program at work; it is not the program for sale.",
    };
    constexpr std::array<const char*, 3> kInteractiveNotice = {
        "    This edition takes its commands from the keyboard and the mouse;",
        "    the arrows move the map cursor, ESC leaves a command.",
        "    Maps are read and written in the folder it was started in.",
    };
    const auto& notice = interactive ? kInteractiveNotice : kDemonstrationNotice;
    const PixelPos at = text_cell_to_pixel(s, 16, 4);
    int y = at.y;
    s.textColour = colour[0];
    for (const char* line : kRequirements) {
        draw_text_sloped(s, static_cast<int16_t>(at.x), static_cast<int16_t>(y), line, 0, 1, 0);
        y += 8;
    }
    y += 8;  // one empty line
    s.textColour = colour[4];
    for (const char* line : notice) {
        draw_text_sloped(s, static_cast<int16_t>(at.x), static_cast<int16_t>(y), line, 0, 1, 0);
        y += 8;
    }
}

// The map files are only tested here and are read later through the file menu; the key file is
// read and parsed at once. A bad file ends the program before the first map is drawn.
void checkDemonstrationFiles(Program& program) {
    pc::Dos& dos = program.pc.dos;
    if (!fileOpens(dos, "tv-demo.pl")) failStartup(program, "\n\n*** Missing file: TV-DEMO.PL ***\n\n");
    if (!fileOpens(dos, "tv-demo.st")) failStartup(program, "\n\n*** Missing file: TV-DEMO.ST ***\n\n");
    // From here on the recorded script is the only source of commands.
    program.input.mousePresent = false;

    const int handle = dos.open("tv-demo.key", pc::OpenMode::Read);
    if (handle < 0) failStartup(program, "\n\n*** Missing file: TV-DEMO.KEY ***\n\n");
    const std::vector<uint8_t> bytes = readScriptBytes(dos, handle);
    // Closed before the parse result is tested, because failStartup does not come back to do it.
    dos.close(handle);
    const std::optional<DemoScript> script = parseDemoScript(bytes);
    if (!script) failStartup(program, "\n\n*** Incorrect file TV-DEMO.KEY ***\n\n");
    program.input.script.script = *script;
    program.input.script.position = 0;
}

void showFirstMap(Program& program) {
    program.pc.dos.remove(program.textWindow.fileSendFile);
    program.view.cursor = {10000, 10000};
    main_map(program);
}

void takeProgramOptions(Program& program) {
    const pc::Options& options = program.pc.options();
    InputState& input = program.input;
    input.interactive = options.interactive;
    // Closing the interactive edition's window asks Quit's questions.
    if (options.interactive) program.pc.answerCloseRequests();
    input.recording.file = options.record;
    // The map of the command line is read as Read All reads it: its name
    // is typed into the Read files menu of start-up.
    if (options.interactive && !options.mapName.empty()) {
        input.typedAhead.push_back('a');
        for (const char c : options.mapName) input.typedAhead.push_back(static_cast<KeyCode>(c));
        input.typedAhead.push_back(Key::Enter);
    }
}

int runMapProgram(Program& program, uint32_t memoryAvailable) {
    try {
        takeProgramOptions(program);
        obtainCopyBufferOrEnd(program, memoryAvailable);
        askAdapter(program);
        setFirstValues(program);
        drawBanner(program);
        // A map named on the command line opens without a key.
        if (!(program.input.interactive && !program.pc.options().mapName.empty())) strikeAnyKeyWait(program);
        clear_screen(program.screen);
        set_text_cursor(program.screen, 0, 0);
        detectMouse(program);
        // The interactive edition needs no demonstration files and no
        // script, and keeps its mouse.
        if (!program.input.interactive) checkDemonstrationFiles(program);
        showFirstMap(program);
        // The script answers the Read files menu: it reads the demonstration
        // map (interactive: the user, or the map name of the command line).
        readFilesMenu(program);
        // PENDING automatic route search: its search marks are reset here.
        commandLoop(program);
        endProgram(program);
    } catch (const ProgramEnded& ended) {
        return ended.exitCode;
    }
}

}  // namespace tolvane
