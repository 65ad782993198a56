// The machine around the program: keyboard queue, BIOS timer (real or
// virtual), DOS console, the host's window or headless hooks.
#include "pc/machine.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>

#include "pc/command_interpreter.h"
#include "pc/host/headless.h"
#include "pc/host/host.h"
#include "pc/signals.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

// pushKey drops a key that finds the queue this full, while deliverInjectedKeys holds its keys
// back until there is room.
constexpr size_t kQueueCapacity = 15;
constexpr uint16_t kEscKey = 0x011B;
constexpr auto kPollInterval = std::chrono::milliseconds(2);
constexpr auto kPresentInterval = std::chrono::microseconds(16667);

// 18.2 ticks a second: tick t starts at microsecond ceil(t * 10^7 / 182).
// The whole count of ticks; the BIOS shows its low 32 bits. The virtual
// clock of a long fast run passes 2^32 ticks (about seven and a half years),
// and must keep going past it.
uint64_t tickOfMicros(uint64_t us) { return us * 182 / 10000000; }
// Rounds up, so that tickOfMicros gives back the same tick. Tick 1 starts at 10000181 / 182 =
// 54946 microseconds, and 54946 * 182 / 10000000 is 1 again; one microsecond earlier it is still
// 0. Rounding down would make the jumps of the virtual clock stop just short of the tick they aim
// at.
uint64_t microsOfTick(uint64_t tick) { return (tick * 10000000 + 181) / 182; }

}  // namespace

Machine::Machine(const Options& options) : options_(options) {
    start_ = lastPoll_ = lastPresent_ = lastIdle_ = Clock::now();
    video.egaPresent = !options_.cgaOnly;
    video.setMode(kModeText80);
    dos.setRoot(options_.dir);
    dos.attachPrinter(&printer);
    dos.attachConsole([this](std::string_view text) { consoleWrite(text); });
    dos.fixDate(options_.date);
    dos.setLibraryFolders(options_.libraryFolders);
    if (options_.interactive && options_.mouse) mouse.install();
    if (options_.printer) printer.attach(*options_.printer);
    if (options_.printerPages) printer.attachPages(*options_.printerPages);
    if (options_.trace) {
        // When the file cannot be opened the machine runs on without a trace, since traceText
        // returns at once on a null file. Line buffering hands each finished line on without
        // waiting for the close.
        traceFile_ = std::fopen(options_.trace->c_str(), "w");
        if (traceFile_)
            std::setvbuf(traceFile_, nullptr, _IOLBF, 0);
        else
            std::fprintf(stderr, "%s: cannot write the trace file %s\n", options_.program.c_str(),
                         options_.trace->c_str());
    }
    host_ = openHost(options_);
    host_->pointer = [this](int x, int y, int buttons) { pointerAt(x, y, buttons); };
}

Machine::~Machine() {
    present();  // the page goes on showing the last frame
    if (traceFile_) std::fclose(traceFile_);
}

// In fast mode time stands still except where keyWaiting, waitForInput and ticks move
// virtualMicros_ forward. Otherwise it is the steady clock counted from start_, so a change of the
// host's date has no effect.
uint64_t Machine::nowMicros() const {
    if (options_.fast) return virtualMicros_;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count());
}

uint32_t Machine::peekTicks() const { return static_cast<uint32_t>(tickOfMicros(nowMicros())); }

// The size is that of the mode set at this moment, so the clamping in Mouse::report follows a
// change of mode.
void Machine::pointerAt(int x, int y, int buttons) { mouse.report(x, y, buttons, video.width(), video.height()); }

// Hands over all that is due at the current tick. Both lists must be sorted by tick, as
// parseOptions leaves them, because each loop stops at its first entry that is still to come.
void Machine::deliverInjectedKeys() {
    const auto& keys = options_.keys;
    const auto& pointer = options_.pointer;
    if (nextInjected_ >= keys.size() && nextPointer_ >= pointer.size()) return;
    const uint64_t now = tickOfMicros(nowMicros());
    for (; nextPointer_ < pointer.size() && pointer[nextPointer_].tick <= now; ++nextPointer_)
        pointerAt(pointer[nextPointer_].x, pointer[nextPointer_].y, pointer[nextPointer_].buttons);
    // A full queue leaves the remaining due keys in the list for a later call, so injected keys
    // are delayed and not lost. A "close" entry waits its turn in the same way.
    while (nextInjected_ < keys.size() && keys[nextInjected_].tick <= now && queue_.size() < kQueueCapacity) {
        const KeyPress& press = keys[nextInjected_++];
        if (press.close)
            windowClosed();
        else
            pushKey(press.scan, press.ch);
    }
}

