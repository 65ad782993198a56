/*
 * Plays text pages and pictures in turn on the EGA screen. run sets up the mode, indexes the text
 * file and then alternates showTextPage and showSlide, waiting after each; loop mode leaves out
 * the text and starts again after the tenth picture. pageStart_ links the two text steps, so
 * indexTextFile has to run before showTextPage. ESC and errors throw Stop from whatever depth they
 * occur at, and run turns it into the exit code.
 */
#include "slides/slide_show.h"

#include <algorithm>
#include <cctype>

#include "pc/machine.h"
#include "slides/ega_palette.h"
#include "slides/text_file.h"

namespace slides {

namespace {

constexpr char kPageMark[] = "*---";
constexpr char kScreenMark[] = "---";
constexpr char kStrikeAnyKey[] = "strike any key...";
constexpr uint8_t kPromptColour = 12;
constexpr uint8_t kTextColour = 14;
constexpr uint8_t kEsc = 0x1B;

}  // namespace

bool loopModeFromArguments(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    std::string first = args[0];
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return first == "loop";
}

SlideShow::SlideShow(pc::Machine& machine, bool loopMode)
    : machine_(machine), loopMode_(loopMode), startMode_(machine.video.mode()) {}

int SlideShow::run() {
    try {
        for (;;) {
            setUpScreen();
            if (!loopMode_) indexTextFile();
            for (int page = 0;; ++page) {
                if (!loopMode_) showTextPage(page);
                // Text pages run from 0 to 10 but slides only from 0 to 9, so the show has to
                // leave here before kSlideTable is indexed with 10.
                if (page == kLastPage) {
                    if (loopMode_) break;
                    clearScreen();
                    machine_.video.setMode(startMode_);
                    return 0;
                }
                showSlide(kSlideTable[page]);
                wait();
            }
        }
    } catch (const Stop& stop) {
        return stop.exitCode;
    }
}

void SlideShow::setUpScreen() {
    if (!machine_.video.setMode(pc::kModeEga640)) fail(kNoEgaMessage);
    // These follow setMode because it resets the palette. In loop mode they are written again on
    // each round, as pictures with a header palette overwrite the registers.
    setPaletteRegister(machine_.video, 8, 0x1E);
    setPaletteRegister(machine_.video, 10, 0x2E);
    setPaletteRegister(machine_.video, 1, 0x08);
}

void SlideShow::indexTextFile() {
    TextFile file(machine_.dos);
    if (!file.open(kTextFileName)) fail(kNoTextFileMessage);
    writeStandardOutput("\nOne moment please...");
    int pages = 0;
    std::string line;
    for (;;) {
        const TextFile::Read read = file.readLine(line);
        if (read == TextFile::Read::Error) fail(kTextReadMessage);
        if (read == TextFile::Read::End) break;
        // The position is taken after the mark line has been read, so a page starts at the line
        // below its mark. Marks beyond the eleventh are ignored.
        if (line.starts_with(kPageMark) && pages < static_cast<int>(pageStart_.size()))
            pageStart_[pages++] = file.position();
    }
    // With four marks in the file, entries 4 to 10 get the end position.
    std::fill(pageStart_.begin() + pages, pageStart_.end(), file.position());
}

void SlideShow::showTextPage(int page) {
    TextFile file(machine_.dos);
    if (!file.open(kTextFileName)) fail(kNoTextFileMessage);
    std::string line;
    auto readTranslated = [&] {
        const TextFile::Read read = file.readLine(line);
        if (read == TextFile::Read::Error) fail(kTextReadMessage);
        line = translateLine(line);
        return read == TextFile::Read::Line;
    };
    if (!file.seek(pageStart_[page])) fail(kTextReadMessage);
    bool more = readTranslated();
    clearScreen();
    while (more && !line.starts_with(kPageMark)) {
        if (line.ends_with('\n')) line.pop_back();
        // A lone blank gives writeStandardOutput a piece to trace and write for an empty line too.
        if (line.empty()) line = " ";
        if (line.starts_with(kScreenMark)) {
            wait();
            clearScreen();
        }
        // The line break goes in front of the text, so after a clear the first line lands on row 1
        // and leaves row 0 for the prompt of waitForKey.
        writeStandardOutput("\n" + line);
        more = readTranslated();
    }
    file.close();
    wait();
}

void SlideShow::showSlide(const Slide& slide) {
    if (slide.background) {
        display_.setDisplayType(kDisplayEga640x350x16);
        if (display_.show(machine_.dos, machine_.video, kLibraryName, kBackgroundImage, 0, 0, 0) != kPictureShown)
            fail(kNoPictureMessage);
    }
    // The slide's own picture comes second, so it covers part of the background, and its header
    // palette, if it has one, then applies to both.
    display_.setDisplayType(kDisplayEga640x350x16);
    if (display_.show(machine_.dos, machine_.video, kLibraryName, slide.image, slide.x, slide.y, 0) != kPictureShown)
        fail(kNoPictureMessage);
}

void SlideShow::wait() {
    if (loopMode_)
        pause();
    else
        waitForKey();
}

void SlideShow::waitForKey() {
    textRow_ = textCol_ = 0;
    textColour_ = kPromptColour;
    writeText(kStrikeAnyKey);
    textColour_ = kTextColour;
    machine_.snapToDir();
    if ((machine_.readKey() & 0xFF) == kEsc) end(1);
}

void SlideShow::pause() {
    machine_.snapToDir();
    uint16_t last = machine_.ticksLow();
    // Counts changes of the tick value, not a difference, so the 16-bit wrap to 0 does no harm.
    // The first change may come early, which makes the pause between 90 and 91 ticks long. ESC is
    // looked for only once these have passed.
    for (int tick = 0; tick < kLoopPauseTicks; ++tick) {
        uint16_t now;
        while ((now = machine_.ticksLow()) == last) {
        }
        last = now;
    }
    if (machine_.keyWaiting() && (machine_.readKey() & 0xFF) == kEsc) end(1);
}

void SlideShow::clearScreen() {
    pc::Video& video = machine_.video;
    // Zero lines means clear the whole window. Both positions are then reset, since
    // writeStandardOutput follows the BIOS cursor while writeText keeps its own row and column.
    video.scrollUp(0, 0, 0, 0, video.rows() - 1, video.columns() - 1);
    video.setCursor(0, 0);
    textRow_ = textCol_ = 0;
}

// Standard output goes to the screen through the BIOS teletype. Each piece
// of text between line breaks is traced where it starts.
void SlideShow::writeStandardOutput(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view piece = text.substr(0, end);
        // A leading line break gives an empty piece, which is skipped; "\nABC" sends the break
        // first and then traces "ABC" at the cursor's new place.
        if (!piece.empty()) {
            machine_.traceText(machine_.video.cursorRow(), machine_.video.cursorCol(), piece);
            machine_.consoleWrite(piece);
        }
        if (end == std::string_view::npos) break;
        machine_.consoleWrite("\n");
        text.remove_prefix(end + 1);
    }
}

// Text at the text position in the text colour; the position moves on.
void SlideShow::writeText(std::string_view text) {
    pc::Video& video = machine_.video;
    machine_.traceText(textRow_, textCol_, text);
    for (char c : text) {
        // writeCharAttr leaves the cursor where it is, so it is set for each character. Past
        // column 79 the text goes on in the next row, but the last row is reused without
        // scrolling.
        video.setCursor(textRow_, textCol_);
        video.writeCharAttr(static_cast<uint8_t>(c), textColour_);
        if (++textCol_ == video.columns()) {
            textCol_ = 0;
            textRow_ = std::min(textRow_ + 1, video.rows() - 1);
        }
    }
    video.setCursor(textRow_, textCol_);
}

void SlideShow::end(int exitCode) {
    clearScreen();
    machine_.video.setMode(startMode_);
    throw Stop{exitCode};
}

void SlideShow::fail(std::string_view message) {
    clearScreen();
    machine_.video.setMode(startMode_);
    // The message has to come after setMode, which clears the video memory and would wipe it out.
    writeStandardOutput("\n" + std::string(message));
    throw Stop{1};
}

}  // namespace slides
