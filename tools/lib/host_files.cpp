#include "host_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "pc/signals.h"

namespace demodata {

std::optional<std::vector<uint8_t>> readHostFile(const std::filesystem::path& file, std::string* problem,
                                                 size_t maxBytes) {
    auto fail = [problem](const std::string& why) {
        if (problem) *problem = why;
        return std::nullopt;
    };
    std::error_code ec;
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
    if (in.bad()) return fail("cannot read " + file.string());
    return bytes;
}

bool writeHostFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::path partial = file;
    partial += ".partial";
    pc::removeOnSignal(partial);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            pc::keepOnSignal(partial);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) std::filesystem::remove(partial, ec);
    pc::keepOnSignal(partial);
    return !ec;
}

bool writeHostFile(const std::filesystem::path& file, const std::string& text) {
    return writeHostFile(file, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace demodata
