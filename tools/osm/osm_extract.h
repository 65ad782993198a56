// An OpenStreetMap extract as the importer needs it: the tagged nodes, the
// tagged ways and the ways that areas and boundaries are made of, with
// their node positions, and the multipolygon and boundary relations. Read
// with libosmium from XML (.osm), bzip2-compressed XML (.osm.bz2) or PBF
// (.osm.pbf); the format follows the file name.
#pragma once
#include <cstdint>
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

// An object's tags, in the order the extract gives them.
class Tags {
public:
    void add(std::string key, std::string value) { tags_.emplace_back(std::move(key), std::move(value)); }
    // The value of `key`, or "" when the object has no such tag.
    std::string_view get(std::string_view key) const {
        for (const auto& [k, v] : tags_)
            if (k == key) return v;
        return {};
    }
    bool has(std::string_view key) const {
        for (const auto& kv : tags_)
            if (kv.first == key) return true;
        return false;
    }
    bool empty() const { return tags_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& all() const { return tags_; }

private:
    std::vector<std::pair<std::string, std::string>> tags_;
};

struct OsmNode {
    int64_t id = 0;
    LonLat at;
    Tags tags;
};

struct OsmWay {
    int64_t id = 0;
    std::vector<int64_t> nodes;
    std::vector<LonLat> points;  // one per node; only when no node is missing
    int64_t missingNode = 0;     // the first node the extract does not hold, 0 for none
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
};

struct Extract {
    std::vector<OsmNode> nodes;          // the nodes that have tags
    std::vector<OsmWay> ways;            // ways with tags, and the ways relations use
    std::vector<OsmRelation> relations;  // multipolygons and boundaries
    bool hasBounds = false;
    Box bounds;  // the extract's <bounds>, when it gives them
    long nodesRead = 0, waysRead = 0, relationsRead = 0;
};

// Reads the whole extract; throws ImportError when the file is missing,
// of a format not known by its name, or damaged.
Extract readExtract(const std::string& fileName);

}  // namespace osmimport
