/*
 * Reads a whole file into memory under a size limit, and hands whole buffers to pc::writeBeside
 * for writing; the text form of the write copies its string into bytes and goes through the byte
 * form.
 */
#include "host_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "pc/file_beside.h"

namespace demodata {

std::optional<std::vector<uint8_t>> readHostFile(const std::filesystem::path& file, std::string* problem,
                                                 size_t maxBytes) {
    auto fail = [problem](const std::string& why) {
        if (problem) *problem = why;
        return std::nullopt;
    };
    std::error_code ec;
    // With an error code a failed query does not throw; it counts as no directory, and the open
    // below reports the file.
    if (std::filesystem::is_directory(file, ec)) return fail(file.string() + " is a directory");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read " + file.string());
    std::vector<uint8_t> bytes;
    while (in) {
        const size_t had = bytes.size();
        // Read by pieces; one byte more than allowed tells a file too large.
        bytes.resize(std::min(had + 65536, maxBytes + 1));
        in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(bytes.size() - had));
        bytes.resize(had + static_cast<size_t>(in.gcount()));
        if (bytes.size() > maxBytes)
            return fail(file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // Reaching the end also stops the loop, with the eof and fail bits set; the bad bit means a
    // real read error.
    if (in.bad()) return fail("cannot read " + file.string());
    return bytes;
}

bool writeHostFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    // A short fwrite makes the callback return false.
    return pc::writeBeside(file, [&](std::FILE* f) {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    });
}

bool writeHostFile(const std::filesystem::path& file, const std::string& text) {
    return writeHostFile(file, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace demodata
