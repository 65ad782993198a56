/*
 * Reads an extract in two passes over the same input and fills one Extract. The first pass stores
 * area relations and notes the ids of their member ways; the second keeps nodes and ways by tag,
 * area and that id set, so the passes cannot be swapped. Both entry points end in readFile, which
 * sends each pass through readPass: bytes in memory are parsed in the calling thread, XML on disk
 * goes through an XmlFeed, and PBF on disk straight to libosmium's reader. The header of the
 * second pass sets the area before any object is handled.
 */
#include "osm_extract.h"

#include <cmath>
#include <filesystem>
#include <future>
#include <memory>
#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/index/map/flex_mem.hpp>
#include <osmium/io/any_input.hpp>
#include <osmium/visitor.hpp>
#include <system_error>
#include <unordered_set>

#include "xml_feed.h"

namespace osmimport {

// Degrees of longitude shrink towards the poles, so the widening uses the cosine at the box's edge
// farthest from the equator, where most degrees are needed. For 1000 m and an edge at latitude 60,
// dLat is about 0.009 and dLon, divided by 0.5, about 0.018. The floor of 0.01 limits dLon to 100
// times dLat and avoids a division by zero at a pole.
Box Box::grown(double metres) const {
    const double metresPerDegree = 6371008.8 * 3.14159265358979323846 / 180;
    const double dLat = metres / metresPerDegree;
    const double cosLat =
        std::max(0.01, std::cos(std::max(std::fabs(min.lat), std::fabs(max.lat)) * 3.14159265358979323846 / 180));
    const double dLon = dLat / cosLat;
    return {{min.lon - dLon, min.lat - dLat}, {max.lon + dLon, max.lat + dLat}};
}

namespace {

Tags tagsOf(const osmium::OSMObject& object) {
    Tags tags;
    for (const osmium::Tag& tag : object.tags()) tags.add(tag.key(), tag.value());
    return tags;
}

bool isAreaRelation(const osmium::Relation& relation) {
    // The lookup gives null for a relation without a type tag, which must be tested before a
    // string_view is made of it.
    const char* type = relation.tags()["type"];
    return type && (std::string_view(type) == "multipolygon" || std::string_view(type) == "boundary");
}

// The tags that make a node or way of use to the map: streets, lines,
// house numbers, places (which need a name), postcode areas.
bool mayBeUsed(const osmium::TagList& tags) {
    // Keys must match whole and values are ignored: building=yes alone is dropped, with a name it
    // is kept, and name:en does not count as name.
    for (const osmium::Tag& tag : tags) {
        const std::string_view key = tag.key();
        for (const char* k : {"highway", "railway", "waterway", "boundary", "name", "addr:housenumber",
                              "addr:interpolation", "postal_code"})
            if (key == k) return true;
    }
    return false;
}

// First pass: the relations, so that the second pass knows which untagged
// ways it must keep for them.
struct RelationCollector : osmium::handler::Handler {
    Extract& extract;
    std::unordered_set<int64_t>& memberWays;
    RelationCollector(Extract& e, std::unordered_set<int64_t>& m) : extract(e), memberWays(m) {}

    void relation(const osmium::Relation& relation) {
        ++extract.relationsRead;
        if (!isAreaRelation(relation)) return;
        OsmRelation r;
        r.id = relation.id();
        r.tags = tagsOf(relation);
        for (const osmium::RelationMember& member : relation.members()) {
            // Member nodes and nested relations are skipped. A way listed twice stays twice in
            // r.ways, in the relation's order, but once in memberWays.
            if (member.type() != osmium::item_type::way) continue;
            r.ways.push_back({member.ref(), member.role()});
            memberWays.insert(member.ref());
        }
        extract.relations.push_back(std::move(r));
    }
};

// Second pass: tagged nodes, and ways with their node positions (the node
// location handler runs first and sets them). Only what reaches into the
// area (grown by the margin) is kept.
struct ObjectCollector : osmium::handler::Handler {
    Extract& extract;
    const std::unordered_set<int64_t>& memberWays;
    const ReadOptions& options;
    // Set from the header callback in readFile before the first object; while empty, nothing is
    // cut by area.
    std::optional<Box> keepArea;
    bool sawWay = false;
    ObjectCollector(Extract& e, const std::unordered_set<int64_t>& m, const ReadOptions& o)
        : extract(e), memberWays(m), options(o) {}

