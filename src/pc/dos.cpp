// DOS file services on host files: names resolved under the mapped drives
// ignoring letter case, handles over stdio, find first/next with the DOS
// wildcard rules of 8.3 names.
#include "pc/dos.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <system_error>

#include "pc/printer.h"
#include "pc/signals.h"

namespace pc {

namespace fs = std::filesystem;

namespace {

// toupper is undefined for a negative int, which a plain char above 127 can become, so the
// character passes through unsigned char first.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The sizes are compared first because this form of std::equal has no end for the second range and
// would read past a shorter `b`.
bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

std::string upperCase(std::string s) {
    for (char& c : s) c = upper(c);
    return s;
}

// The name of an existing entry of `dir` that equals `name` ignoring case
// (the exact spelling first), or nothing.
std::optional<std::string> findEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    // On a host that tells letter case apart, "a.st" and "A.ST" can both exist. The exact spelling
    // wins, and the scan below only decides when it is missing.
    if (fs::exists(dir / name, ec)) return name;
    // A directory that cannot be opened sets `ec` and yields an empty range, so the result is then
    // "not found" rather than an exception.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string candidate = entry.path().filename().string();
        if (equalIgnoringCase(candidate, name)) return candidate;
    }
    return std::nullopt;
}

// A DOS 8.3 name: 1..8 characters, optionally a point and 1..3 more.
bool isShortName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find(' ') != std::string::npos) return false;
    size_t dot = name.find('.');
    if (dot == std::string::npos) return name.size() <= 8;
    if (name.find('.', dot + 1) != std::string::npos) return false;
    // For "TV000.TMP" the point is at 5 and 9 - 5 - 1 = 3 characters follow, which passes. ".ST"
    // fails with its point at 0, while "ABC." passes with an empty extension.
    return dot >= 1 && dot <= 8 && name.size() - dot - 1 <= 3;
}

