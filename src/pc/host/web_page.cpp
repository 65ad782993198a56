#include "pc/host/web_page.h"

#include <emscripten.h>

#include "pc/host/headless.h"
#include "pc/host/page_keys.h"
#include "pc/video.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

// Work this long at most before the page gets its turn again: the canvas is
// drawn and the keys come in about 30 times a second even in a long fast run.
constexpr auto kLongestWork = std::chrono::milliseconds(33);

WebPage* thePage = nullptr;  // the page's key handler reaches the host here

// The JavaScript keeps its own layout.
// clang-format off
// The frame onto the page's canvas, as RGBA bytes.
EM_JS(void, showFrameOnPage, (const uint8_t* rgba, int width, int height), {
    Module.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

// The program stops here and the page runs: for `ms` milliseconds, or, for
// 0, just its waiting events (a message to itself comes back after them,
// without the clamping of timers).
EM_ASYNC_JS(void, pageTurn, (int ms), {
    await new Promise(resolve => {
        if (ms > 0) {
            setTimeout(resolve, ms);
        } else {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => resolve();
            channel.port2.postMessage(0);
        }
    });
});
// clang-format on

}  // namespace

WebPage::WebPage() : lastTurn_(Clock::now()) { thePage = this; }

WebPage::~WebPage() {
    if (thePage == this) thePage = nullptr;
}

void WebPage::givePageItsTurn(std::chrono::microseconds duration) {
    pageTurn(static_cast<int>(duration.count() / 1000));
    lastTurn_ = Clock::now();
}

bool WebPage::pollEvents(const std::function<void(uint8_t, uint8_t)>& key) {
    if (Clock::now() - lastTurn_ >= kLongestWork) givePageItsTurn({});
    while (!keys_.empty()) {
        key(keys_.front().first, keys_.front().second);
        keys_.pop_front();
    }
    return true;  // a page is not closed from inside: the tab goes with it
}

void WebPage::pause(std::chrono::microseconds duration) { givePageItsTurn(duration); }

void WebPage::present(const Video& video) {
    video.rgbFrame(frame_);
    if (frame_ == shown_) return;
    shown_ = frame_;
    rgba_.resize(frame_.size() * 4);
    for (size_t i = 0; i < frame_.size(); ++i) {
        const uint32_t c = frame_[i];
        rgba_[i * 4] = static_cast<uint8_t>(c >> 16);
        rgba_[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
        rgba_[i * 4 + 2] = static_cast<uint8_t>(c);
        rgba_[i * 4 + 3] = 255;
    }
    showFrameOnPage(rgba_.data(), video.width(), video.height());
}

std::unique_ptr<Host> openHost(Options& options) {
    if (options.headless) return std::make_unique<Headless>();
    return std::make_unique<WebPage>();
}

}  // namespace pc

// Called by the page's key handler: KeyboardEvent.key and the Ctrl key.
extern "C" EMSCRIPTEN_KEEPALIVE void webPageKey(const char* key, int ctrl) {
    if (!pc::thePage) return;
    if (auto k = pc::pcKeyOfPageKey(key, ctrl != 0)) pc::thePage->keyStroke(k->first, k->second);
}
