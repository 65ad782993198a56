// Byte images of the map's records as the street, route and address files
// hold them. Each layout lists its field offsets; the image size follows
// from the last field.
#pragma once
#include <cstddef>
#include <cstdint>

#include "mapdata/le_bytes.h"
#include "mapdata/map_data.h"

namespace tolvane {

namespace segment_image {
// Both x values come before both y values, in the order of the StreetSegment members, so the ends
// are interleaved: end A is at offsets 0 and 4, end B at 2 and 6.
inline constexpr std::size_t x1 = 0, x2 = 2, y1 = 4, y2 = 6, nameIndex = 8, flags = 10;
inline constexpr std::size_t size = flags + 2;
}  // namespace segment_image
// The asserts in this header pin the sizes existing files depend on. Changing the length of a text
// field in map_data.h then stops the build instead of silently shifting every later record.
static_assert(segment_image::size == 12);

namespace name_image {
// A name record is nothing but its text field, so its size follows the type directly.
inline constexpr std::size_t size = StreetName::kSize;
}
static_assert(name_image::size == 30);

namespace place_image {
// The fields are packed without padding: the single byte notDrawn at 10 puts the four-byte
// textOffset at the odd offset 11, and name follows at 15. A compiler would normally align
// textOffset in the struct, so a Place cannot be copied to its image as a whole.
inline constexpr std::size_t x = 0, y = 2, type = 4, notDrawn = 10, textOffset = 11, name = 15;
inline constexpr std::size_t size = name + decltype(Place::name)::kSize;
}  // namespace place_image
// The offsets are written by hand, so this checks that type ends where notDrawn begins: 4 + 6 =
// 10.
static_assert(place_image::type + decltype(Place::type)::kSize == place_image::notDrawn);
static_assert(place_image::size == 45);

namespace address_image {
// The three-byte directions push addressB to the odd offset 7, so this image also differs from the
// usual layout in memory.
inline constexpr std::size_t addressA = 0, directionA = 4, addressB = 7, directionB = 11, zip = 14;
inline constexpr std::size_t size = zip + decltype(AddressRecord::zip)::kSize;
}  // namespace address_image
// Checks the hand-written offsets behind the two directions: 4 + 3 = 7 here and 11 + 3 = 14 below.
static_assert(address_image::directionA + decltype(AddressRecord::directionA)::kSize == address_image::addressB);
static_assert(address_image::directionB + decltype(AddressRecord::directionB)::kSize == address_image::zip);
static_assert(address_image::size == 20);

namespace route_node_image {
// Three two-byte numbers and then the stop name: 6 + 30 = 36 bytes for each slot.
inline constexpr std::size_t x = 0, y = 2, segment = 4, stop_name = 6;
inline constexpr std::size_t size = stop_name + decltype(RouteNode::stop_name)::kSize;
}  // namespace route_node_image
static_assert(route_node_image::size == 36);

// The caller provides at least segment_image::size bytes at p. The flags word is stored whole,
// including the work marks, so nothing is masked out here.
inline void putStreetSegment(uint8_t* p, const StreetSegment& s) {
    le::putI16(p + segment_image::x1, s.x1);
    le::putI16(p + segment_image::x2, s.x2);
    le::putI16(p + segment_image::y1, s.y1);
    le::putI16(p + segment_image::y2, s.y2);
    le::putI16(p + segment_image::nameIndex, s.nameIndex);
    le::putU16(p + segment_image::flags, s.flags);
}
// Must mirror putStreetSegment field by field. The values are taken as they stand, so nameIndex
// may lie outside the names in use; streetNameOf copes with that.
inline StreetSegment getStreetSegment(const uint8_t* p) {
    StreetSegment s;
    s.x1 = le::getI16(p + segment_image::x1);
    s.x2 = le::getI16(p + segment_image::x2);
    s.y1 = le::getI16(p + segment_image::y1);
    s.y2 = le::getI16(p + segment_image::y2);
    s.nameIndex = le::getI16(p + segment_image::nameIndex);
    s.flags = le::getU16(p + segment_image::flags);
    return s;
}

inline void putStreetName(uint8_t* p, const StreetName& name) { le::putText(p, name); }
inline StreetName getStreetName(const uint8_t* p) {
    StreetName name;
    le::getText(p, name);
    return name;
}

// Writes textOffset as it is, and the number has meaning only together with the place file it was
// taken from.
inline void putPlace(uint8_t* p, const Place& place) {
    le::putI16(p + place_image::x, place.x);
    le::putI16(p + place_image::y, place.y);
    le::putText(p + place_image::type, place.type);
    p[place_image::notDrawn] = place.notDrawn;
    le::putI32(p + place_image::textOffset, place.textOffset);
    le::putText(p + place_image::name, place.name);
}
inline Place getPlace(const uint8_t* p) {
    Place place;
    place.x = le::getI16(p + place_image::x);
    place.y = le::getI16(p + place_image::y);
    le::getText(p + place_image::type, place.type);
    place.notDrawn = p[place_image::notDrawn];
    place.textOffset = le::getI32(p + place_image::textOffset);
    le::getText(p + place_image::name, place.name);
    return place;
}

// Needs address_image::size bytes at p; the put and get functions share the offsets above, so a
// layout change is made in one place.
inline void putAddressRecord(uint8_t* p, const AddressRecord& r) {
    le::putI32(p + address_image::addressA, r.addressA);
    le::putText(p + address_image::directionA, r.directionA);
    le::putI32(p + address_image::addressB, r.addressB);
    le::putText(p + address_image::directionB, r.directionB);
    le::putText(p + address_image::zip, r.zip);
}
inline AddressRecord getAddressRecord(const uint8_t* p) {
    AddressRecord r;
    r.addressA = le::getI32(p + address_image::addressA);
    le::getText(p + address_image::directionA, r.directionA);
    r.addressB = le::getI32(p + address_image::addressB);
    le::getText(p + address_image::directionB, r.directionB);
    le::getText(p + address_image::zip, r.zip);
    return r;
}

// The segment number is stored unchecked, with -1 for a leg that runs along no segment.
inline void putRouteNode(uint8_t* p, const RouteNode& node) {
    le::putI16(p + route_node_image::x, node.x);
    le::putI16(p + route_node_image::y, node.y);
    le::putI16(p + route_node_image::segment, node.segment);
    le::putText(p + route_node_image::stop_name, node.stop_name);
}
inline RouteNode getRouteNode(const uint8_t* p) {
    RouteNode node;
    node.x = le::getI16(p + route_node_image::x);
    node.y = le::getI16(p + route_node_image::y);
    node.segment = le::getI16(p + route_node_image::segment);
    le::getText(p + route_node_image::stop_name, node.stop_name);
    return node;
}

}  // namespace tolvane
