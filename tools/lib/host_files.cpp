#include "host_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "pc/signals.h"

namespace demodata {

std::optional<std::vector<uint8_t>> readHostFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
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