// A name or pattern in the 11-character form of a directory entry: base
// padded to 8, extension to 3; '*' fills the rest of its field with '?'.
std::string fcbForm(const std::string& s) {
    std::string out(11, ' ');
    size_t dot = s.find('.');
    std::string base = s.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : s.substr(dot + 1);
    auto fill = [&out](const std::string& field, size_t start, size_t width) {
        for (size_t i = 0; i < width && i < field.size(); ++i) {
            if (field[i] == '*') {
                for (size_t j = i; j < width; ++j) out[start + j] = '?';
                // Whatever follows a '*' within the same field is ignored: "A*B" gives the same
                // field as "A*".
                return;
            }
            out[start + i] = upper(field[i]);
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return out;
}

// The host's last-write time of a file as a directory entry shows it.
void stampEntry(const fs::path& host, FindEntry& entry) {
    struct stat info {};
    // When the host cannot tell the time, the entry keeps the date and 0:00 it was created with;
    // the file is still listed.
    if (::stat(host.c_str(), &info) != 0) return;
    std::tm local{};
    if (!localtime_r(&info.st_mtime, &local)) return;
    // tm_year counts from 1900 and tm_mon from 0. Only the year is clamped: a file from 1975 shows
    // 1980 with its own month and day.
    entry.date = {std::clamp(local.tm_year + 1900, 1980, 2099), local.tm_mon + 1, local.tm_mday};
    entry.hour = local.tm_hour;
    entry.minute = local.tm_min;
}

// Returns the positive DOS code, which the caller negates. `fallback` is the answer for host
// errors that have no case here.
int errnoToDos(int err, int fallback) {
    switch (err) {
        case ENOENT: return kErrFileNotFound;
        case ENOTDIR: return kErrPathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS: return kErrAccessDenied;
        case EMFILE:
        case ENFILE: return kErrTooManyFiles;
        default: return fallback;
    }
}

}  // namespace

// Device handles carry a null file, and fclose must not be given null, hence the test.
Dos::~Dos() {
    for (auto& [handle, open] : files_)
        if (open.file) std::fclose(open.file);
}

void Dos::setRoot(const fs::path& hostDir) { mapDrive('C', hostDir); }

void Dos::mapDrive(char letter, const fs::path& hostDir) {
    std::error_code ec;
    // An absolute path keeps the drive in place if the process later changes its working
    // directory. Keys are upper case, which resolve() and driveExists() rely on; mapping a letter
    // again replaces its directory.
    fs::path absolute = fs::absolute(hostDir, ec);
    drives_[upper(letter)] = ec ? hostDir : absolute;
}

bool Dos::driveExists(char letter) const { return drives_.count(upper(letter)) != 0; }

bool Dos::isDirectory(const std::string& dosName) const {
    const auto path = resolve(dosName);
    std::error_code ec;
    // resolve() also succeeds for a last component that does not exist, so the host is asked as
    // well.
    return path && fs::is_directory(*path, ec);
}

// Splits off the drive, cuts the rest into components and walks them on the host, collecting the
// spelling found there. With C: on /data and a host folder "Maps", "c:\maps\new.st" gives
// /data/Maps/new.st even before new.st exists. `error`, when given, receives the positive code, or
// 0 on success.
std::optional<fs::path> Dos::resolve(const std::string& dosName, int* error) const {
    auto fail = [error](int code) -> std::optional<fs::path> {
        if (error) *error = code;
        return std::nullopt;
    };
    char drive = currentDrive();
    std::string rest = dosName;
    // Any character before the colon is taken as a drive letter; one that is not mapped ends in
    // kErrInvalidDrive just below.
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = upper(rest[0]);
        rest = rest.substr(2);
    }
    auto root = drives_.find(drive);
    if (root == drives_.end()) return fail(kErrInvalidDrive);
    // A colon belongs only after a drive letter: "ABC:TV000.TMP" names no
    // file (the host would take it as a file of that name).
    if (rest.find(':') != std::string::npos) return fail(kErrPathNotFound);

    std::vector<std::string> parts;
    std::string part;
    // The added backslash closes the last component. Empty components are dropped, so leading,
    // doubled and trailing separators change nothing, and both "" and "C:\" end at the drive's
    // root.
    for (char c : rest + '\\') {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // Walk from the root (the current directory of every drive is its root),
    // matching each component ignoring case; "." and ".." stay on the drive.
    std::vector<std::string> path;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& name = parts[i];
        if (name == ".") continue;
        if (name == "..") {
            // At the root ".." has nothing to remove and is ignored, which keeps the result below
            // the drive's host directory as far as the name goes.
            if (!path.empty()) path.pop_back();
            continue;
        }
        fs::path dir = root->second;
        for (const auto& p : path) dir /= p;
        bool last = i + 1 == parts.size();
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) return fail(kErrPathNotFound);
        std::optional<std::string> found = findEntry(dir, name);
        // A component with more after it must be an existing directory. The last one may be
        // missing and then keeps the caller's spelling, which is how create() and makeDirectory()
        // get the name of something new.
        if (!last && (!found || !fs::is_directory(dir / *found, ec))) return fail(kErrPathNotFound);
        path.push_back(found ? *found : name);
    }
    fs::path host = root->second;
    for (const auto& p : path) host /= p;
    if (error) *error = 0;
    return host;
}

// Reduces the name to its bare stem and compares that: "C:\MAPS\nul.st" becomes "nul.st", then
// "NUL"; "Com1:" loses its colon and becomes "COM1". Nothing is looked up on the host.
Dos::Device Dos::deviceOf(const std::string& dosName) {
    // A device name counts in any directory and with any extension.
    std::string name = dosName;
    size_t sep = name.find_last_of("\\/");
    if (sep != std::string::npos)
        name = name.substr(sep + 1);
    else if (name.size() > 2 && name[1] == ':')
        name = name.substr(2);
    // This comes after the drive has been cut off, so the colon dropped here is the one ending a
    // device name such as "LPT1:".
    if (!name.empty() && name.back() == ':') name.pop_back();
    name = upperCase(name.substr(0, name.find('.')));
    if (name == "PRN" || name == "LPT1") return Device::Printer;
    if (name == "CON") return Device::Console;
    if (name == "NUL") return Device::Null;
    // The other parallel ports and the serial ports: nothing is attached.
    if (name == "LPT2" || name == "LPT3" || name == "AUX" || name == "COM1" || name == "COM2" || name == "COM3" ||
        name == "COM4")
        return Device::Unattached;
    return Device::None;
}