// Called for the close button and for an injected "close". With answersClose_ set the close is
// merely counted and the host stays as it is.
void Machine::windowClosed() {
    if (answersClose_) {
        ++closeRequests_;
        return;
    }
    // Closing the window is a real ESC; the window goes at once.
    closed_ = true;
    // A full queue drops this ESC; keyWaiting and readKey supply one later, once the queue is
    // empty, because closed_ is set.
    pushKey(0x01, 0x1B);
    host_ = std::make_unique<Headless>();
}

bool Machine::takeCloseRequest() {
    if (closeRequests_ == 0) return false;
    --closeRequests_;
    return true;
}

// Injected input comes before the test for a window, because a headless run needs it too. Polling
// and presenting each have their own interval, so this can be called from tight loops at little
// cost.
void Machine::service() {
    deliverInjectedKeys();
    if (!host_->shows()) return;
    auto now = Clock::now();
    if (now - lastPoll_ >= kPollInterval) {
        lastPoll_ = now;
        const bool open = host_->pollEvents([this](uint8_t scan, uint8_t ch) { pushKey(scan, ch); });
        if (const int scale = host_->takeScreenshotRequest()) writeScreenshot(scale);
        if (!open) {
            windowClosed();
            // windowClosed may have put a headless host in place of the window, which leaves
            // nothing to present. When the program answers close requests itself the window is
            // still there and goes on being drawn.
            if (!host_->shows()) return;
        }
    }
    if (now - lastPresent_ >= kPresentInterval) present();
}

// Noting the time here too means that a frame shown by a direct call puts off the next one from
// service() by a full interval.
void Machine::present() {
    lastPresent_ = Clock::now();
    host_->present(video);
}

void Machine::idlePause() {
    // A loop that does nothing but poll comes back within microseconds; every
    // 50 such polls it sleeps a millisecond. Loops that work between polls
    // (name placement, route search) are not slowed.
    auto now = Clock::now();
    // Less than 20 microseconds since the last poll counts as doing nothing in between; one longer
    // gap starts the count of 50 again.
    if (now - lastIdle_ < std::chrono::microseconds(20)) {
        if (++idleStreak_ >= 50) {
            idleStreak_ = 0;
            host_->pause(std::chrono::milliseconds(1));
            // Read again, so that the time slept is not taken for work between this poll and the
            // next.
            now = Clock::now();
        }
    } else {
        idleStreak_ = 0;
    }
    lastIdle_ = now;
}

// Scan code 0x01 with character 0x1B becomes 0x011B, the form readKey returns. On a full queue the
// new key is dropped and the older ones stay.
void Machine::pushKey(uint8_t scan, uint8_t ch) {
    if (queue_.size() < kQueueCapacity) queue_.push_back(static_cast<uint16_t>(scan << 8 | ch));
}

void Machine::flushKeyboard() { queue_.clear(); }

bool Machine::keyWaiting() {
    service();
    if (!queue_.empty()) return true;
    // After the close each test that finds the queue empty puts in another ESC, so a program that
    // flushes the keyboard or asks at several levels still gets one at each.
    if (closed_) {
        pushKey(0x01, 0x1B);
        return true;
    }
    // Virtual time must pass here, or a fast program that polls until a key falls due would loop
    // for ever.
    if (options_.fast)
        virtualMicros_ += 1000;
    else
        idlePause();
    return false;
}

