/*
 * Streams a map extract, plain or bzip2-compressed, through a pipe to a reader that opens it by
 * name, and checks the text on the way. A thread started by the constructor of XmlFeed takes
 * pieces from Source, passes each through CoordinateCheck and only then writes it to the pipe. The
 * first read error, damaged stream or bad coordinate ends the feed, and the reader then sees the
 * text end. The outcome is left in error_ and published through done_, so it is asked for after
 * the reader has come to the end. finish closes the read end and joins the thread.
 */
#include "xml_feed.h"

#include <bzlib.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace osmimport {
namespace {

constexpr size_t kChunk = 1 << 16;
constexpr size_t kLongestValue = 40;  // characters of a lat or lon value looked at

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A coordinate as written in an extract: an optional minus, one to three
// digits, optionally a point and more digits, within `limit` degrees.
bool plainCoordinate(std::string_view value, double limit) {
    // substr(0, 1) is valid on an empty value too, which then fails below for want of digits.
    size_t i = value.substr(0, 1) == "-" ? 1 : 0;
    const size_t intStart = i;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') ++i;
    // "-122.27" has its digits from 1 to 4, three of them, and passes; ".5" and "+5" have none at
    // their start and fail.
    if (i == intStart || i - intStart > 3) return false;
    if (i < value.size() && value[i] == '.') {
        const size_t fracStart = ++i;
        while (i < value.size() && value[i] >= '0' && value[i] <= '9') ++i;
        if (i == fracStart) return false;
    }
    // Anything left over, such as an exponent or a blank, refuses the value, so strtod below sees
    // only plain decimals.
    if (i != value.size()) return false;
    return std::fabs(std::strtod(std::string(value).c_str(), nullptr)) <= limit;
}

// Checks the lat and lon attributes in a stream of XML text given in
// pieces; remembers the first bad one.
class CoordinateCheck {
public:
    // Checks what `text` completes; false once a bad value is found.
    bool add(std::string_view text) {
        window_.append(text);
        return scan(false);
    }
    // With no more text to come, a value still lacking its closing quote is judged as it stands
    // instead of being waited for.
    bool end() { return scan(true); }
    const std::string& error() const { return error_; }

private:
    bool scan(bool atEnd) {
        // The tail kept is 48 characters, so an attribute cut by the end of a piece is whole in a
        // later scan while the window stays small: of 65536 characters the first 65488 are
        // dropped, unless an unfinished match below moves keepFrom further back.
        size_t keepFrom = window_.size() > kLongestValue + 8 ? window_.size() - (kLongestValue + 8) : 0;
        for (const char* key : {"lat=", "lon="}) {
            for (size_t p = window_.find(key); p != std::string::npos; p = window_.find(key, p + 4)) {
                // Whitespace must stand before the name, or "plat=" would count as a latitude.
                if (p == 0 || !isSpace(window_[p - 1]) || p + 5 > window_.size()) {
                    if (p + 5 > window_.size() && !atEnd) keepFrom = std::min(keepFrom, p - (p > 0));
                    continue;
                }
                const char quote = window_[p + 4];
                if (quote != '"' && quote != '\'') continue;
                const size_t close = window_.find(quote, p + 5);
                if (close == std::string::npos && !atEnd && window_.size() - p < kLongestValue + 8) {
                    // Keeps the whitespace before the name as well, since the next scan asks for
                    // it again.
                    keepFrom = std::min(keepFrom, p - 1);
                    continue;
                }
                const std::string_view value = close == std::string::npos
                                                   ? std::string_view(window_).substr(p + 5, kLongestValue)
                                                   : std::string_view(window_).substr(p + 5, close - p - 5);
                if (!plainCoordinate(value, key[1] == 'a' ? 90 : 180)) {
                    const long line =
                        lines_ + std::count(window_.begin(), window_.begin() + static_cast<long>(p), '\n');
                    error_ = "line " + std::to_string(line + 1) + ": " + std::string(key) + quote +
                             std::string(value.substr(0, kLongestValue)) + quote + " is not a " +
                             (key[1] == 'a' ? "latitude" : "longitude") +
                             (key[1] == 'a' ? " (-90 to 90 degrees)" : " (-180 to 180 degrees)");
                    return false;
                }
            }
        }
        // Matches starting before keepFrom are done; what follows is looked
        // at again with the next piece.
        lines_ += std::count(window_.begin(), window_.begin() + static_cast<long>(keepFrom), '\n');
        window_.erase(0, keepFrom);
        return true;  // a value in the kept tail is looked at again: harmless, it was good
    }

