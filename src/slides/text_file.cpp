/*
 * Reads lines through a 512-byte buffer in which peekByte looks at the next byte and refills when
 * needed, while readLine consumes it. position_ moves by raw file bytes, so a value taken between
 * lines can later be given to seek.
 */
#include "slides/text_file.h"

#include "pc/dos.h"

namespace slides {

namespace {
constexpr int kEndOfData = 0x1A;  // Ctrl-Z
}

std::string translateLine(std::string line) {
    for (char& c : line) {
        const auto byte = static_cast<uint8_t>(c);
        if (c == '\t')
            c = ' ';
        else if (byte >= 128)
            c = static_cast<char>(static_cast<uint8_t>(byte - kHighByteOffset));
    }
    return line;
}

bool TextFile::open(const std::string& dosName) {
    close();
    handle_ = dos_.open(dosName, pc::OpenMode::Read);
    filled_ = next_ = 0;
    position_ = 0;
    failed_ = false;
    return handle_ >= 0;
}

void TextFile::close() {
    if (handle_ >= 0) dos_.close(handle_);
    handle_ = -1;
}

bool TextFile::seek(int32_t position) {
    // Buffered bytes belong to the old place and must be dropped before the file position moves.
    filled_ = next_ = 0;
    failed_ = false;
    if (handle_ < 0 || dos_.seek(handle_, position, pc::SeekFrom::Start) != position) return false;
    position_ = position;
    return true;
}

int TextFile::peekByte() {
    // A failed read sticks until the next open or seek.
    if (failed_) return -2;
    if (next_ == filled_) {
        const int count = handle_ < 0 ? -1 : dos_.read(handle_, buffer_, sizeof buffer_);
        if (count < 0) {
            failed_ = true;
            return -2;
        }
        filled_ = count;
        next_ = 0;
        if (count == 0) return -1;
    }
    return buffer_[next_];
}

TextFile::Read TextFile::readLine(std::string& line) {
    line.clear();
    while (static_cast<int>(line.size()) < kLineLimit) {
        int c = peekByte();
        if (c == -2) return Read::Error;
        // Ctrl-Z is not consumed, so the next call stops here again. Text before it is still
        // returned as a line.
        if (c < 0 || c == kEndOfData) break;
        ++next_;
        ++position_;
        if (c == '\r') {
            // Peeking may refill the buffer, so a CR LF pair split between two reads is still
            // joined. A CR alone stays in the line as a character.
            const int after = peekByte();
            if (after == -2) return Read::Error;
            if (after == '\n') {
                ++next_;
                ++position_;
                c = '\n';
            }
        }
        line.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return line.empty() ? Read::End : Read::Line;
}

}  // namespace slides
