/*
 * Turns the host's pointer reports into a current state, press counts and a moved flag, which the
 * program takes and thereby clears.
 */
#include "pc/mouse.h"

#include <algorithm>

namespace pc {

void Mouse::report(int x, int y, int buttons, int width, int height) {
    x = std::clamp(x, 0, std::max(width - 1, 0));
    y = std::clamp(y, 0, std::max(height - 1, 0));
    if (x != status_.x || y != status_.y) moved_ = true;
    for (int i = 0; i < 2; ++i) {
        const int bit = 1 << i;
        // Only the change from up to down counts, so a button held over several reports is one
        // press.
        if ((buttons & bit) && !(status_.buttons & bit)) {
            ++presses_[i].buttons;
            presses_[i].x = x;
            presses_[i].y = y;
        }
    }
    status_ = {buttons & 3, x, y};
}

uint16_t Mouse::reset() {
    if (!installed_) return 0;
    moved_ = false;
    presses_ = {};
    return 0xFFFF;
}

Mouse::Status Mouse::takePresses(int button) {
    Status& slot = presses_[button == kRightButton ? 1 : 0];
    const Status taken = slot;
    slot.buttons = 0;
    return taken;
}

bool Mouse::takeMoved() {
    const bool moved = moved_;
    moved_ = false;
    return moved;
}

}  // namespace pc
