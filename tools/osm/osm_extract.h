// An OpenStreetMap extract as the importer needs it: the tagged nodes, the
// tagged ways and the ways that areas and boundaries are made of, with
// their node positions, and the multipolygon and boundary relations. Read
// with libosmium from XML (.osm), bzip2-compressed XML (.osm.bz2) or PBF
// (.osm.pbf); the format follows the file name.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace osmimport {

// A failure of the import that stops it: a file that cannot be read, data
// that cannot be used. The message is one line, without the program name.
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LonLat {
    double lon = 0;
    double lat = 0;
};

// An object's tags, in the order the extract gives them, packed into one
// string, each tag as the lengths of its key and value (two bytes each)
// and then their bytes: one allocation an object, where a string a key
// and a value would take most of an extract's memory.
class Tags {
public:
    // Keys and values longer than 65535 bytes (the extract's own limit is
    // far below) are cut there.
    void add(std::string_view key, std::string_view value) {
        key = key.substr(0, 0xFFFF), value = value.substr(0, 0xFFFF);
        for (const size_t length : {key.size(), value.size()}) {
            packed_.push_back(static_cast<char>(length & 0xFF));
            packed_.push_back(static_cast<char>(length >> 8));
        }
        packed_.append(key).append(value);
    }
    // The value of `key`, or "" when the object has no such tag.
    std::string_view get(std::string_view key) const { return find(key).value_or(std::string_view()); }
    bool has(std::string_view key) const { return find(key).has_value(); }
    bool empty() const { return packed_.empty(); }

private:
    std::optional<std::string_view> find(std::string_view key) const {
        const auto length = [&](size_t at) {
            return static_cast<size_t>(static_cast<unsigned char>(packed_[at])) |
                   static_cast<size_t>(static_cast<unsigned char>(packed_[at + 1])) << 8;
        };
        for (size_t at = 0; at < packed_.size();) {
            const size_t keyLength = length(at), valueLength = length(at + 2);
            const std::string_view k(packed_.data() + at + 4, keyLength);
            if (k == key) return std::string_view(k.data() + keyLength, valueLength);
            at += 4 + keyLength + valueLength;
        }
        return std::nullopt;
    }
    std::string packed_;
};

struct OsmNode {
    int64_t id = 0;
    LonLat at;
    Tags tags;
};

struct OsmWay {
    int64_t id = 0;
    std::vector<int64_t> nodes;
    std::vector<LonLat> points;          // one per node; only when no node is missing
    std::optional<int64_t> missingNode;  // the first node whose position the extract does not give
    bool offGlobe = false;               // that node is there, but its position is off the globe
    Tags tags;
    bool closed() const { return nodes.size() >= 4 && nodes.front() == nodes.back(); }
};

struct OsmMember {
    int64_t way = 0;
    std::string role;
};

struct OsmRelation {
    int64_t id = 0;
    Tags tags;
    std::vector<OsmMember> ways;  // the members that are ways
};

struct Box {
    LonLat min, max;
    bool contains(LonLat p) const {
        return p.lon >= min.lon && p.lon <= max.lon && p.lat >= min.lat && p.lat <= max.lat;
    }
    bool overlaps(const Box& b) const {
        return b.min.lon <= max.lon && b.max.lon >= min.lon && b.min.lat <= max.lat && b.max.lat >= min.lat;
    }
    // This box grown by `metres` on every side.
    Box grown(double metres) const;
};

struct Extract {
    std::vector<OsmNode> nodes;          // the tagged nodes the map may use
    std::vector<OsmWay> ways;            // ways the map may use, and the ways relations use
    std::vector<OsmRelation> relations;  // multipolygons and boundaries
    bool hasBounds = false;
    Box bounds;                            // the extract's <bounds>, when it gives them
    std::optional<int64_t> nodeAfterWays;  // the first node that came after a way: the extract is not sorted
    long nodesRead = 0, waysRead = 0, relationsRead = 0;
    long streetsOutside = 0, placesOutside = 0;  // left out while reading, lying outside the area
};

struct ReadOptions {
    // Only what lies in this area, or reaches into it, is kept (within a
    // margin: house numbers just outside still number the streets inside).
    std::optional<Box> area;
    bool areaFromBounds = false;  // without an area: the extract's own bounds, when it declares them
    // Asked about each tagged node kept; false leaves it out. It may throw
    // ImportError to stop the reading (a limit passed).
    std::function<bool(const OsmNode&)> keepNode;
    // Told of each object of use left out for lying outside the area.
    std::function<void(const Tags&, bool way)> outside;
    // Told now and then how far the reading has come (0..1 of each pass, the pass 1 or 2).
    std::function<void(int pass, double done)> progress;
};

// The metres around the area within which objects are kept.
inline constexpr double kAreaMargin = 250;

// Reads the extract; throws ImportError when the file is missing, of a
// format not known by its name, or damaged.
Extract readExtract(const std::string& fileName, const ReadOptions& options = {});

// The same for an extract held in memory, as XML or PBF; `name` names it
// in messages.
Extract readExtractFromMemory(std::string_view bytes, bool pbf, const std::string& name,
                              const ReadOptions& options = {});

}  // namespace osmimport
