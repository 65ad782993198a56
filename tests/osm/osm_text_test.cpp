// Texts from an extract as the map's fields hold them: ASCII names and
// house numbers with their directions.
#include "osm/osm_text.h"

#include <gtest/gtest.h>

namespace osmimport {
namespace {

TEST(OsmText, NamesBecomePlainAscii) {
    const std::pair<const char*, const char*> cases[] = {
        {"Caf\xC3\xA9 Cr\xC3\xA8me", "Cafe Creme"},
        {"Stra\xC3\x9F"
         "e",
         "Strasse"},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "Lodz"},
        {"\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x93 dash", "\"Quoted\" - dash"},
        {"\xE6\x9D\xB1\xE4\xBA\xAC Station", "?? Station"},
        {"bad \xFF byte, cut \xC3", "bad ? byte, cut ?"},
        {"  two \t\n spaces  ", "two spaces"},
    };
    for (const auto& [utf8, ascii] : cases) EXPECT_EQ(toAscii(utf8), ascii) << ascii;
}

TEST(OsmText, HouseNumbersTheirLeadingNumberAndDirection) {
    struct Case {
        const char* text;
        bool number;
        int32_t value;
        const char* direction;
    };
    // After an optional direction the leading digits count: "22b" gives 22 and "12-14" gives 12.
    // Nine digits, or a word such as "Nord", give no result at all.
    const Case cases[] = {
        {"12", true, 12, ""},       {"22b", true, 22, ""},       {"12-14", true, 12, ""},  {"N 123", true, 123, "N"},
        {"W1500", true, 1500, "W"}, {"SE 7", true, 7, "SE"},     {"Nord 5", false, 0, ""}, {"abc", false, 0, ""},
        {"", false, 0, ""},         {"123456789", false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto h = parseHouseNumber(c.text);
        ASSERT_EQ(h.has_value(), c.number) << c.text;
        // A row without a number ends here, as there is no result to read its value and direction
        // from.
        if (!h) continue;
        EXPECT_EQ(h->number, c.value) << c.text;
        EXPECT_EQ(h->direction, c.direction) << c.text;
    }
}

}  // namespace
}  // namespace osmimport
