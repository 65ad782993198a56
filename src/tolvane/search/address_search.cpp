/*
 * Reads a street number and a direction from text and finds the point of such an address on a
 * street segment, by interpolating between the numbers at the segment's two ends.
 */
#include "search/address_search.h"

#include <cctype>
#include <cstdlib>

#include "mapdata/int_math.h"

namespace tolvane {

std::optional<int32_t> parseStreetNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int64_t value = 0;
    const size_t digits = i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping as soon as the limit is passed keeps the 64-bit value from overflowing on a
        // long run of digits.
        if (value > INT32_MAX) return std::nullopt;
    }
    if (i == digits) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string normaliseDirection(std::string_view text) {
    std::string kept;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            kept += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return kept.empty() ? "." : kept;
}

std::optional<WorldPoint> addressLocation(const StreetSegment& s, const AddressRecord& record, int32_t number,
                                          std::string_view direction) {
    const bool onA = direction == record.directionA.view(), onB = direction == record.directionB.view();
    if (!onA && !onB) return std::nullopt;
    // 64 bits: the stored numbers may be anything a 32-bit field holds.
    const int64_t a = record.addressA;
    int64_t b = record.addressB, w = number;
    // Ends with different directions are laid on one axis through zero, with B's side negative.
    // From 100 W at A to 100 E at B, number 50 E becomes -50 and t is (-50 - 100) / (-100 - 100) =
    // 0.75.
    if (record.directionA.view() != record.directionB.view()) {
        b = -std::llabs(b);
        if (onB) w = -w;
    }
    // Equal ends are refused because b - a is the divisor below; the range test keeps t between 0
    // and 1.
    if (a == b || w < std::min(a, b) || w > std::max(a, b)) return std::nullopt;
    const double t = static_cast<double>(w - a) / static_cast<double>(b - a);
    const double x = s.x1 + t * (static_cast<double>(s.x2) - s.x1) - 0.5;
    const double y = s.y1 + t * (static_cast<double>(s.y2) - s.y1) - 0.5;
    return WorldPoint{trunc16(x), trunc16(y)};
}

}  // namespace tolvane
