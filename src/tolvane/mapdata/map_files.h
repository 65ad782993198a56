// The files behind the map in memory: the street, place and route files in
// use, the temporary files on TempDrive, and whether the streets or the
// places changed since they were last read or written.
#pragma once
#include <string>

namespace tolvane {

inline constexpr const char* kPlaceWorkFileName = "tv000.tmp";
inline constexpr const char* kAddressFileName = "tv001.tmp";

struct MapFiles {
    // Files in use; "" = none.
    std::string StreetFileName;
    std::string PlaceFileName;
    std::string RouteFileName;
    // The street file whose read failed part-way and left the empty street
    // map; "" otherwise. That file is the user's map: the empty one in
    // memory must never be written over it.
    std::string streetReadFailedFrom;

    // Temporary files: TempDrive ("A:", "" = default drive) followed by the
    // fixed names. The Temp command changes all three together.
    std::string TempDrive;
    std::string placeWorkFile = kPlaceWorkFileName;
    std::string addressFile = kAddressFileName;

    // Set by every change to the segments, names or address records (the
    // places), cleared by reading or writing the file and by clearing.
    bool StreetsModified = false;
    bool PlacesModified = false;
};

}  // namespace tolvane
