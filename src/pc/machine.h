// The whole emulated PC: video, keyboard, timer, DOS, printer and the host
// around them (window, page or headless: pc/host/host.h; snapshots, trace). Host service (window
// events, injected keys, presenting frames) happens inside the keyboard
// tests and timer reads, so a blocking, polling program keeps the window
// alive on one thread.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos.h"
#include "pc/mouse.h"
#include "pc/options.h"
#include "pc/printer.h"
#include "pc/video.h"

namespace pc {

class Host;

inline constexpr double kTicksPerSecond = 18.2;

class Machine {
public:
    explicit Machine(const Options& options);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const Options& options() const { return options_; }
    Video video;
    Dos dos;
    Printer printer;
    // The interactive edition's mouse driver (installed unless --no-mouse).
    Mouse mouse;

    // --- Keyboard (INT 16h) -------------------------------------------------
    // Is a key waiting? With no key in fast mode, 1 ms of virtual time passes.
    bool keyWaiting();
    // Read a key, waiting for one: scan code in the high byte, character in
    // the low byte (0 for an extended key). Headless, when no injected key
    // is left to come, the wait could never end: it gives ESC and the
    // machine counts as closed (closeRequested()).
    uint16_t readKey();
    // Empty the queue as a program does by setting the head to the tail.
    void flushKeyboard();
    // What the keyboard interrupt does for one key stroke (the queue holds 15).
    void pushKey(uint8_t scan, uint8_t ch);

    // --- Timer ----------------------------------------------------------------
    // The BIOS tick count since start, 18.2 a second. In fast mode the clock
    // is virtual: a read that gives the same count as the read before it
    // lets the clock run on to the next tick, which the following read
    // gets. So a program polling for the next tick gets it at once, and a
    // wait of N ticks (for each tick: read, then read until it changes)
    // advances the count by exactly N.
    uint32_t ticks();
    uint16_t ticksLow() { return static_cast<uint16_t>(ticks() & 0xFFFF); }
    // The tick count without servicing the host or moving the virtual clock.
    uint32_t peekTicks() const;

    // --- DOS console ---------------------------------------------------------
    int readCharNoEcho();      // INT 21h 08h: waits; extended keys give 0, then the scan code
    int directConsoleInput();  // INT 21h 06h, DL=FF: a character or -1 when none
    // Standard output: BIOS teletype on the screen; "\n" is written as CR LF
    // as the C library's text mode does.
    void consoleWrite(std::string_view text);
    // A message that ends the program also told on the terminal (stderr),
    // one line "program: message"; with the hint, a second line naming the
    // directory where the program looks for its files and --dir.
    void tellTerminal(std::string_view message, bool directoryHint);
    // Run the PC's command interpreter, \COMMAND.COM of drive C, in the
    // current text mode until its EXIT (pc/command_interpreter.h); returns
    // its exit status, 0.
    int runShell();

    // --- Mouse (INT 33h) -----------------------------------------------------
    bool mouseVectorSet() const { return mouse.installed(); }
    // Where the host's pointer is (pixels of the displayed frame) and which
    // buttons are down: what the window, a page or --mouse report.
    void pointerAt(int x, int y, int buttons);

    // --- Closing the window ------------------------------------------------------
    // By default closing the window (or a "close" of --keys) is a real ESC
    // and the window goes at once: closeRequested() turns true, and ESC
    // keeps coming. A program that answers close requests itself says so
    // here: then the window stays open, and each close waits as a close
    // request until the program takes it.
    void answerCloseRequests() { answersClose_ = true; }
    // Waits until a key or a close request is waiting, or the machine is
    // closed (headless, no key left to come: closeRequested()); with
    // `pointerEnds`, also until the mouse has news (a press, a movement).
    // True when a key is waiting and no close request is: close requests
    // come first.
    bool waitForKeyOrClose(bool pointerEnds = false);
    bool closeRequestWaiting() const { return closeRequests_ > 0; }
    // Takes one waiting close request; false when none waits.
    bool takeCloseRequest();
    // The machine is closed: the window went, or headless no key is left to
    // come. The host has put an ESC into the keyboard queue (and puts
    // another whenever a key test finds the queue empty).
    bool closeRequested() const { return closed_; }

    // --- Host hooks -------------------------------------------------------------
    // Show the current frame now (the host also does this by itself).
    void present();
    // The host: the window, the page, or headless (a closed window leaves
    // a headless host behind).
    Host& host() const { return *host_; }
    // Write the displayed frame as a PNG, one image pixel a screen pixel.
    [[nodiscard]] bool writeSnapshot(const std::filesystem::path& file) const;
    // The screenshot key of the window: the frame at 4:3, at the window's
    // whole-step scale, as a new PNG in the working directory, told on
    // stderr. The file's name, or empty when it could not be written.
    std::filesystem::path writeScreenshot(int scale);
    // --trace: one line per string written on the text grid: script step,
    // tick, row, column, text (tab-separated; in the text a line break is
    // written as \n or \r and a backslash as \\). No-op without --trace.
    void setTraceStep(long step) { traceStep_ = step; }
    void traceText(int row, int col, std::string_view text);
    // slides --snap-dir: writes 001.png, 002.png ... on each call.
    void snapToDir();

private:
    void service();       // host events, injected keys, presenting
    void windowClosed();  // the close button, or a "close" of --keys
    // Waits for a key in the queue; a waiting close request ends the wait
    // too when `closeEnds`. Headless with no key left to come, the machine
    // is closed.
    void waitForInput(bool closeEnds, bool pointerEnds = false);
    void deliverInjectedKeys();
    void idlePause();  // real time: a polling loop that does nothing else sleeps now and then
    uint64_t nowMicros() const;
    Options options_;
    std::unique_ptr<Host> host_;
    std::deque<uint16_t> queue_;
    size_t nextInjected_ = 0;
    size_t nextPointer_ = 0;  // the next state of --mouse
    uint64_t virtualMicros_ = 0;
    uint32_t lastTickRead_ = 0xFFFFFFFF;
    long traceStep_ = 0;
    int snapCount_ = 0;
    std::FILE* traceFile_ = nullptr;
    int pendingScan_ = -1;  // second half of an extended key for readCharNoEcho
    bool closed_ = false;
    bool answersClose_ = false;
    int closeRequests_ = 0;
    // The colour DOS console output hands the teletype in graphics modes.
    static constexpr uint8_t kConsoleColour = 7;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastPoll_, lastPresent_, lastIdle_;
    int idleStreak_ = 0;
};

// Write an indexed or RGB frame as PNG (libpng; in the web edition the
// page's own PNG encoder).
[[nodiscard]] bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint32_t>& rgb);

// A 640-pixel-wide frame of `height` lines at the 4:3 shape of the monitor,
// 640 x 480 times `scale`: each picture pixel is the frame pixel it covers
// (columns by whole steps, lines stretched), as the window shows it.
std::vector<uint32_t> fourByThree(const std::vector<uint32_t>& frame, int height, int scale);
// The displayed frame at 4:3 as a PNG of 640 x 480 times `scale`.
bool writeFourByThreePng(const std::filesystem::path& file, const std::vector<uint32_t>& frame, int height, int scale);

}  // namespace pc
