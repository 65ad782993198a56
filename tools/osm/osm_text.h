// Texts from an extract as the map's fields hold them: plain ASCII (the
// map's fonts have no other letters), house numbers and zip codes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace osmimport {

// UTF-8 text as printable ASCII: accented Latin letters lose their accents
// ("Café" is "Cafe", "ß" is "ss"), typographic quotes and dashes become
// plain ones, anything else a "?"; control characters and runs of white
// space become one space, and the ends are trimmed.
std::string toAscii(std::string_view utf8);

// A house number: the leading whole number ("12a" and "12-14" are 12),
// after an optional compass direction written before it ("N 123", "W1500").
struct HouseNumber {
    int32_t number = 0;
    std::string direction;  // "" for none, else "N", "NE", ... "W"
};
std::optional<HouseNumber> parseHouseNumber(std::string_view text);

// A zip code with its white space removed, in ASCII; "" when none is left.
std::string zipText(std::string_view postcode);

}  // namespace osmimport
