// The picture library: one file holding several PCX files as members.
//
//   library header  122 bytes  byte 0 is "p"
//   member header    84 bytes  byte 0 is 1; bytes 1..12 the member name;
//                              bytes 14..17 the data length (unsigned 32-bit LE)
//   member data      that many bytes, the PCX file unchanged
//   ... further members; a member header whose first byte is not 1 ends the list
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pc {
class Dos;
}

namespace slides {

inline constexpr int kLibraryHeaderSize = 122;
inline constexpr int kMemberHeaderSize = 84;
inline constexpr uint8_t kLibraryMark = 'p';
inline constexpr uint8_t kMemberMark = 1;
inline constexpr int kMemberNameAt = 1;
inline constexpr int kMemberNameSize = 12;
inline constexpr int kMemberLengthAt = 14;

// The 12-character member name of a file name: the base name in upper case
// padded with spaces to 8 characters, ".", the extension in upper case
// ("demo00.pcx" -> "DEMO00  .PCX").
std::string memberName(const std::string& fileName);

// The data of the named member, read through DOS; nullopt when the library
// cannot be opened or read, is not a library, has no such member, or ends
// before the member's data does.
[[nodiscard]] std::optional<std::vector<uint8_t>> readLibraryMember(pc::Dos& dos, const std::string& library,
                                                                    const std::string& fileName);

}  // namespace slides