    std::string window_;
    long lines_ = 0;
    std::string error_;
};

// Reads a file's bytes, decompressing every bzip2 stream in turn.
class Source {
public:
    Source(int fd, bool bzip2, std::atomic<long>& consumed)
        : fd_(fd), bzip2_(bzip2), in_(kChunk), consumed_(consumed) {}
    ~Source() {
        if (open_) BZ2_bzDecompressEnd(&stream_);
    }
    // The next piece of plain text; empty at the end or on an error.
    std::string_view next() {
        // The view returned points into out_ and holds only until the next call. Since an empty
        // one means either the end or a failure, the caller has to look at error() to tell them
        // apart.
        if (!bzip2_) {
            const ssize_t n = ::read(fd_, out_, sizeof out_);
            if (n < 0) error_ = "cannot read the file";
            if (n > 0) consumed_ += n;
            return {out_, n > 0 ? static_cast<size_t>(n) : 0};
        }
        for (;;) {
            if (stream_.avail_in == 0 && !inputEnded_) {
                const ssize_t n = ::read(fd_, in_.data(), in_.size());
                if (n < 0) {
                    error_ = "cannot read the file";
                    return {};
                }
                inputEnded_ = n == 0;
                // Counts bytes as they lie in the file, before decompression, so that they compare
                // with the file's size.
                consumed_ += n;
                stream_.next_in = in_.data();
                stream_.avail_in = static_cast<unsigned>(n);
            }
            if (!open_) {
                // Reached with no input only at the end of the file, between two streams: the
                // regular end if at least one stream was completed.
                if (stream_.avail_in == 0) {
                    if (!anyStream_) error_ = "the file is empty, where bzip2-compressed data was expected";
                    return {};
                }
                // The input left over after one stream is the start of the next, so its position
                // is carried across the clearing of stream_.
                char* nextIn = stream_.next_in;
                const unsigned availIn = stream_.avail_in;
                std::memset(&stream_, 0, sizeof stream_);
                stream_.next_in = nextIn;
                stream_.avail_in = availIn;
                if (BZ2_bzDecompressInit(&stream_, 0, 0) != BZ_OK) {
                    error_ = "out of memory";
                    return {};
                }
                open_ = true;
            }
            stream_.next_out = out_;
            stream_.avail_out = sizeof out_;
            const int result = BZ2_bzDecompress(&stream_);
            const size_t produced = sizeof out_ - stream_.avail_out;
            if (result == BZ_STREAM_END) {
                BZ2_bzDecompressEnd(&stream_);
                open_ = false;
                anyStream_ = true;
            } else if (result != BZ_OK) {
                error_ = result == BZ_DATA_ERROR_MAGIC
                             ? (anyStream_ ? "the file goes on after its compressed data with something else"
                                           : "the file is not bzip2-compressed, as its name says")
                             : "the compressed data is damaged";
                // More output may still be held inside the decompressor when the input is used up,
                // so only a call that yields nothing shows a stream cut short.
                return {};
            } else if (inputEnded_ && stream_.avail_in == 0 && produced == 0) {
                error_ = "the compressed file ends too early (it was cut short)";
                return {};
            }
            // An empty piece would be taken for the end, so the loop goes on when a call only
            // consumed input or a stream held no data.
            if (produced > 0) return {out_, produced};
        }
    }
    const std::string& error() const { return error_; }

private:
    int fd_;
    bool bzip2_;
    std::vector<char> in_;
    char out_[kChunk];
    bz_stream stream_{};
    bool open_ = false, inputEnded_ = false, anyStream_ = false;
    std::atomic<long>& consumed_;
    std::string error_;
};

// A write to a pipe may take only part of the text, so the rest is offered again; false means that
// no more can be written, as when the reader has gone.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string checkCoordinates(std::string_view xml) {
    CoordinateCheck check;
    return check.add(xml) && check.end() ? std::string() : check.error();
}

XmlFeed::XmlFeed(const std::string& fileName, bool bzip2) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error_ = "cannot make a pipe";
        done_ = true;
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    pipeName_ = "/dev/fd/" + std::to_string(readEnd_);
    // The file name is captured by copy, because the thread can outlive the constructor's
    // argument.
    thread_ = std::thread([this, fileName, bzip2] { run(fileName, bzip2); });
}

XmlFeed::~XmlFeed() { finish(); }

void XmlFeed::finish() {
    // Closing comes before joining: a thread blocked on a full pipe wakes with a failed write only
    // once no reader is left. A reader that opened pipeName_ must therefore have closed it by
    // then, or the join can wait forever.
    if (readEnd_ >= 0) ::close(readEnd_);
    readEnd_ = -1;
    if (thread_.joinable()) thread_.join();
}

std::string XmlFeed::error() { return done_ ? error_ : std::string(); }

void XmlFeed::run(const std::string& fileName, bool bzip2) {
    // A parser that stops reading makes the writes fail, not the process.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // The mask applies to this thread alone; the write then returns an error, which writeAll
    // reports as false.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    std::string error;
    if (fd < 0) {
        error = "cannot open the file";
    } else {
        struct stat info {};
        if (::fstat(fd, &info) == 0) size_ = info.st_size;
        Source source(fd, bzip2, consumed_);
        CoordinateCheck check;
        for (;;) {
            const std::string_view text = source.next();
            if (text.empty()) {
                if (!source.error().empty())
                    error = source.error();
                else if (!check.end())
                    error = check.error();
                break;
            }
            // Checked before it is written, so the piece that completes a bad value never reaches
            // the reader.
            if (!check.add(text)) {
                error = check.error();
                break;
            }
            // A reader that stops early is no error of the file, so error stays empty.
            if (!writeAll(writeEnd_, text)) break;
        }
        ::close(fd);
    }
    // The order matters: error_ is set before done_ lets it be read, and both before the write end
    // closes, so a reader that has seen the end of the text finds the error in place.
    error_ = error;
    done_ = true;
    ::close(writeEnd_);
}

}  // namespace osmimport
