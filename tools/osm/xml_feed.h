// An XML extract (plain or bzip2-compressed) fed to libosmium's XML parser
// through a pipe by a thread of its own, which decompresses it (every
// stream of a multi-stream .bz2, as parallel compressors write them) and
// checks each node's lat and lon on the way: a coordinate the parser would
// misread (an exponent such as "1e400", a value off the globe) stops the
// feed with a message saying where.
#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace osmimport {

// The same check of lat and lon for XML text held whole in memory: the
// message for the first bad value, "" when there is none.
std::string checkCoordinates(std::string_view xml);

class XmlFeed {
public:
    // Starts feeding `fileName`; `bzip2` says whether it is compressed.
    XmlFeed(const std::string& fileName, bool bzip2);
    ~XmlFeed();
    XmlFeed(const XmlFeed&) = delete;
    XmlFeed& operator=(const XmlFeed&) = delete;

    // The name under which the parser opens the plain XML ("/dev/fd/N").
    const std::string& pipeName() const { return pipeName_; }
    // Why the feed stopped early, in words for the user; "" when it ran to
    // the end (or is still running). Valid once the parser has finished.
    std::string error();
    // Waits for the feeding thread to end (closing the parser's side first
    // makes it stop at once).
    void finish();
    // How much of the file has been read, 0..1.
    double fraction() const { return size_ > 0 ? static_cast<double>(consumed_.load()) / size_ : 0; }

private:
    void run(const std::string& fileName, bool bzip2);

    int readEnd_ = -1, writeEnd_ = -1;
    std::string pipeName_;
    std::string error_;
    std::atomic<bool> done_{false};
    std::atomic<long> consumed_{0};
    std::atomic<long> size_{0};
    std::thread thread_;
};

}  // namespace osmimport
