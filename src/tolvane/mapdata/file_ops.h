// File operations over the PC's DOS services shared by the file commands,
// the street, place and route files and the place text editor: sizes, free
// space and copies through the one copy buffer.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pc {
class Dos;
}

namespace tolvane {

// The buffer for file copies, obtained once at start-up; its size is the
// chunk size of every copy.
struct CopyBuffer {
    static constexpr uint32_t kFirstRequest = 60000;
    static constexpr uint32_t kSmallest = 4000;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kFirstRequest);
};

// Asks for 60000 bytes and halves the request until it fits in
// `bytesAvailable`; false when the request falls below 4000 bytes (the
// caller then reports "Not enough available memory" and ends).
bool obtainCopyBuffer(CopyBuffer& buffer, uint32_t bytesAvailable);

// Two names for one file: spelled alike, or leading to the same host file
// ("TOWN.ST", "C:town.st", ".\\TOWN.ST").
bool sameFile(pc::Dos& dos, const std::string& a, const std::string& b);

// Size of the first directory entry matching `name`; nullopt when none.
std::optional<uint32_t> fileSize(pc::Dos& dos, const std::string& name);
// Free bytes on the drive `name` lives on: the single letter before a ":",
// otherwise the default drive; nullopt for an invalid drive. Capped at
// what 32 bits hold.
std::optional<uint32_t> diskFree(pc::Dos& dos, const std::string& name);
// The three copies below write into the program's work files: their targets
// are made with pc::Dos::createWorkFile.
//
// Copies `source` over `target` (created or truncated); needs more free
// space on the target's drive than the source's size. Fails at once when
// both name the same file.
[[nodiscard]] bool copyWholeFile(pc::Dos& dos, CopyBuffer& buffer, const std::string& source,
                                 const std::string& target);
// Copies the first `length` bytes of `source` over `target` (created or
// truncated); needs more free space on the target's drive than `length`.
// Fails when the source is shorter or both name the same file.
[[nodiscard]] bool copyFileHead(pc::Dos& dos, CopyBuffer& buffer, const std::string& source, int32_t length,
                                const std::string& target);
// Appends `source` from `offset` to its end onto `target` (created when
// missing); needs more free space on the target's drive than the part
// copied plus 5000 bytes. Fails at once when both name the same file.
// `noRoom`, when given, tells a failure for want of that space apart.
[[nodiscard]] bool copyFileTail(pc::Dos& dos, CopyBuffer& buffer, const std::string& source, int32_t offset,
                                const std::string& target, bool* noRoom = nullptr);

}  // namespace tolvane
