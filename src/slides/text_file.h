// A DOS file read in text mode, line by line: CR LF reads as LF, a Ctrl-Z
// byte ends the data, and a line read takes at most 79 characters (a
// longer line comes in pieces, the line end belonging to the last piece).
// The file position is the byte offset in the file itself.
#pragma once
#include <cstdint>
#include <string>

namespace pc {
class Dos;
}

namespace slides {

inline constexpr int kLineLimit = 79;

// Bytes of value 128 or more in the slide show's text pages (and the map
// program's place file texts, which use the same value) are stored this
// much above the character they stand for. 96 turns the bytes 128..255
// into 32..159, never into a control character.
inline constexpr uint8_t kHighByteOffset = 96;

// The character changes applied to every text line read: a tab becomes a
// space, a byte of 128 or more goes back down by kHighByteOffset.
std::string translateLine(std::string line);

class TextFile {
public:
    enum class Read { Line, End, Error };

    explicit TextFile(pc::Dos& dos) : dos_(dos) {}
    ~TextFile() { close(); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool open(const std::string& dosName);
    void close();
    // The next line with its line end (if it has one within the limit).
    Read readLine(std::string& line);
    int32_t position() const { return position_; }
    bool seek(int32_t position);

private:
    int peekByte();  // next raw byte, -1 at the end, -2 after a failed read
    pc::Dos& dos_;
    int handle_ = -1;
    uint8_t buffer_[512];
    int filled_ = 0, next_ = 0;
    int32_t position_ = 0;  // offset of buffer_[next_]
    bool failed_ = false;
};

}  // namespace slides
