// What tells one content of a file from another: the file written again
// with other bytes, or another file put in its place, has another stamp.
#pragma once
#include <cstdint>

namespace pc {

struct FileStamp {
    uint64_t size = 0;
    uint64_t contentHash = 0;  // 64-bit FNV-1a of every byte
    bool operator==(const FileStamp&) const = default;
};

}  // namespace pc