bool Dos::isDeviceName(const std::string& dosName) { return deviceOf(dosName) != Device::None; }

// Takes ownership of `file`. The lowest free number from 5 to 19 is used, so at most 15 handles
// are open at once. With none left the file is closed here, since no caller keeps the pointer.
int Dos::newHandle(std::FILE* file, Device device) {
    for (int h = kFirstHandle; h < kHandleLimit; ++h) {
        if (files_.count(h)) continue;
        files_[h] = OpenFile{file, device};
        return h;
    }
    if (file) std::fclose(file);
    return -kErrTooManyFiles;
}

int Dos::open(const std::string& dosName, OpenMode mode) {
    // "r+b" serves both Write and ReadWrite: it neither creates nor truncates the file, and it
    // needs write permission on the host, so a read-only file is refused at opening.
    return openHostFile(dosName, mode == OpenMode::Read ? "rb" : "r+b", true);
}

int Dos::create(const std::string& dosName) { return openHostFile(dosName, "w+b", false); }

int Dos::createWorkFile(const std::string& dosName) {
    const int handle = create(dosName);
    // The path is registered only after the create has succeeded, so a failed call never marks a
    // file for removal. A device has no host file to remove.
    if (handle >= 0 && !isDeviceName(dosName))
        if (const auto path = resolve(dosName)) removeOnSignal(*path);
    return handle;
}

int Dos::openHostFile(const std::string& dosName, const char* fopenMode, bool mustExist) {
    // Devices are recognised before the path is resolved, so "NUL" opens even behind a directory
    // that does not exist.
    if (const Device device = deviceOf(dosName); device != Device::None) return newHandle(nullptr, device);
    int error = 0;
    auto path = resolve(dosName, &error);
    if (!path) return -error;
    std::error_code ec;
    // fopen can succeed in opening a directory for reading on some hosts, so directories are
    // turned away before it is called.
    if (fs::is_directory(*path, ec)) return -kErrAccessDenied;
    if (mustExist && !fs::exists(*path, ec)) return -kErrFileNotFound;
    std::FILE* f = std::fopen(path->c_str(), fopenMode);
    // errno has to be read right after fopen, before another call can change it.
    if (!f) return -errnoToDos(errno, kErrAccessDenied);
    return newHandle(f, Device::None);
}

int Dos::openFromLibrary(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/:") != std::string::npos ||
        isDeviceName(name))
        return -kErrFileNotFound;
    for (const fs::path& folder : library_) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        const std::optional<std::string> found = findEntry(folder, name);
        // A folder in which the name is missing or is not a regular file is passed over, and the
        // search goes on in the next one. The same happens when the file cannot be opened.
        if (!found || !fs::is_regular_file(folder / *found, ec)) continue;
        if (std::FILE* f = std::fopen((folder / *found).c_str(), "rb")) return newHandle(f, Device::None);
    }
    return -kErrFileNotFound;
}

int Dos::read(int handle, void* buffer, int count) {
    auto it = files_.find(handle);
    if (it == files_.end()) return -kErrBadHandle;
    // Every device reads as an empty file.
    if (it->second.device != Device::None || count <= 0) return 0;
    std::FILE* f = it->second.file;
    size_t n = std::fread(buffer, 1, static_cast<size_t>(count), f);
    // A short count alone is just the end of the file; ferror tells a real fault apart. On a fault
    // the bytes already read are not reported.
    if (n < static_cast<size_t>(count) && std::ferror(f)) {
        std::clearerr(f);
        return -kErrReadFault;
    }
    // Clears the end-of-file mark, so that a later read on this handle asks the host again and can
    // see bytes added since.
    std::clearerr(f);
    return static_cast<int>(n);
}

