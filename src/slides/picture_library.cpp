/*
 * Finds one member in a picture library by walking its headers from the front, through DOS file
 * calls. The wanted file name is first turned into the fixed 12-character form stored in the
 * headers, so the comparison is a plain string match. Members that don't match are skipped by
 * seeking, and only the matching one is read into memory.
 */
#include "slides/picture_library.h"

#include <algorithm>
#include <cctype>

#include "pc/dos.h"

namespace slides {

namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Closes the handle on every way out.
struct Handle {
    pc::Dos& dos;
    int value;
    ~Handle() {
        // A failed open leaves a negative value here, with nothing to close.
        if (value >= 0) dos.close(value);
    }
};

bool readExactly(pc::Dos& dos, int handle, uint8_t* buffer, int count) {
    return dos.read(handle, buffer, count) == count;
}

}  // namespace

std::string memberName(const std::string& fileName) {
    const size_t dot = fileName.find('.');
    std::string base = upper(fileName.substr(0, dot));
    const std::string extension = dot == std::string::npos ? "" : upper(fileName.substr(dot + 1));
    // resize cuts as well as pads, and the substr below trims a long extension: "background.jpeg"
    // becomes "BACKGROU.JPE".
    base.resize(8, ' ');
    return (base + "." + extension).substr(0, kMemberNameSize);
}

std::optional<std::vector<uint8_t>> readLibraryMember(pc::Dos& dos, const std::string& library,
                                                      const std::string& fileName) {
    const Handle file{dos, dos.open(library, pc::OpenMode::Read)};
    if (file.value < 0) return std::nullopt;
    uint8_t header[kLibraryHeaderSize];
    if (!readExactly(dos, file.value, header, kLibraryHeaderSize) || header[0] != kLibraryMark) return std::nullopt;
    const std::string wanted = memberName(fileName);
    uint8_t member[kMemberHeaderSize];
    while (readExactly(dos, file.value, member, kMemberHeaderSize) && member[0] == kMemberMark) {
        const uint32_t length = static_cast<uint32_t>(member[kMemberLengthAt]) |
                                static_cast<uint32_t>(member[kMemberLengthAt + 1]) << 8 |
                                static_cast<uint32_t>(member[kMemberLengthAt + 2]) << 16 |
                                static_cast<uint32_t>(member[kMemberLengthAt + 3]) << 24;
        const std::string name(reinterpret_cast<const char*>(member + kMemberNameAt), kMemberNameSize);
        if (name != wanted) {
            const int32_t here = dos.seek(file.value, 0, pc::SeekFrom::Current);
            const int32_t end = dos.seek(file.value, 0, pc::SeekFrom::End);
            // Comparing the unsigned length with the bytes left comes before the cast below, so
            // the cast and the sum cannot overflow. With here at 206 and a length of 1000, the
            // next header is read at 1206, provided the file reaches that far.
            if (here < 0 || end < here || length > static_cast<uint32_t>(end - here)) return std::nullopt;
            if (dos.seek(file.value, here + static_cast<int32_t>(length), pc::SeekFrom::Start) < 0) return std::nullopt;
            continue;
        }
        // Read in pieces, so a length beyond the end of the file is found
        // before much is allocated.
        std::vector<uint8_t> data;
        constexpr uint32_t kPiece = 16384;
        while (data.size() < length) {
            // A length of 40000 is read as 16384, 16384 and 7232 bytes; a length of 0 skips the
            // loop and gives an empty vector, not nullopt.
            const uint32_t count = std::min(kPiece, length - static_cast<uint32_t>(data.size()));
            const size_t at = data.size();
            data.resize(at + count);
            if (!readExactly(dos, file.value, data.data() + at, static_cast<int>(count))) return std::nullopt;
        }
        return data;
    }
    return std::nullopt;
}

}  // namespace slides
