// The host of a machine nobody looks at: frames go nowhere, no key comes but
// the injected ones, and real time passes by sleeping.
#pragma once
#include <thread>

#include "pc/host/host.h"

namespace pc {

class Headless final : public Host {
public:
    bool shows() const override { return false; }
    bool pollEvents(const std::function<void(uint8_t, uint8_t)>&) override { return true; }
    void present(const Video&) override {}
    void pause(std::chrono::microseconds duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace pc
