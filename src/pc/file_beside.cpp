#include "pc/file_beside.h"

#include <system_error>

#include "pc/signals.h"

namespace pc {

bool writeBeside(const std::filesystem::path& file, const std::function<bool(std::FILE*)>& write) {
    std::filesystem::path part = file;
    part += ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    removeOnSignal(part);
    bool ok = write(f);
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(part, file, ec);
    // The part's removal has an error code of its own: it must not clear the rename's.
    std::error_code removed;
    if (!ok || ec) std::filesystem::remove(part, removed);
    keepOnSignal(part);
    return ok && !ec;
}

}  // namespace pc