// Shared by readKey and waitForKeyOrClose. It returns at once when its condition already holds,
// and otherwise alternates between letting time pass and service(), which brings in the input.
void Machine::waitForInput(bool closeEnds, bool pointerEnds) {
    service();
    // The wait may be long, so the newest frame is shown first, whatever the time since the last
    // one.
    if (queue_.empty()) present();
    while (queue_.empty() && !closed_ && !(closeEnds && closeRequests_ > 0) && !(pointerEnds && mouse.hasNews())) {
        const auto& keys = options_.keys;
        const auto& pointer = options_.pointer;
        const bool keyToCome = nextInjected_ < keys.size();
        const bool pointerToCome = pointerEnds && nextPointer_ < pointer.size();
        const bool moreToCome = keyToCome || pointerToCome;
        // Without a window the lists are the one source of input left. Pointer states count just
        // when the caller accepts the mouse, so a plain key wait closes the machine even if some
        // are still to come.
        if (!host_->shows() && !moreToCome) {
            closed_ = true;
            return;
        }
        // Jumps straight to the tick of the next entry, the earlier of the two when both a key and
        // a pointer state are awaited. The clock is not set back when that tick has passed
        // already.
        if (options_.fast && moreToCome) {
            uint32_t tick = keyToCome ? keys[nextInjected_].tick : pointer[nextPointer_].tick;
            if (keyToCome && pointerToCome) tick = std::min(tick, pointer[nextPointer_].tick);
            uint64_t due = microsOfTick(tick);
            if (due > virtualMicros_) virtualMicros_ = due;
        } else if (options_.fast) {
            // Reached with a window and nothing more to inject: a person must press the key, and
            // virtual time creeps on meanwhile.
            virtualMicros_ += 1000;
        }
        // A fast headless run has nobody to wait for and goes round without sleeping.
        if (!options_.fast || host_->shows()) host_->pause(std::chrono::milliseconds(2));
        service();
    }
}

bool Machine::waitForKeyOrClose(bool pointerEnds) {
    waitForInput(true, pointerEnds);
    // False does not tell the reasons apart: a close request, news of the mouse or a closed
    // machine. The caller asks closeRequestWaiting(), mouse.hasNews() and closeRequested().
    return closeRequests_ == 0 && !queue_.empty();
}

uint16_t Machine::readKey() {
    waitForInput(false);
    if (queue_.empty()) return kEscKey;  // closed
    uint16_t key = queue_.front();
    queue_.pop_front();
    return key;
}

uint32_t Machine::ticks() {
    const uint64_t count = tickOfMicros(nowMicros());
    const uint32_t t = static_cast<uint32_t>(count);
    // lastTickRead_ starts at 0xFFFFFFFF, so a first read at tick 0 is no repeat. A second read
    // still returns 0 but moves the virtual clock to 54946 microseconds, and the third returns 1.
    if (t == lastTickRead_) {
        if (options_.fast) {
            // Worked out from the whole 64-bit count; from the low 32 bits the next tick would lie
            // in the past after a wrap, and the clock would stop.
            uint64_t next = microsOfTick(count + 1);
            if (next > virtualMicros_) virtualMicros_ = next;
        } else {
            idlePause();
        }
    }
    lastTickRead_ = t;
    // Comes after the clock has moved, so keys due at the new tick are in the queue before the
    // program's next test.
    service();
    return t;
}

int Machine::readCharNoEcho() {
    if (pendingScan_ >= 0) {
        int scan = pendingScan_;
        pendingScan_ = -1;
        return scan;
    }
    uint16_t key = readKey();
    // The up arrow is 0x4800: this call returns 0 and the next one 0x48, without touching the
    // queue.
    if ((key & 0xFF) == 0) pendingScan_ = key >> 8;
    return key & 0xFF;
}

int Machine::directConsoleInput() {
    // The kept scan code goes first, because the queue may be empty while half a key is still
    // owed.
    if (pendingScan_ >= 0) return readCharNoEcho();
    if (!keyWaiting()) return -1;
    return readCharNoEcho();
}

void Machine::consoleWrite(std::string_view text) {
    for (char c : text) {
        if (c == '\n') video.teletype('\r', kConsoleColour);
        video.teletype(static_cast<uint8_t>(c), kConsoleColour);
    }
}

