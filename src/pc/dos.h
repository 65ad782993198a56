// The emulated PC's DOS file services. DOS names (optional drive letter,
// backslashes or slashes, any letter case) resolve to host paths under the
// DOS current directory; each name component is matched ignoring case.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/options.h"

namespace pc {

class Printer;

// DOS error codes, returned negated by the handle functions.
enum DosError : int {
    kErrFileNotFound = 2,
    kErrPathNotFound = 3,
    kErrTooManyFiles = 4,
    kErrAccessDenied = 5,
    kErrBadHandle = 6,
    kErrInvalidDrive = 15,
    kErrNotSameDevice = 17,
    kErrNoMoreFiles = 18,
    kErrWriteFault = 29,
    kErrReadFault = 30,
};

enum class OpenMode { Read = 0, Write = 1, ReadWrite = 2 };
enum class SeekFrom { Start = 0, Current = 1, End = 2 };

// One directory entry as find first/next reports it.
struct FindEntry {
    std::string name;  // the file's name as stored on the host (e.g. "tv-demo.st")
    uint32_t size = 0;
    bool directory = false;
    // When it was last written (the host's local time).
    CalendarDate date;
    int hour = 0, minute = 0;
};

class Dos {
public:
    // The current drive is C:, its root and current directory the host
    // directory given here. Further drives can be mapped (tests, the Temp
    // command's choices); any other letter is an invalid drive.
    void setRoot(const std::filesystem::path& hostDir);
    void mapDrive(char letter, const std::filesystem::path& hostDir);
    char currentDrive() const { return 'C'; }
    // The DOS devices "LPT1" and "PRN" open handles that write to this
    // printer; "CON" writes to the console given here.
    void attachPrinter(Printer* printer) { printer_ = printer; }
    void attachConsole(std::function<void(std::string_view)> console) { console_ = std::move(console); }
    // A DOS device name, never a disk file: PRN, LPT1..LPT3, CON, NUL, AUX,
    // COM1..COM4, in any directory, with any extension, in any letter case,
    // with or without a colon ("prn", "C:\\MAPS\\nul.st", "Com1:").
    static bool isDeviceName(const std::string& dosName);
    bool driveExists(char letter) const;

    // Host path of a DOS name, or an error code (kErrInvalidDrive,
    // kErrPathNotFound). The last component need not exist.
    std::optional<std::filesystem::path> resolve(const std::string& dosName, int* error = nullptr) const;
    // True when the DOS name names an existing directory.
    bool isDirectory(const std::string& dosName) const;

    // Handle services (INT 21h 3Ch..42h): a handle >= 5 or a negated error.
    int open(const std::string& dosName, OpenMode mode);
    int create(const std::string& dosName);  // truncates an existing file
    // create() for a work file of the program: a file the user never asked
    // for, removed if a signal ends the program before remove() or
    // rename() does.
    int createWorkFile(const std::string& dosName);
    // Bytes read (0 at end of file) or a negated error.
    [[nodiscard]] int read(int handle, void* buffer, int count);
    // Bytes written or a negated error; fewer than `count` means disk full.
    [[nodiscard]] int write(int handle, const void* buffer, int count);
    // New position or a negated error.
    int32_t seek(int handle, int32_t offset, SeekFrom from);
    int close(int handle);
    int remove(const std::string& dosName);                              // 0 or a negated error
    int rename(const std::string& oldName, const std::string& newName);  // 0 or a negated error
    // INT 21h 39h and 3Ah: make a directory, remove an empty one (never a
    // drive's root); 0 or a negated error.
    int makeDirectory(const std::string& dosName);
    int removeDirectory(const std::string& dosName);

    // Folders of the files that come with the program (the demonstration
    // data set, its help files): read-only, outside every drive, reached
    // only through openFromLibrary.
    void setLibraryFolders(std::vector<std::filesystem::path> folders) { library_ = std::move(folders); }
    const std::vector<std::filesystem::path>& libraryFolders() const { return library_; }
    // Opens for reading the file `name` in the first library folder that
    // holds it, letter case ignored. The name is a plain file name: a drive,
    // a directory part, "." or ".." or a device name is never looked for.
    // A handle, or a negated error.
    int openFromLibrary(const std::string& name);

    // Find first/next (INT 21h 4Eh/4Fh) with DOS wildcard rules: "*.ST",
    // "B:*.PL", "*.*", "TV??.TMP", an optional directory part. Matching is
    // on the 8.3 form ignoring case; files only unless `directories`.
    bool findFirst(const std::string& pattern, FindEntry& entry, bool directories = false);
    bool findNext(FindEntry& entry);
    // Free space in bytes of a drive (0 = current drive).
    uint64_t freeSpace(char drive = 0) const;
    // Free space in bytes where the file `dosName` is or would be: the host
    // disk holding its directory (0 when the name cannot be resolved).
    uint64_t freeSpaceAt(const std::string& dosName) const;

    // The date service (INT 21h 2Ah): the host's local date, or the date
    // fixed with fixDate (the --date option).
    struct Date {
        CalendarDate date;
        int weekday = 0;  // 0 Sunday .. 6 Saturday
    };
    Date getDate() const;
    void fixDate(const std::optional<CalendarDate>& date) { fixedDate_ = date; }

    // Test hooks: after `bytes` more bytes written through write(), every
    // write fails as a full disk would (fewer bytes written). -1 turns it off.
    void failWritesAfter(int64_t bytes) { writeBudget_ = bytes; }
    // Reported free space override (tests); -1 = the real free space.
    void setFreeSpace(int64_t bytes) { freeOverride_ = bytes; }

    // DOS wildcard match of one 8.3 name against a pattern, ignoring case.
    static bool wildcardMatch(const std::string& pattern, const std::string& name);

    ~Dos();

    Dos() = default;
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // Handles 0..4 are the standard devices; a program has 20 in all.
    static constexpr int kFirstHandle = 5;
    static constexpr int kHandleLimit = 20;

private:
    // What a handle is open on: a host file or one of the devices.
    enum class Device { None, Printer, Console, Null, Unattached };
    struct OpenFile {
        std::FILE* file = nullptr;  // null for a device
        Device device = Device::None;
    };
    static Device deviceOf(const std::string& dosName);
    int newHandle(std::FILE* file, Device device);
    // The open and create services: a DOS name (or a device) opened on the
    // host with the given fopen mode; a negated error when it cannot be.
    int openHostFile(const std::string& dosName, const char* fopenMode, bool mustExist);

    Printer* printer_ = nullptr;
    std::function<void(std::string_view)> console_;
    std::map<char, std::filesystem::path> drives_;
    std::vector<std::filesystem::path> library_;
    std::map<int, OpenFile> files_;
    std::vector<FindEntry> found_;
    size_t foundNext_ = 0;
    int64_t writeBudget_ = -1;
    int64_t freeOverride_ = -1;
    std::optional<CalendarDate> fixedDate_;
};

}  // namespace pc
