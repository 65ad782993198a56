// Reading many records of the address file through one handle, for the
// searches that visit every segment: the file is opened once and closed
// when the reader goes.
#pragma once
#include <string>

#include "mapdata/map_data.h"

namespace tolvane {

class AddressFileReader {
public:
    AddressFileReader(pc::Dos& dos, const std::string& addressFile);
    ~AddressFileReader();
    AddressFileReader(const AddressFileReader&) = delete;
    AddressFileReader& operator=(const AddressFileReader&) = delete;

    // False when there is no address file to read.
    bool isOpen() const { return handle_ >= 0; }

    enum class Result {
        Record,   // record i read
        Missing,  // the file ends before record i: the default record
        Failed,   // the file could not be read: the default record
    };
    // Record i into `record`, its texts normalised as loadAddressRecord does.
    [[nodiscard]] Result read(int i, AddressRecord& record);

private:
    pc::Dos& dos_;
    int handle_ = -1;
};

}  // namespace tolvane
