// Text files through DOS handles as the program's text files are read and
// written: lines of at most 79 characters (a longer line comes in pieces of
// 79, each counting as a line), carriage returns dropped, the data ending at
// the end of the file or at a Ctrl+Z byte; on writing each "\n" becomes CR LF.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos.h"

namespace tolvane {

inline constexpr int kTextLinePiece = 79;
inline constexpr char kCtrlZ = 26;

class DosLineReader {
public:
    DosLineReader(pc::Dos& dos, int handle) : dos_(dos), handle_(handle) {}

    // The next line: up to 79 characters, the LF kept when it ended the line.
    // False (and an empty line) at the end of the data.
    bool next(std::string& line);
    // File offset of the first byte of the line `next` returned last.
    int32_t lineStart() const { return lineStart_; }
    // Continue reading at a byte offset of the file.
    bool seek(int32_t offset);

private:
    int nextByte();  // -1 at the end of the data

    pc::Dos& dos_;
    int handle_;
    std::array<uint8_t, 512> buffer_{};
    int bufferPos_ = 0;
    int bufferLen_ = 0;
    int32_t position_ = 0;  // file offset of the next byte nextByte() returns
    int32_t lineStart_ = 0;
    bool ended_ = false;
};

// Writes `text` with each "\n" as CR LF; adds the bytes written to `length`.
// False when the file took fewer bytes than given (a full disk).
[[nodiscard]] bool writeTextLine(pc::Dos& dos, int handle, std::string_view text, int32_t& length);

}  // namespace tolvane
