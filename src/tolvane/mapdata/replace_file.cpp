#include "mapdata/replace_file.h"

#include "mapdata/file_names.h"
#include "pc/dos.h"

namespace tolvane {
namespace {

constexpr const char* kFreshName = "tv002.tmp";
constexpr const char* kAsideName = "tv003.tmp";

// Everything up to the last ":", "\" or "/" of a DOS name.
std::string directoryOf(const std::string& name) {
    const auto end = name.find_last_of(":\\/");
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace

bool probeWritable(pc::Dos& dos, const std::string& name, bool& created) {
    created = false;
    int handle = dos.open(name, pc::OpenMode::ReadWrite);
    if (handle < 0) {
        handle = dos.create(name);
        created = handle >= 0;
    }
    if (handle < 0) return false;
    dos.close(handle);
    return true;
}

std::string besideName(const std::string& target) { return directoryOf(target) + kFreshName; }

bool replaceFile(pc::Dos& dos, const std::string& fresh, const std::string& target) {
    if (sameFileName(fresh, target) || dos.rename(fresh, target) == 0) return true;
    // The new file takes the old one's name as the host spells it, so that
    // rewriting "town.pl" as "TOWN.PL" keeps the host's "town.pl".
    const auto hostPath = dos.resolve(target);
    const std::string name = hostPath ? directoryOf(target) + hostPath->filename().string() : target;
    const std::string aside = directoryOf(target) + kAsideName;
    dos.remove(aside);
    if (dos.rename(name, aside) != 0) return false;
    if (dos.rename(fresh, name) != 0) {
        dos.rename(aside, name);
        return false;
    }
    dos.remove(aside);
    return true;
}

}  // namespace tolvane
