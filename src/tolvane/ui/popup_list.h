// Pop-up lists: a framed list of title lines and items in the middle of the
// screen, one item selected, chosen by the arrows and Enter or by an item's
// key (its first character other than a space, or ESC, INS, DEL, F1).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "input/key_codes.h"

namespace tolvane {

struct Program;

// The key of a list item.
KeyCode itemKey(std::string_view item);

// Shows the list and returns the selected item's key on Enter, the key as
// typed when it matches an item's key, or ESC (the list area restored).
// keepSelection keeps the previous list's selected item instead of the
// first. The list stays on the screen otherwise; restore it when done.
KeyCode popupList(Program& program, bool keepSelection, const std::vector<std::string>& titles,
                  const std::vector<std::string>& items);
// Puts back the map picture under the last pop-up list.
void restoreListArea(Program& program);
// Appends spaces until the text is at least `width` characters long.
void padText(std::string& text, size_t width);

}  // namespace tolvane
