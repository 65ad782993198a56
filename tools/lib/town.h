// The demonstration town, Alder Falls: a deterministic generator of its
// streets, street names, address ranges, zip codes and places. The same seed
// always gives the same town.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

// Street types as the street file stores them.
inline constexpr int kHighway = 0;
inline constexpr int kSideStreet = 1;
inline constexpr int kDottedLine = 2;

struct TownSegment {
    int16_t xA = 0, yA = 0;  // end A
    int16_t xB = 0, yB = 0;  // end B
    int16_t nameIndex = 0;
    int type = kSideStreet;
    int letterClass = 0;  // 0 none, 1..10 the letters a..j
};

// The address record of one segment: numbers and directions at both ends
// ("." for none) and the zip code ("." for none).
struct TownAddress {
    int32_t numberA = 0;
    std::string directionA = ".";
    int32_t numberB = 0;
    std::string directionB = ".";
    std::string zip = ".";
};

struct TownPlace {
    int16_t x = 0, y = 0;
    std::string type;               // at most 5 characters
    std::string name;               // at most 29 characters
    std::vector<std::string> text;  // 2 to 6 lines
};

struct District {
    std::string name;
    std::string zip;
    double x = 0, y = 0;  // centre; a point belongs to the nearest centre
};

struct Town {
    std::string title;
    double milesPer1000 = 1.0;  // the map scale

    std::vector<std::string> names;  // the street name table
    std::vector<TownSegment> segments;
    std::vector<TownAddress> addresses;  // one per segment
    std::vector<TownPlace> places;
    std::vector<District> districts;
};

// Where house numbers count from: x = kBaseX divides E from W, y = kBaseY
// divides N from S (north is up, y grows southwards).
inline constexpr int kBaseX = 16000;
inline constexpr int kBaseY = 15000;

// The house number at a distance from its base line: a hundred numbers per
// 200-unit block, the first block straddling the base line.
int32_t houseNumberAt(double distance);

Town makeTown(uint64_t seed);

}  // namespace demodata