int Dos::write(int handle, const void* buffer, int count) {
    auto it = files_.find(handle);
    if (it == files_.end()) return -kErrBadHandle;
    // A negative count is no length at all: refused, so that it never
    // becomes the zero-byte write that cuts the file.
    if (count < 0) return -kErrAccessDenied;
    switch (it->second.device) {
        case Device::None: break;
        case Device::Printer: {
            const auto* bytes = static_cast<const uint8_t*>(buffer);
            // Bytes go out one by one until printByte returns a status with a bit of 0x29 set, or
            // there is no printer. The byte that met such a status is not counted.
            int sent = 0;
            while (sent < count && printer_ && (printer_->printByte(bytes[sent]) & 0x29) == 0) ++sent;
            // With 3 of 10 bytes sent the result is 3; with none of 10 it is -kErrWriteFault; a
            // count of 0 gives 0.
            return sent == count || sent > 0 ? sent : -kErrWriteFault;
        }
        case Device::Console:
            // The view points into the caller's buffer, so the console function must copy what it
            // wants to keep. Without a console the bytes are dropped but still reported as
            // written.
            if (console_) console_(std::string_view(static_cast<const char*>(buffer), static_cast<size_t>(count)));
            return count;
        case Device::Null: return count;
        case Device::Unattached: return count == 0 ? 0 : -kErrWriteFault;
    }
    std::FILE* f = it->second.file;
    if (count == 0) {
        // A write of no bytes sets the file's length to the current position.
        std::fflush(f);
        // ftruncate works on the descriptor beneath the stream, so the flush has to come first or
        // buffered bytes could land after the cut. After a seek to 100, a write of no bytes leaves
        // a file of exactly 100 bytes, shortened or extended.
        long pos = std::ftell(f);
        if (pos < 0 || ::ftruncate(::fileno(f), pos) != 0) return -kErrWriteFault;
        return 0;
    }
    size_t allowed = static_cast<size_t>(count);
    // With 100 bytes of budget left, a write of 512 puts out 100 and returns 100; later writes
    // return 0. A negative budget means no limit.
    if (writeBudget_ >= 0) allowed = std::min<size_t>(allowed, static_cast<size_t>(writeBudget_));
    // The position before the write is the base for counting what arrived if the flush below
    // fails.
    const long start = std::ftell(f);
    size_t n = allowed ? std::fwrite(buffer, 1, allowed, f) : 0;
    if (std::fflush(f) != 0) {
        // The host disk is full or failing: the bytes left in the stream's
        // buffer are dropped, so only what reached the file counts.
        std::clearerr(f);
        const off_t reached = ::lseek(::fileno(f), 0, SEEK_CUR);
        // If the write started at 1000 and the descriptor stands at 1300, 300 bytes count,
        // whatever fwrite accepted into its buffer. When either position is unusable the answer is
        // 0.
        n = start >= 0 && reached > start ? std::min(n, static_cast<size_t>(reached - start)) : 0;
    }
    if (writeBudget_ >= 0) writeBudget_ -= static_cast<int64_t>(n);
    // A short write is returned as a smaller count and not as a negative error, so callers must
    // compare the result with `count`.
    return static_cast<int>(n);
}

int32_t Dos::seek(int handle, int32_t offset, SeekFrom from) {
    auto it = files_.find(handle);
    if (it == files_.end()) return -kErrBadHandle;
    if (it->second.device != Device::None) return 0;
    std::FILE* f = it->second.file;
    int whence = from == SeekFrom::Start ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    if (std::fseek(f, offset, whence) != 0) return -kErrAccessDenied;
    long pos = std::ftell(f);
    // The result has 32 bits and negative values mean errors, so a position above INT32_MAX cannot
    // be reported and is refused.
    return pos < 0 || pos > INT32_MAX ? -kErrAccessDenied : static_cast<int32_t>(pos);
}

int Dos::close(int handle) {
    auto it = files_.find(handle);
    if (it == files_.end()) return -kErrBadHandle;
    int result = 0;
    // fclose writes out what is still buffered, so a failure here can be the first sign of lost
    // data. The handle is released in either case, because the stream may not be used again after
    // fclose.
    if (it->second.file && std::fclose(it->second.file) != 0) result = -kErrWriteFault;
    files_.erase(it);
    return result;
}

int Dos::remove(const std::string& dosName) {
    if (isDeviceName(dosName)) return -kErrAccessDenied;
    int error = 0;
    auto path = resolve(dosName, &error);
    if (!path) return -error;
    std::error_code ec;
    if (!fs::exists(*path, ec)) return -kErrFileNotFound;
    if (fs::is_directory(*path, ec)) return -kErrAccessDenied;
    if (!fs::remove(*path, ec)) return -kErrAccessDenied;
    // Undoes the registration made by createWorkFile, so that a file created later under the same
    // name is not taken for a work file.
    keepOnSignal(*path);
    return 0;
}

