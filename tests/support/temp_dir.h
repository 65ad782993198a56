// A fresh directory under the system's temporary one for a test, removed
// with everything in it when the object goes. Header-only, so every test
// binary (the PC's too) and the benchmarks can use it.
//
//   test::TempDir dir;                       // /tmp/tolvane-XXXXXX
//   dir.write("MAP.ST", bytes);              // a host file in it
//   EXPECT_EQ(dir.read("OUT.TXT"), "...");   // its whole contents ("" when missing)
//   std::filesystem::path p = dir / "x.pl";  // a path inside it
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::test {

using Bytes = std::vector<uint8_t>;

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "tolvane") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory " + pattern);
        path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empties the directory again.
    void clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(path)) std::filesystem::remove_all(entry.path());
    }

    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

    void write(const std::filesystem::path& name, std::string_view bytes) const {
        std::ofstream(path / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void write(const std::filesystem::path& name, const Bytes& bytes) const {
        write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    std::string read(const std::filesystem::path& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Bytes readBytes(const std::filesystem::path& name) const {
        const std::string text = read(name);
        return Bytes(text.begin(), text.end());
    }
    bool exists(const std::filesystem::path& name) const { return std::filesystem::exists(path / name); }

    std::filesystem::path path;
};

}  // namespace tolvane::test
