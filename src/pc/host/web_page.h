// The host of the web edition: the page's canvas shows the frame, the
// page's key strokes come in through webPageKey, and while real time passes
// (and every few milliseconds of work) the program gives the page its turn,
// so that the browser draws, takes keys and runs the page's own script.
// The page's script (web/page.js) supplies Module.showFrame(rgba, width,
// height) and calls webPageKey from its key handler.
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "pc/host/host.h"

namespace pc {

class WebPage final : public Host {
public:
    WebPage();
    ~WebPage() override;
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    bool shows() const override { return true; }
    bool pollEvents(const std::function<void(uint8_t scan, uint8_t ch)>& key) override;
    void present(const Video& video) override;
    void pause(std::chrono::microseconds duration) override;

    // A key stroke of the page, as a PC key (scan code, character).
    void keyStroke(uint8_t scan, uint8_t ch) { keys_.emplace_back(scan, ch); }

private:
    void givePageItsTurn(std::chrono::microseconds duration);
    std::deque<std::pair<uint8_t, uint8_t>> keys_;
    std::vector<uint32_t> frame_;
    std::vector<uint32_t> shown_;  // the frame the canvas shows
    std::vector<uint8_t> rgba_;
    std::chrono::steady_clock::time_point lastTurn_;
};

}  // namespace pc
