/*
 * Copies a whole file, its head or its tail through one shared buffer, and answers what such a
 * copy must know first: whether two names mean one file, how big the source is and how much room
 * the target's drive has. Each copy refuses a source and target that are the same file, weighs the
 * free space, then moves buffer-sized chunks. Handles opened here are closed again on success and
 * failure alike. A copy that fails midway leaves what it has written in the target.
 */
#include "mapdata/file_ops.h"

#include <algorithm>
#include <cctype>

#include "mapdata/file_names.h"
#include "pc/dos.h"

namespace tolvane {
namespace {

// Copies from the source's position to its end onto the target's position.
bool copyRest(pc::Dos& dos, CopyBuffer& buffer, int source, int target) {
    const int chunk = static_cast<int>(buffer.bytes.size());
    for (;;) {
        const int got = dos.read(source, buffer.bytes.data(), chunk);
        if (got < 0) return false;
        if (got == 0) return true;
        // A short write, as on a full disk, is a failure even though some bytes arrived.
        if (dos.write(target, buffer.bytes.data(), got) != got) return false;
    }
}

// The source opened for reading and the target created (or truncated).
bool openForCopy(pc::Dos& dos, const std::string& source, const std::string& target, int& in, int& out) {
    in = dos.open(source, pc::OpenMode::Read);
    if (in < 0) return false;
    out = dos.createWorkFile(target);
    if (out >= 0) return true;
    // Closing the source here means a false result leaves the caller no handle to close.
    dos.close(in);
    return false;
}

}  // namespace

bool sameFile(pc::Dos& dos, const std::string& a, const std::string& b) {
    if (sameFileName(a, b)) return true;
    const auto hostA = dos.resolve(a);
    const auto hostB = dos.resolve(b);
    // A name that does not resolve counts as a different file unless the spelling already matched.
    return hostA && hostB && hostA->lexically_normal() == hostB->lexically_normal();
}

bool obtainCopyBuffer(CopyBuffer& buffer, uint32_t bytesAvailable) {
    // The requests run 60000, 30000, 15000, 7500; the next, 3750, is below kSmallest, so 7500 is
    // the smallest buffer obtained. On failure the buffer keeps its former size.
    for (uint32_t request = CopyBuffer::kFirstRequest; request >= CopyBuffer::kSmallest; request /= 2) {
        if (request <= bytesAvailable) {
            buffer.bytes.assign(request, 0);
            return true;
        }
    }
    return false;
}

std::optional<uint32_t> fileSize(pc::Dos& dos, const std::string& name) {
    pc::FindEntry entry;
    if (!dos.findFirst(name, entry)) return std::nullopt;
    return entry.size;
}

std::optional<uint32_t> diskFree(pc::Dos& dos, const std::string& name) {
    char drive = 0;  // the default drive
    if (name.find(':') == 1) {
        drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (!dos.driveExists(drive)) return std::nullopt;
    }
    // Capped before the cast: exactly 4 GiB free would otherwise turn into 0 and look like a full
    // disk.
    return static_cast<uint32_t>(std::min<uint64_t>(dos.freeSpaceAt(name), UINT32_MAX));
}

bool copyWholeFile(pc::Dos& dos, CopyBuffer& buffer, const std::string& source, const std::string& target) {
    if (sameFile(dos, source, target)) return false;  // creating the target would empty the source
    const auto size = fileSize(dos, source);
    if (!size) return false;
    const auto free = diskFree(dos, target);
    // Measured before the target is truncated, and equal room is not enough.
    if (!free || *free <= *size) return false;
    int in = -1, out = -1;
    if (!openForCopy(dos, source, target, in, out)) return false;
    const bool ok = copyRest(dos, buffer, in, out);
    dos.close(in);
    dos.close(out);
    return ok;
}

bool copyFileHead(pc::Dos& dos, CopyBuffer& buffer, const std::string& source, int32_t length,
                  const std::string& target) {
    if (length < 0 || sameFile(dos, source, target)) return false;
    const auto free = diskFree(dos, target);
    if (!free || *free <= static_cast<uint32_t>(length)) return false;
    int in = -1, out = -1;
    if (!openForCopy(dos, source, target, in, out)) return false;
    const int chunk = static_cast<int>(buffer.bytes.size());
    bool ok = true;
    for (int32_t left = length; ok && left > 0;) {
        const int got = dos.read(in, buffer.bytes.data(), static_cast<int>(std::min<int32_t>(left, chunk)));
        // Reading 0 bytes while some are still wanted means the source is too short, and fails.
        // With a 60000-byte buffer a length of 70000 is read as 60000 and then 10000.
        ok = got > 0 && dos.write(out, buffer.bytes.data(), got) == got;
        left -= got;
    }
    dos.close(in);
    dos.close(out);
    return ok;
}

bool copyFileTail(pc::Dos& dos, CopyBuffer& buffer, const std::string& source, int32_t offset,
                  const std::string& target, bool* noRoom) {
    if (noRoom) *noRoom = false;
    if (sameFile(dos, source, target)) return false;
    const int in = dos.open(source, pc::OpenMode::Read);
    if (in < 0) return false;
    int out = dos.open(target, pc::OpenMode::ReadWrite);
    // Creating truncates, so it comes only after opening has failed; an existing target must keep
    // the bytes being appended to.
    if (out < 0) out = dos.createWorkFile(target);
    if (out < 0) {
        dos.close(in);
        return false;
    }
    const int32_t sourceSize = dos.seek(in, 0, pc::SeekFrom::End);
    const auto free = diskFree(dos, target);
    // Worked in 64 bits so the sum cannot overflow. A 12000-byte source copied from offset 2000
    // needs more than 15000 bytes free.
    const bool room = free && static_cast<int64_t>(*free) > static_cast<int64_t>(sourceSize) - offset + 5000;
    if (noRoom) *noRoom = sourceSize >= 0 && !room;
    bool ok = sourceSize >= 0 && room && dos.seek(out, 0, pc::SeekFrom::End) >= 0 &&
              dos.seek(in, offset, pc::SeekFrom::Start) >= 0;
    ok = ok && copyRest(dos, buffer, in, out);
    dos.close(in);
    dos.close(out);
    return ok;
}

}  // namespace tolvane
