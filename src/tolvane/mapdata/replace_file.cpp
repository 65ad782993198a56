#include "mapdata/replace_file.h"

#include "mapdata/file_names.h"
#include "mapdata/format_text.h"
#include "mapdata/map_data.h"
#include "pc/dos.h"

namespace tolvane {
namespace {

constexpr const char* kBesideName = "tv002.tmp";
// The work name beside a target that itself bears the usual one.
constexpr const char* kOtherBesideName = "tv004.tmp";

// Everything up to the last ":", "\" or "/" of a DOS name.
std::string directoryOf(const std::string& name) {
    const auto end = name.find_last_of(":\\/");
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace

bool probeWritable(pc::Dos& dos, const std::string& name) {
    int handle = dos.open(name, pc::OpenMode::ReadWrite);
    if (handle == -pc::kErrFileNotFound) {
        const std::string beside = besideName(name);
        handle = dos.createWorkFile(beside);
        if (handle < 0) return false;
        dos.close(handle);
        dos.remove(beside);
        return true;
    }
    if (handle < 0) return false;
    dos.close(handle);
    return true;
}

std::string besideName(const std::string& target) {
    const std::string dir = directoryOf(target);
    return dir + (sameFileName(target.substr(dir.size()), kBesideName) ? kOtherBesideName : kBesideName);
}

bool isWorkFileName(const std::string& name) {
    const std::string file = name.substr(directoryOf(name).size());
    for (const char* work : {kPlaceWorkFileName, kAddressFileName, kBesideName, kOtherBesideName})
        if (sameFileName(file, work)) return true;
    return false;
}

std::string workFileNameRefused(const std::string& name) {
    return formatText("*** %s is the name of a work file of the program - choose another name ***", name.c_str());
}

bool replaceFile(pc::Dos& dos, const std::string& fresh, const std::string& target) {
    return dos.replace(fresh, target) == 0;
}

}  // namespace tolvane
