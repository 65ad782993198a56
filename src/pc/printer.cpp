#include "pc/printer.h"

namespace pc {

uint8_t Printer::status() const { return attached() && !failed_ ? kReady : kNotReady; }

uint8_t Printer::printByte(uint8_t byte) {
    if (!attached() || failed_) return kNotReady;
    if (file_) {
        if (!out_) out_.reset(std::fopen(file_->c_str(), "ab"));
        // Every byte reaches the file at once, as paper leaves a printer.
        if (!out_ || std::fputc(byte, out_.get()) == EOF || std::fflush(out_.get()) != 0) {
            failed_ = true;
            return kNotReady;
        }
    }
    if (pages_) pages_->receive(byte);
    return kReady;
}

}  // namespace pc
