// The mouse driver of the emulated PC (interrupt 33h): the pointer's
// position in the pixels of the screen mode's frame and its buttons, as the
// host reports them (the window, or --mouse), and the services a program
// asks of the driver.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

class Mouse {
public:
    // A machine with a mouse has the driver's interrupt vector set.
    void install() { installed_ = true; }
    bool installed() const { return installed_; }

    // The host's report: the pointer is at (x, y) of the frame, which is
    // `width` x `height` pixels, with `buttons` pressed (bit 0 left, bit 1
    // right). Positions outside the frame are taken to its edge.
    void report(int x, int y, int buttons, int width, int height);

    // Function 0, reset: FFFF hex when a driver is installed, else 0.
    uint16_t reset();
    // Function 3: the buttons pressed now and the pointer's position.
    struct Status {
        int buttons = 0;
        int x = 0, y = 0;
    };
    Status status() const { return status_; }
    // Function 5: how often `button` (kLeftButton, kRightButton) went down
    // since the last call for it, and where the pointer was the last time.
    Status takePresses(int button);
    // Function 0Bh in effect: whether the pointer moved since the last call.
    bool takeMoved();
    // A press or a movement that the program has not taken yet.
    bool hasNews() const { return moved_ || presses_[0].buttons > 0 || presses_[1].buttons > 0; }

private:
    bool installed_ = false;
    Status status_;
    bool moved_ = false;
    std::array<Status, 2> presses_{};  // `buttons` holds the count of presses
};

}  // namespace pc
