/*
 * Reads text lines from a DOS handle through a 512-byte buffer and writes text back with CR LF
 * line ends. Lines are built byte by byte from nextByte, which refills the buffer, counts file
 * offsets and remembers the end of the data in ended_; seek drops both the buffer and that end.
 */
#include "mapdata/text_lines.h"

namespace tolvane {

int DosLineReader::nextByte() {
    if (ended_) return -1;
    if (bufferPos_ == bufferLen_) {
        const int n = dos_.read(handle_, buffer_.data(), static_cast<int>(buffer_.size()));
        if (n <= 0) {
            ended_ = true;
            return -1;
        }
        bufferPos_ = 0;
        bufferLen_ = n;
    }
    const uint8_t b = buffer_[static_cast<size_t>(bufferPos_++)];
    if (b == kCtrlZ) {
        ended_ = true;
        return -1;
    }
    // Dropped carriage returns are counted too, so that lineStart stays a true offset for seek.
    ++position_;
    return b;
}

bool DosLineReader::next(std::string& line) {
    line.clear();
    lineStart_ = position_;
    // A line of exactly 79 characters fills the piece, so its LF comes back alone on the next
    // call.
    while (static_cast<int>(line.size()) < kTextLinePiece) {
        const int b = nextByte();
        if (b < 0) break;
        if (b == '\r') continue;
        line.push_back(static_cast<char>(b));
        if (b == '\n') break;
    }
    return !line.empty();
}

bool DosLineReader::seek(int32_t offset) {
    bufferPos_ = bufferLen_ = 0;
    ended_ = false;
    const int32_t at = dos_.seek(handle_, offset, pc::SeekFrom::Start);
    if (at < 0) {
        ended_ = true;
        return false;
    }
    position_ = lineStart_ = at;
    return true;
}

bool writeTextLine(pc::Dos& dos, int handle, std::string_view text, int32_t& length) {
    std::string bytes;
    bytes.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    const int n = dos.write(handle, bytes.data(), static_cast<int>(bytes.size()));
    if (n > 0) length += n;
    return n == static_cast<int>(bytes.size());
}

}  // namespace tolvane