int Dos::rename(const std::string& oldName, const std::string& newName) {
    if (isDeviceName(oldName) || isDeviceName(newName)) return -kErrAccessDenied;
    int error = 0;
    auto from = resolve(oldName, &error);
    if (!from) return -error;
    auto to = resolve(newName, &error);
    if (!to) return -error;
    // A name without a drive counts as the current one, so "C:A.ST" and "B.ST" are on the same
    // drive. The comparison follows both resolve() calls, so an unmapped letter is reported as
    // kErrInvalidDrive rather than kErrNotSameDevice.
    auto driveOf = [this](const std::string& n) { return n.size() >= 2 && n[1] == ':' ? upper(n[0]) : currentDrive(); };
    if (driveOf(oldName) != driveOf(newName)) return -kErrNotSameDevice;
    std::error_code ec;
    if (!fs::exists(*from, ec)) return -kErrFileNotFound;
    // The host's rename would silently replace the target, so the test must come first. As
    // resolve() ignores letter case, "a.st" to "A.ST" finds the file itself and is refused too.
    if (fs::exists(*to, ec)) return -kErrAccessDenied;  // DOS never renames onto an existing name
    fs::rename(*from, *to, ec);
    if (ec) return -kErrAccessDenied;
    // Under its new name the file is a finished result; the old path must no longer be removed on
    // a signal.
    keepOnSignal(*from);
    return 0;
}

int Dos::makeDirectory(const std::string& dosName) {
    int error = kErrPathNotFound;
    const std::optional<fs::path> host = resolve(dosName, &error);
    if (!host || isDeviceName(dosName)) return -error;
    std::error_code ec;
    if (fs::exists(*host, ec)) return -kErrAccessDenied;
    // Makes one level only. A missing parent has already been refused by resolve() with
    // kErrPathNotFound.
    return fs::create_directory(*host, ec) ? 0 : -kErrAccessDenied;
}

int Dos::removeDirectory(const std::string& dosName) {
    int error = kErrPathNotFound;
    const std::optional<fs::path> host = resolve(dosName, &error);
    if (!host) return -error;
    std::error_code ec;
    if (!fs::is_directory(*host, ec)) return -kErrPathNotFound;
    // equivalent() compares the directories themselves and not their spelling, so a drive's root
    // is also recognised when it is reached as a subdirectory of another drive.
    for (const auto& [letter, root] : drives_)
        if (fs::equivalent(*host, root, ec)) return -kErrAccessDenied;
    if (!fs::is_empty(*host, ec)) return -kErrAccessDenied;
    return fs::remove(*host, ec) ? 0 : -kErrAccessDenied;
}

