// Street addresses typed by the user and the address search, reached from
// the Streets menu and from Move.
#pragma once
#include <cstdint>
#include <string>

namespace tolvane {

struct Program;

// Asks for a house number and a direction. False when the number was left
// empty or is not a valid number (said on the status line); otherwise the
// number (its absolute value) and the direction in upper case without
// blanks, "." when none was given.
bool askStreetAddress(Program& program, int32_t& number, std::string& direction);

// Asks for an address and a street name and shows each segment of a
// matching street whose range holds the address, one at a time, at the
// interpolated point; the cursor stays on the last one shown.
void addressSearch(Program& program);

}  // namespace tolvane
