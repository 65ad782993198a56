// The map's records as the street, route and address files hold them.
// Each record's fields are listed once, in file order, by its `fields`
// function; that one list reads a record from its byte image, writes the
// image and gives the image's size, so a field added to the list reaches
// all three. Integers are little-endian; a text field is its N bytes as
// held (NUL-terminated, the rest as it was).
#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "mapdata/le_bytes.h"
#include "mapdata/map_data.h"

namespace tolvane {

// R is the record type T, or T read-only (when writing an image).
template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

// The field lists. `io` is a FieldReader, a FieldWriter or a FieldSizer.
template <class Io, RecordOf<StreetSegment> R>
constexpr void fields(Io& io, R& s) {
    io.i16(s.x1);
    io.i16(s.x2);
    io.i16(s.y1);
    io.i16(s.y2);
    io.i16(s.nameIndex);
    io.u16(s.flags);
}

template <class Io, RecordOf<StreetName> R>
constexpr void fields(Io& io, R& name) {
    io.text(name);
}

template <class Io, RecordOf<AddressRecord> R>
constexpr void fields(Io& io, R& r) {
    io.i32(r.addressA);
    io.text(r.directionA);
    io.i32(r.addressB);
    io.text(r.directionB);
    io.text(r.zip);
}

template <class Io, RecordOf<RouteNode> R>
constexpr void fields(Io& io, R& node) {
    io.i16(node.x);
    io.i16(node.y);
    io.i16(node.segment);
    io.text(node.stop_name);
}

// The map parameters as the street file's parameter block writes them: a
// line of numbers, the doubles as decimals and the two kept values as
// integers (see street_file.cpp for the line's reader and writer).
template <class Io, RecordOf<MapParameters> R>
constexpr void fields(Io& io, R& p) {
    io.f64(p.milesPer1000);
    io.i16(p.keptValue1);
    io.i16(p.keptValue2);
    io.f64(p.costPerMile);
    io.f64(p.milesPerGallon);
    io.f64(p.speedType0);
    io.f64(p.speedType1);
    io.f64(p.speedOther);
}

// Reads the fields one after the other from a byte image.
class FieldReader {
public:
    explicit FieldReader(const uint8_t* image) : at_(image) {}
    void i16(int16_t& v) { v = le::getI16(take(2)); }
    void u16(uint16_t& v) { v = le::getU16(take(2)); }
    void i32(int32_t& v) { v = le::getI32(take(4)); }
    template <std::size_t N>
    void text(FixedText<N>& t) {
        le::getText(take(N), t);
    }

private:
    const uint8_t* take(std::size_t n) {
        const uint8_t* field = at_;
        at_ += n;
        return field;
    }
    const uint8_t* at_;
};

// Writes the fields one after the other into a byte image.
class FieldWriter {
public:
    explicit FieldWriter(uint8_t* image) : at_(image) {}
    void i16(int16_t v) { le::putI16(take(2), v); }
    void u16(uint16_t v) { le::putU16(take(2), v); }
    void i32(int32_t v) { le::putI32(take(4), v); }
    template <std::size_t N>
    void text(const FixedText<N>& t) {
        le::putText(take(N), t);
    }

private:
    uint8_t* take(std::size_t n) {
        uint8_t* field = at_;
        at_ += n;
        return field;
    }
    uint8_t* at_;
};

// Adds up the fields' sizes.
struct FieldSizer {
    std::size_t size = 0;
    constexpr void i16(int16_t) { size += 2; }
    constexpr void u16(uint16_t) { size += 2; }
    constexpr void i32(int32_t) { size += 4; }
    template <std::size_t N>
    constexpr void text(const FixedText<N>&) {
        size += N;
    }
};

// The size of a record's image, from its field list.
template <class R>
inline constexpr std::size_t kImageSize = [] {
    FieldSizer sizer;
    R record{};
    fields(sizer, std::as_const(record));
    return sizer.size;
}();

static_assert(kImageSize<StreetSegment> == 12);
static_assert(kImageSize<StreetName> == 30);
static_assert(kImageSize<AddressRecord> == 20);
static_assert(kImageSize<RouteNode> == 36);

// The record at `image`, and the record written there (kImageSize<R> bytes).
template <class R>
R getRecord(const uint8_t* image) {
    R record{};
    FieldReader reader(image);
    fields(reader, record);
    return record;
}
template <class R>
void putRecord(uint8_t* image, const R& record) {
    FieldWriter writer(image);
    fields(writer, record);
}

}  // namespace tolvane
