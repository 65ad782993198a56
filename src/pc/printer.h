// The first parallel port, LPT1 (also the DOS devices "LPT1" and "PRN").
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "pc/printed_pages.h"

namespace pc {

class Printer {
public:
    // Ready and appending every byte to `file`; with neither a file nor pages
    // the printer reports "not ready" (BIOS status with the I/O error and
    // out-of-paper bits).
    void attach(const std::filesystem::path& file) {
        file_ = file;
        out_.reset();
        failed_ = false;
    }
    // Ready as well, and what it receives is also put on paper: pages in `dir`.
    void attachPages(const std::filesystem::path& dir) {
        pages_ = std::make_unique<PrintedPages>(dir);
        failed_ = false;
    }
    bool attached() const { return file_.has_value() || pages_ != nullptr; }
    // The paper, or null without --printer-pages.
    PrintedPages* pages() const { return pages_.get(); }
    // BIOS INT 17h status byte: 90h ready (selected, not busy), 28h not ready.
    uint8_t status() const;
    // BIOS INT 17h print character: sends the byte when ready; returns status.
    uint8_t printByte(uint8_t byte);
    const std::optional<std::filesystem::path>& file() const { return file_; }

    static constexpr uint8_t kReady = 0x90;
    static constexpr uint8_t kNotReady = 0x28;

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::optional<std::filesystem::path> file_;
    std::unique_ptr<std::FILE, Closer> out_;
    std::unique_ptr<PrintedPages> pages_;
    bool failed_ = false;  // the file could not be opened or written: not ready
};

}  // namespace pc