void Machine::tellTerminal(std::string_view message, bool directoryHint) {
    // The screen's line breaks and blank lines are left out: one line.
    std::string line;
    for (char c : message) {
        if (c == '\n' || c == '\r') c = ' ';
        // A space is added only after a character that is not one, so a run of breaks and spaces
        // shrinks to a single space and leading ones vanish.
        if (c != ' ' || (!line.empty() && line.back() != ' ')) line += c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    const char* program = options_.program.c_str();
    std::fprintf(stderr, "%s: %s\n", program, line.c_str());
    if (directoryHint) {
        std::error_code ec;
        const std::filesystem::path dir = std::filesystem::absolute(options_.dir, ec);
        std::fprintf(stderr, "%s: the files were looked for in %s (another directory: --dir DIR)\n", program,
                     (ec ? options_.dir : dir).c_str());
    }
    std::fflush(stderr);
}

int Machine::runShell() {
    CommandInterpreter interpreter(*this);
    const int status = interpreter.run();
    // What the mouse did at the prompt is no click for the program.
    if (mouse.installed()) mouse.reset();
    lastPoll_ = lastPresent_ = Clock::now();
    return status;
}

std::filesystem::path Machine::writeScreenshot(int scale) {
    // The first free name of tolvane-001.png, tolvane-002.png ... (slides-...).
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    std::filesystem::path file;
    for (int n = 1; n < 10000; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "%s-%03d.png", options_.program.c_str(), n);
        file = here / name;
        if (!std::filesystem::exists(file, ec)) break;
    }
    std::vector<uint32_t> rgb;
    video.rgbFrame(rgb);
    const int size = std::max(scale, 1);
    if (!writeFourByThreePng(file, rgb, video.height(), size)) {
        std::fprintf(stderr, "%s: cannot write the screenshot %s\n", options_.program.c_str(), file.c_str());
        return {};
    }
    std::fprintf(stderr, "%s: screenshot saved as %s (%dx%d)\n", options_.program.c_str(), file.c_str(), 640 * size,
                 480 * size);
    return file;
}

bool Machine::writeSnapshot(const std::filesystem::path& file) const {
    std::vector<uint32_t> rgb;
    video.rgbFrame(rgb);
    return writePng(file, video.width(), video.height(), rgb);
}

void Machine::traceText(int row, int col, std::string_view text) {
    if (!traceFile_) return;
    // One line for each string: line breaks inside it are written as \n and
    // \r, a backslash as two.
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else if (c == '\\')
            line += "\\\\";
        else
            line += c;
    }
    // peekTicks leaves the virtual clock alone, so a run takes the same course with and without a
    // trace.
    std::fprintf(traceFile_, "%ld\t%" PRIu32 "\t%d\t%d\t%.*s\n", traceStep_, peekTicks(), row, col,
                 static_cast<int>(line.size()), line.data());
}

void Machine::snapToDir() {
    if (!options_.snapDir) return;
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", ++snapCount_);
    const std::filesystem::path file = *options_.snapDir / name;
    if (!writeSnapshot(file)) std::fprintf(stderr, "cannot write the snapshot %s\n", file.c_str());
}

std::vector<uint32_t> fourByThree(const std::vector<uint32_t>& frame, int height, int scale) {
    constexpr int kWidth = 640, kHeight = 480;
    scale = std::max(scale, 1);
    const int w = kWidth * scale, h = kHeight * scale;
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    // A frame too short for its height gives a picture of zero pixels in the full size, so callers
    // can rely on the size.
    if (height <= 0 || frame.size() < static_cast<size_t>(kWidth) * height) return out;
    for (int y = 0; y < h; ++y) {
        const uint32_t* line = &frame[static_cast<size_t>(static_cast<long>(y) * height / h) * kWidth];
        uint32_t* to = &out[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) to[x] = line[x / scale];
    }
    return out;
}

bool writeFourByThreePng(const std::filesystem::path& file, const std::vector<uint32_t>& frame, int height, int scale) {
    // Clamped here as well as in fourByThree, so that the size given to writePng agrees with the
    // pixels.
    scale = std::max(scale, 1);
    return writePng(file, 640 * scale, 480 * scale, fourByThree(frame, height, scale));
}

}  // namespace pc