    void node(const osmium::Node& node) {
        ++extract.nodesRead;
        // A way gets its positions from nodes read before it, so a node after the first way may
        // have come too late. The first such id is recorded, even if the node itself is then
        // dropped.
        if (sawWay && !extract.nodeAfterWays) extract.nodeAfterWays = node.id();
        if (node.tags().empty() || !node.location().valid() || !mayBeUsed(node.tags())) return;
        OsmNode n{node.id(), {node.location().lon(), node.location().lat()}, {}};
        n.tags = tagsOf(node);
        // A node outside is reported with its tags and never reaches keepNode; the flag false
        // tells it from a way, which passes true.
        if (keepArea && !keepArea->contains(n.at)) {
            if (options.outside) options.outside(n.tags, false);
            return;
        }
        if (options.keepNode && !options.keepNode(n)) return;
        extract.nodes.push_back(std::move(n));
    }

    void way(const osmium::Way& way) {
        ++extract.waysRead;
        sawWay = true;
        // Member ways are kept without tags and even outside the area, since a relation's outline
        // needs all its pieces.
        const bool member = memberWays.count(way.id()) > 0;
        if (!member && (way.tags().empty() || !mayBeUsed(way.tags()))) return;
        OsmWay w;
        w.id = way.id();
        // The box starts inside out, so the first valid point sets both corners.
        Box reach{{1e300, 1e300}, {-1e300, -1e300}};
        for (const osmium::NodeRef& ref : way.nodes()) {
            w.nodes.push_back(ref.ref());
            if (ref.location().valid()) {
                const LonLat p{ref.location().lon(), ref.location().lat()};
                w.points.push_back(p);
                reach.min = {std::min(reach.min.lon, p.lon), std::min(reach.min.lat, p.lat)};
                reach.max = {std::max(reach.max.lon, p.lon), std::max(reach.max.lat, p.lat)};
            } else if (!w.missingNode) {
                // The first node without a usable position is remembered. offGlobe tells the two
                // causes apart: true when the node was read but its coordinates are out of range,
                // false when no position was found.
                w.missingNode = ref.ref();
                w.offGlobe = ref.location().is_defined();
            }
        }
        // A way whose known nodes all lie outside is of no use there, even
        // when some of its nodes are missing.
        w.tags = tagsOf(way);
        if (keepArea && !member && !w.points.empty() && !keepArea->overlaps(reach)) {
            if (options.outside) options.outside(w.tags, true);
            return;
        }
        // A partial line would join the wrong points, so points is either empty or matches nodes
        // one for one.
        if (w.missingNode) w.points.clear();
        extract.ways.push_back(std::move(w));
    }
};

// libosmium's own words for a file it cannot read, as a user would say it.
std::string readProblem(const std::string& what, bool pbf) {
    if (what.find("PBF error") != std::string::npos || what.find("zlib error") != std::string::npos ||
        what.find("BlobHeader") != std::string::npos)
        return pbf ? "it is not an extract in the PBF format, or it is damaged or cut short" : "its data is damaged";
    if (what.rfind("XML parsing error", 0) == 0) return "it is not well-formed XML (" + what.substr(18) + ")";
    if (what.find("wrong format for coordinate") != std::string::npos ||
        what.find("characters after coordinate") != std::string::npos)
        return "a node's position is not written as a number (" + what + ")";
    return what;
}

// One pass over an extract held in memory, parsed in this thread (no
// reading thread, no parsing thread: each of those costs more than a
// small extract's parsing).
template <typename... Handlers>
void readPassInMemory(const osmium::io::File& file, osmium::osm_entity_bits::type entities,
                      const std::function<void(const osmium::io::Header&)>& header, Handlers&... handlers) {
    namespace detail = osmium::io::detail;
    // Size 0 means no limit. The parser runs to its end before anything is taken from the output,
    // so a bounded queue could block this thread forever.
    detail::future_string_queue_type input{0, "input"};
    detail::future_buffer_queue_type output{0, "output"};
    // The whole extract goes in as one piece; the empty string after it marks the end of input.
    for (std::string piece : {std::string(file.buffer(), file.buffer_size()), std::string()}) {
        std::promise<std::string> ready;
        ready.set_value(std::move(piece));
        input.push(ready.get_future());
    }
    std::promise<osmium::io::Header> headerPromise;
    std::future<osmium::io::Header> headerFuture = headerPromise.get_future();
    std::atomic<std::size_t> offset{0};
    detail::parser_arguments arguments{osmium::thread::Pool::default_instance(),
                                       -1,
                                       input,
                                       output,
                                       headerPromise,
                                       &offset,
                                       entities,
                                       osmium::io::read_meta::no,
                                       osmium::io::buffers_type::any,
                                       false};
    detail::ParserFactory::instance().get_creator_function(file)(arguments)->parse();
    // parse() has already settled the header, so get() does not wait. The callback must run before
    // the loop below, as the collector's area depends on it.
    if (header) header(headerFuture.get());
    while (!output.empty()) {
        std::future<osmium::memory::Buffer> next;
        output.wait_and_pop(next);
        // An error met while parsing travels through the queue and is thrown here by get(); an
        // invalid buffer marks the end.
        osmium::memory::Buffer buffer = next.get();
        if (!buffer) break;
        osmium::apply(buffer, handlers...);
    }
}

// One pass over the file for the entities given, through the XML feed for
// XML extracts on disk.
template <typename... Handlers>
void readPass(const std::string& fileName, const osmium::io::File& file, osmium::osm_entity_bits::type entities,
              int pass, const ReadOptions& options, const std::function<void(const osmium::io::Header&)>& header,
              Handlers&... handlers) {
    // This path returns early and makes no progress calls.
    if (file.buffer()) {
        readPassInMemory(file, entities, header, handlers...);
        return;
    }
    // Declared outside the try block so that it outlives the reader and can still be asked for its
    // error in the handler.
    std::unique_ptr<XmlFeed> feed;
    std::optional<osmium::io::File> input;
    if (file.format() == osmium::io::file_format::xml) {
        feed = std::make_unique<XmlFeed>(fileName, file.compression() == osmium::io::file_compression::bzip2);
        // The reader is told to expect plain "osm" even for a bzip2 extract; the compression is
        // the feed's concern.
        input.emplace(feed->pipeName(), "osm");
    } else {
        input.emplace(file);
    }
    try {
        osmium::io::Reader reader{*input, entities};
        if (header) header(reader.header());
        // A pipe has no size, so with a feed the progress comes from the feed's own fraction; an
        // unknown size of 0 reports 0 rather than dividing by it.
        const size_t size = feed ? 0 : reader.file_size();
        while (osmium::memory::Buffer buffer = reader.read()) {
            osmium::apply(buffer, handlers...);
            if (options.progress)
                options.progress(pass, feed ? feed->fraction() : size ? double(reader.offset()) / size : 0);
        }
        // Closed explicitly because the destructor would swallow a late error.
        reader.close();
    } catch (const ImportError&) {
        throw;
    } catch (const std::exception&) {
        // The reader is already destroyed here, so its end of the pipe is closed before finish().
        // The feed's error is preferred, as the reader's may only be a consequence of it.
        if (feed) {
            feed->finish();
            if (!feed->error().empty()) throw ImportError("cannot read " + fileName + ": " + feed->error());
        }
        throw;
    }
    // The feed is asked after a good read too, since its failure need not have shown up in the
    // reader.
    if (feed) {
        feed->finish();
        if (!feed->error().empty()) throw ImportError("cannot read " + fileName + ": " + feed->error());
    }
}

// Both passes over the file.
Extract readFile(const osmium::io::File& file, const std::string& fileName, const ReadOptions& options) {
    Extract extract;
    const bool pbf = file.format() == osmium::io::file_format::pbf;
    try {
        std::unordered_set<int64_t> memberWays;
        {
            RelationCollector relations{extract, memberWays};
            readPass(fileName, file, osmium::osm_entity_bits::relation, 1, options, {}, relations);
        }
        using Index = osmium::index::map::FlexMem<osmium::unsigned_object_id_type, osmium::Location>;
        // One index holds nodes with positive ids, the other those with negative ids.
        Index positive, negative;
        osmium::handler::NodeLocationsForWays<Index, Index> locations{positive, negative};
        // Without this, a way with an unknown node would throw and end the import; now the node's
        // position stays unset and ObjectCollector notes it.
        locations.ignore_errors();
        ObjectCollector objects{extract, memberWays, options};
        const auto header = [&](const osmium::io::Header& h) {
            const osmium::Box box = h.box();
            if (box.valid()) {
                extract.hasBounds = true;
                extract.bounds = {{box.bottom_left().lon(), box.bottom_left().lat()},
                                  {box.top_right().lon(), box.top_right().lat()}};
            }
            // A given area wins over the extract's bounds. With neither, keepArea stays empty and
            // the whole extract is read.
            if (options.area)
                objects.keepArea = options.area->grown(kAreaMargin);
            else if (options.areaFromBounds && extract.hasBounds)
                objects.keepArea = extract.bounds.grown(kAreaMargin);
        };
        // Handlers run in the order given for each object: locations must fill in a way's
        // positions before objects looks at them.
        readPass(fileName, file, osmium::osm_entity_bits::node | osmium::osm_entity_bits::way, 2, options, header,
                 locations, objects);
    } catch (const ImportError&) {
        // Passed on unchanged, so that "cannot read" is not put in front twice.
        throw;
    } catch (const std::exception& e) {
        // The message is made to fit one line: "bad data.\n" ends as "bad data", and inner line
        // breaks become spaces.
        std::string what = e.what();
        while (!what.empty() && (what.back() == '\n' || what.back() == '.')) what.pop_back();
        for (char& c : what)
            if (c == '\n') c = ' ';
        throw ImportError("cannot read " + fileName + ": " + readProblem(what, pbf));
    }
    return extract;
}

}  // namespace

Extract readExtract(const std::string& fileName, const ReadOptions& options) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        throw ImportError("cannot open " + fileName + ": " +
                          (std::filesystem::exists(fileName, ec) ? "not a file" : "no such file"));
    const osmium::io::File file{fileName};
    // Format and compression are taken from the file name, not the content, so a gzip extract
    // (.osm.gz) is refused here although its format is XML.
    if ((file.format() != osmium::io::file_format::xml && file.format() != osmium::io::file_format::pbf) ||
        (file.compression() != osmium::io::file_compression::none &&
         file.compression() != osmium::io::file_compression::bzip2))
        throw ImportError(fileName + ": not an extract by its name (.osm, .osm.bz2 or .osm.pbf)");
    return readFile(file, fileName, options);
}

Extract readExtractFromMemory(std::string_view bytes, bool pbf, const std::string& name, const ReadOptions& options) {
    // XML in memory does not pass through an XmlFeed, so its coordinates are checked up front,
    // before either pass.
    if (!pbf)
        if (const std::string bad = checkCoordinates(bytes); !bad.empty())
            throw ImportError("cannot read " + name + ": " + bad);
    return readFile(osmium::io::File{bytes.data(), bytes.size(), pbf ? "pbf" : "osm"}, name, options);
}

}  // namespace osmimport
