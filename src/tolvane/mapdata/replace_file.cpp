#include "mapdata/replace_file.h"

#include "mapdata/file_names.h"
#include "pc/dos.h"

namespace tolvane {
namespace {

// Everything up to the last ":", "\" or "/" of a DOS name.
std::string directoryOf(const std::string& name) {
    const auto end = name.find_last_of(":\\/");
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// A work name beside `target`: `usual`, or `other` when the target itself
// bears the usual name, so that a work file can never be the target.
std::string workName(const std::string& target, const char* usual, const char* other) {
    const std::string dir = directoryOf(target);
    return sameFileName(target.substr(dir.size()), usual) ? dir + other : dir + usual;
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

std::string besideName(const std::string& target) { return workName(target, "tv002.tmp", "tv004.tmp"); }

bool replaceFile(pc::Dos& dos, const std::string& fresh, const std::string& target) {
    if (dos.rename(fresh, target) == 0) return true;
    // The new file takes the old one's name as the host spells it, so that
    // rewriting "town.pl" as "TOWN.PL" keeps the host's "town.pl".
    const auto hostPath = dos.resolve(target);
    // Only a file steps aside: a directory of that name is no file to replace.
    if (dos.isDirectory(target)) return false;
    const std::string name = hostPath ? directoryOf(target) + hostPath->filename().string() : target;
    const std::string aside = workName(target, "tv003.tmp", "tv005.tmp");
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
