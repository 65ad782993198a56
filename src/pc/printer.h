// The first parallel port, LPT1 (also the DOS devices "LPT1" and "PRN").
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace pc {

class Printer {
public:
    // Ready and appending every byte to `file`; without a file the printer
    // reports "not ready" (BIOS status with the I/O error and out-of-paper bits).
    void attach(const std::filesystem::path& file) {
        file_ = file;
        out_.reset();
        failed_ = false;
    }
    bool attached() const { return file_.has_value(); }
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
    bool failed_ = false;  // the file could not be opened or written: not ready
};

}  // namespace pc
