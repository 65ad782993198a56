/*
 * Turns UTF-8 text into plain ASCII and reads house numbers and zip codes out of tag values.
 * toAscii walks the text with nextCodePoint, replaces each code point by what plainOf picks, and
 * squeezes spaces as it appends. zipText builds on toAscii, while parseHouseNumber works on the
 * raw bytes. Malformed UTF-8 is no error: it comes out as question marks.
 */
#include "osm_text.h"

#include <array>
#include <cctype>

namespace osmimport {
namespace {

// U+00C0..U+00FF without their accents.
constexpr std::array<const char*, 64> kLatin1 = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   //
    "D", "N", "O", "O", "O", "O", "O",  "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",  //
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   //
    "d", "n", "o", "o", "o", "o", "o",  "/", "o", "u", "u", "u", "u", "y", "th", "y"};
// U+0100..U+017F (Latin Extended-A), one letter each.
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// plainOf uses the code point less 0x100 as the index, so a letter dropped from or added to the
// table would shift those after it.
static_assert(kLatinExtendedA.size() == 128);

std::string plainOf(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
    if (c < 0x20 || c == 0x7F || c == 0xA0 || (c >= 0x2000 && c <= 0x200B)) return " ";
    if (c >= 0xC0 && c <= 0xFF) return kLatin1[c - 0xC0];
    if (c >= 0x100 && c <= 0x17F) return std::string(1, kLatinExtendedA[c - 0x100]);
    switch (c) {
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x2032:
        case 0xB4: return "'";
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x2033: return "\"";
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015: return "-";
        case 0x2026: return "...";
        case 0xB7: return ".";
        default: return "?";
    }
}

// The next code point of UTF-8 text; a byte that does not start a valid
// sequence counts as one unknown character.
char32_t nextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. 0 marks a byte that
    // cannot start a sequence.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // Keeps the lead's payload bits. For "é", bytes C3 A9, that is 3, and 3 << 6 | 0x29 gives
    // 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Steps over the lead alone, so the byte that broke the sequence is read again as a
            // possible start.
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return c;
}

}  // namespace

std::string toAscii(std::string_view utf8) {
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        for (char c : plainOf(nextCodePoint(utf8, at))) {
            if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::optional<HouseNumber> parseHouseNumber(std::string_view text) {
    size_t at = 0;
    const auto skipSpaces = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    skipSpaces();
    HouseNumber h;
    for (const char* direction : {"NE", "NW", "SE", "SW", "N", "S", "E", "W"}) {
        const std::string_view d = direction;
        // A direction needs a space or digit after it. "East 5" therefore keeps its E and fails
        // the digit test below.
        if (text.substr(at, d.size()) == d && at + d.size() < text.size() &&
            (text[at + d.size()] == ' ' || std::isdigit(static_cast<unsigned char>(text[at + d.size()])))) {
            h.direction = d;
            at += d.size();
            break;
        }
    }
    skipSpaces();
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
    int64_t number = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        number = number * 10 + (text[at++] - '0');
        // Tested after each digit, so a long run of digits cannot overflow the number.
        if (number > 99999999) return std::nullopt;
    }
    h.number = static_cast<int32_t>(number);
    return h;
}

std::string zipText(std::string_view postcode) {
    std::string zip;
    // toAscii has already turned tabs and no-break spaces into plain spaces, so one comparison is
    // enough.
    for (char c : toAscii(postcode))
        if (c != ' ') zip += c;
    return zip;
}

}  // namespace osmimport