bool Dos::wildcardMatch(const std::string& pattern, const std::string& name) {
    std::string p = fcbForm(pattern), n = fcbForm(name);
    for (size_t i = 0; i < 11; ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

// Collects the complete result at once and lets findNext hand it out, so files created or removed
// afterwards do not disturb a running search. There is one search per Dos object: a new findFirst
// discards the previous one.
bool Dos::findFirst(const std::string& pattern, FindEntry& entry, bool directories) {
    found_.clear();
    foundNext_ = 0;
    size_t sep = pattern.find_last_of("\\/");
    // In "B:*.PL" there is no separator, so the colon at index 1 takes its place: the directory
    // part is "B:" and the name part "*.PL".
    if (sep == std::string::npos && pattern.size() >= 2 && pattern[1] == ':') sep = 1;
    std::string dirPart = sep == std::string::npos ? "" : pattern.substr(0, sep + 1);
    std::string namePart = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
    auto dir = resolve(dirPart);
    std::error_code ec;
    if (!dir || namePart.empty() || !fs::is_directory(*dir, ec)) return false;
    // A name without wildcards finds the file that open() opens under it,
    // also one whose host name is no 8.3 name ("my town.pl"): its size is
    // asked for before it is copied or written over. Listings show 8.3
    // names only.
    if (namePart.find_first_of("*?") == std::string::npos && !isDeviceName(namePart)) {
        if (const std::optional<std::string> exact = findEntry(*dir, namePart)) {
            const fs::path host = *dir / *exact;
            const bool isDir = fs::is_directory(host, ec);
            if (isDir ? directories : fs::is_regular_file(host, ec)) {
                // Sizes are held in 32 bits: a larger file shows 4294967295 instead of a wrapped
                // small number, and one whose size cannot be read shows 0.
                const uintmax_t size = isDir ? 0 : fs::file_size(host, ec);
                found_.push_back(FindEntry{
                    *exact, static_cast<uint32_t>(std::min<uintmax_t>(ec ? 0 : size, UINT32_MAX)), isDir, {}, 0, 0});
                stampEntry(host, found_.back());
                return findNext(entry);
            }
        }
    }
    for (const auto& e : fs::directory_iterator(*dir, ec)) {
        std::string name = e.path().filename().string();
        bool isDir = e.is_directory(ec);
        // isShortName is tested before wildcardMatch, which would otherwise cut a long name to 8.3
        // and match it by its beginning.
        if (!isShortName(name) || (isDir && !directories) || !wildcardMatch(namePart, name)) continue;
        if (isDeviceName(name)) continue;  // on DOS such a name is a device, never an entry
        if (!isDir && !e.is_regular_file(ec)) continue;
        uintmax_t size = isDir ? 0 : e.file_size(ec);
        found_.push_back(
            FindEntry{name, static_cast<uint32_t>(std::min<uintmax_t>(ec ? 0 : size, UINT32_MAX)), isDir, {}, 0, 0});
        stampEntry(e.path(), found_.back());
    }
    // The host lists a directory in no fixed order; names sorted keep every
    // run the same.
    std::sort(found_.begin(), found_.end(),
              [](const FindEntry& a, const FindEntry& b) { return upperCase(a.name) < upperCase(b.name); });
    return findNext(entry);
}

bool Dos::findNext(FindEntry& entry) {
    // At the end of the list `entry` is left as it was, and further calls keep returning false.
    if (foundNext_ >= found_.size()) return false;
    entry = found_[foundNext_++];
    return true;
}

Dos::Date Dos::getDate() const {
    Date result;
    if (fixedDate_) {
        result.date = *fixedDate_;
    } else {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        result.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
    // Day of the week by Sakamoto's rule (0 = Sunday).
    static constexpr int kMonthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int m = result.date.month, d = result.date.day;
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. Year 2000, month 3, day 1 gives 2000 + 500 - 20 + 5 + 2 + 1 = 2488, and 2488 %
    // 7 = 3, a Wednesday. The month must be 1..12, as it indexes the table.
    const int y = result.date.year - (m < 3 ? 1 : 0);
    result.weekday = (y + y / 4 - y / 100 + y / 400 + kMonthOffset[m - 1] + d) % 7;
    return result;
}

uint64_t Dos::freeSpace(char drive) const {
    char letter = drive == 0 ? currentDrive() : upper(drive);
    auto root = drives_.find(letter);
    // The drive is checked before the override, so an unmapped letter reports 0 even when a free
    // space has been set.
    if (root == drives_.end()) return 0;
    if (freeOverride_ >= 0) return static_cast<uint64_t>(freeOverride_);
    std::error_code ec;
    auto info = fs::space(root->second, ec);
    // `available` is what an ordinary user may still fill, which can be less than the disk's free
    // space.
    return ec ? 0 : info.available;
}

uint64_t Dos::freeSpaceAt(const std::string& dosName) const {
    if (freeOverride_ >= 0) return static_cast<uint64_t>(freeOverride_);
    auto path = resolve(dosName);
    if (!path) return 0;
    // The host may mount another disk anywhere below a drive's root: the
    // space counted is that of the directory the file is in.
    std::error_code ec;
    // The loop below climbs until it meets an existing directory; it also stops where a path is
    // its own parent, as "/" is, or it would never end.
    fs::path dir = path->parent_path();
    while (!dir.empty() && !fs::is_directory(dir, ec) && dir != dir.parent_path()) dir = dir.parent_path();
    auto info = fs::space(dir, ec);
    return ec ? 0 : info.available;
}

}  // namespace pc
