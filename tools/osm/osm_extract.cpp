#include "osm_extract.h"

#include <filesystem>
#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/index/map/flex_mem.hpp>
#include <osmium/io/any_input.hpp>
#include <osmium/visitor.hpp>
#include <system_error>
#include <unordered_set>

namespace osmimport {
namespace {

Tags tagsOf(const osmium::OSMObject& object) {
    Tags tags;
    for (const osmium::Tag& tag : object.tags()) tags.add(tag.key(), tag.value());
    return tags;
}

bool isAreaRelation(const osmium::Relation& relation) {
    const char* type = relation.tags()["type"];
    return type && (std::string_view(type) == "multipolygon" || std::string_view(type) == "boundary");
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
            if (member.type() != osmium::item_type::way) continue;
            r.ways.push_back({member.ref(), member.role()});
            memberWays.insert(member.ref());
        }
        extract.relations.push_back(std::move(r));
    }
};

// Second pass: tagged nodes, and ways with their node positions (the node
// location handler runs first and sets them).
struct ObjectCollector : osmium::handler::Handler {
    Extract& extract;
    const std::unordered_set<int64_t>& memberWays;
    ObjectCollector(Extract& e, const std::unordered_set<int64_t>& m) : extract(e), memberWays(m) {}

    void node(const osmium::Node& node) {
        ++extract.nodesRead;
        if (node.tags().empty() || !node.location().valid()) return;
        extract.nodes.push_back({node.id(), {node.location().lon(), node.location().lat()}, tagsOf(node)});
    }

    void way(const osmium::Way& way) {
        ++extract.waysRead;
        if (way.tags().empty() && !memberWays.count(way.id())) return;
        OsmWay w;
        w.id = way.id();
        w.tags = tagsOf(way);
        for (const osmium::NodeRef& ref : way.nodes()) {
            w.nodes.push_back(ref.ref());
            if (ref.location().valid())
                w.points.push_back({ref.location().lon(), ref.location().lat()});
            else if (!w.missingNode)
                w.missingNode = ref.ref();
        }
        if (w.missingNode) w.points.clear();
        extract.ways.push_back(std::move(w));
    }
};

}  // namespace

Extract readExtract(const std::string& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        throw ImportError("cannot open " + fileName + ": " +
                          (std::filesystem::exists(fileName, ec) ? "not a file" : "no such file"));
    Extract extract;
    try {
        const osmium::io::File file{fileName};
        if (file.format() == osmium::io::file_format::unknown)
            throw ImportError(fileName + ": not an extract by its name (.osm, .osm.bz2 or .osm.pbf)");
        std::unordered_set<int64_t> memberWays;
        {
            RelationCollector relations{extract, memberWays};
            osmium::io::Reader reader{file, osmium::osm_entity_bits::relation};
            osmium::apply(reader, relations);
            reader.close();
        }
        using Index = osmium::index::map::FlexMem<osmium::unsigned_object_id_type, osmium::Location>;
        Index positive, negative;
        osmium::handler::NodeLocationsForWays<Index, Index> locations{positive, negative};
        locations.ignore_errors();
        ObjectCollector objects{extract, memberWays};
        osmium::io::Reader reader{file, osmium::osm_entity_bits::node | osmium::osm_entity_bits::way};
        const osmium::Box box = reader.header().box();
        if (box.valid()) {
            extract.hasBounds = true;
            extract.bounds = {{box.bottom_left().lon(), box.bottom_left().lat()},
                              {box.top_right().lon(), box.top_right().lat()}};
        }
        osmium::apply(reader, locations, objects);
        reader.close();
    } catch (const ImportError&) {
        throw;
    } catch (const std::exception& e) {
        std::string what = e.what();
        while (!what.empty() && (what.back() == '\n' || what.back() == '.')) what.pop_back();
        for (char& c : what)
            if (c == '\n') c = ' ';
        throw ImportError("cannot read " + fileName + ": " + what);
    }
    return extract;
}

}  // namespace osmimport
