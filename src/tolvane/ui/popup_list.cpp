/*
 * Measures, frames and paints a centred list, then loops on input events until an item is chosen
 * or ESC is pressed. The keys worked out by itemKey serve both typed answers and, through
 * MenuState, mouse clicks. MenuState also keeps the selection and the frame's rectangle from one
 * call to the next, so restoreListArea must run before another list overwrites that rectangle.
 */
#include "ui/popup_list.h"

#include <algorithm>

#include "display/primitives.h"
#include "display/video_layer.h"
#include "input/input_events.h"
#include "program.h"
#include "ui/menu_line.h"
#include "ui/status_line.h"

namespace tolvane {

// Leading spaces are skipped and an ordinary first character is put in upper case, because
// popupList compares it with the upper-case form of the typed key. "Compass [ON] " gives 'C'; an
// item of spaces alone gives Key::None.
KeyCode itemKey(std::string_view item) {
    const size_t first = item.find_first_not_of(' ');
    item = first == std::string_view::npos ? std::string_view() : item.substr(first);
    if (item.starts_with("ESC")) return Key::Esc;
    if (item.starts_with("INS")) return Key::Ins;
    if (item.starts_with("DEL")) return Key::Del;
    if (item.starts_with("F1")) return Key::F1;
    return item.empty() ? Key::None : upperKey(static_cast<KeyCode>(item.front()));
}

void padText(std::string& text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
}

namespace {

// The colours of a list: on CGA titles and items in colour 1 and the
// selected item highlighted.
struct ListColours {
    int title, item, selected;
};

// On EGA two table colours are packed into one attribute, the first times 16: 5 and 15 would give
// 95.
ListColours listColours(const Screen& screen) {
    const auto& c = screen.colourTable;
    if (!screen.ega()) return {1, 1, kHighlight};
    return {c[5] * 16 + c[15], c[5] * 16 + c[14], c[8] * 16 + c[4]};
}

}  // namespace

KeyCode popupList(Program& program, bool keepSelection, const std::vector<std::string>& titles,
                  const std::vector<std::string>& items) {
    Screen& screen = program.screen;
    MenuState& menu = program.menu;
    const int t = static_cast<int>(titles.size());
    const int n = static_cast<int>(items.size());

    // The widest title or item sets the width of every row; writeRow pads to it, so a repainted
    // row covers its old text completely.
    size_t width = 0;
    for (const auto& line : titles) width = std::max(width, line.size());
    for (const auto& line : items) width = std::max(width, line.size());
    const int w = static_cast<int>(width);
    std::vector<KeyCode> keys;
    for (const auto& item : items) keys.push_back(itemKey(item));

    // One title and ten items, 24 wide, give left = 54 / 2 + 1 = 28 and top = 10 / 2 + 1 = 6. The
    // title is then on row 6, the blank row is 7, the items fill rows 8 to 17, and the frame's
    // lower corner is taken from row 18.
    const int left = (78 - w) / 2 + 1;
    const int top = (21 - t - n) / 2 + 1;
    set_text_cursor(screen, top, left);
    clearStatusLine(program);
    const PixelPos topLeft = text_cell_to_pixel(screen, top, left);
    const PixelPos bottomRight = text_cell_to_pixel(screen, top + t + n + 1, left + w);
    const int x1 = topLeft.x - 2, y1 = topLeft.y - 2, x2 = bottomRight.x + 1, y2 = bottomRight.y + 1;
    draw_double_frame(screen, x1, y1, x2, y2, screen.colourTable[14]);
    // The stored rectangle reaches 2 pixels further sideways and 3 further up and down than the
    // frame's corners, so restoring it takes the border away too.
    menu.listX1 = x1 - 2;
    menu.listY1 = y1 - 3;
    menu.listX2 = x2 + 2;
    menu.listY2 = y2 + 3;

    const ListColours colours = listColours(screen);
    auto writeRow = [&](int row, std::string text, int attribute) {
        padText(text, width);
        set_text_cursor(screen, row, left);
        write_text_attr(screen, text, attribute);
    };
    for (int i = 0; i < t; ++i) writeRow(top + i, titles[i], colours.title);
    writeRow(top + t, "", screen.colourTable[0]);
    const int restRow = top + t + 1;

    if (!keepSelection) menu.popupSelection = 0;
    // A kept choice from a longer list falls back to the first item.
    if (menu.popupSelection < 0 || menu.popupSelection >= n) menu.popupSelection = 0;
    auto drawItem = [&](int i) {
        writeRow(restRow + i, items[i], i == menu.popupSelection ? colours.selected : colours.item);
    };
    for (int i = 0; i < n; ++i) drawItem(i);
    // The code below indexes keys and items by the selection, so it needs at least one item.
    if (n == 0) return Key::Esc;

    // The new index is stored before either row is painted, because drawItem picks the colour by
    // comparing with popupSelection. In the other order the old row would stay highlighted.
    auto select = [&](int i) {
        const int previous = menu.popupSelection;
        menu.popupSelection = i;
        drawItem(previous);
        drawItem(i);
    };
    // The items answer mouse clicks while the list waits.
    menu.popupCount = n;
    menu.popupFirstRow = restRow;
    menu.popupLeft = left;
    menu.popupWidth = w;
    menu.popupKeys = keys;
    // The destructor zeroes popupCount on every way out of the loop, so a new return needs no
    // clean-up of its own.
    struct ClicksEnd {
        MenuState& menu;
        ~ClicksEnd() { menu.popupCount = 0; }
    } clicksEnd{menu};
    for (;;) {
        const KeyCode key = nextInputEvent(program);
        set_text_cursor(screen, restRow, left);
        if (key == Key::Up || key == Key::Left || key == Key::PrevWord) {
            select(menu.popupSelection == 0 ? n - 1 : menu.popupSelection - 1);
        } else if (key == Key::Down || key == Key::Right || key == Key::NextWord) {
            select(menu.popupSelection == n - 1 ? 0 : menu.popupSelection + 1);
        } else if (key == Key::Enter) {
            return keys[menu.popupSelection];
        } else if (key == Key::Esc) {
            restoreListArea(program);
            return Key::Esc;
        } else {
            // Where two items share a key, the first one is found.
            const auto match = std::find(keys.begin(), keys.end(), upperKey(key));
            if (match != keys.end()) {
                select(static_cast<int>(match - keys.begin()));
                // The key keeps the case it was typed in, whereas Enter returns the stored
                // upper-case key. Callers therefore fold the answer with upperKey before they
                // compare it.
                return key;
            }
        }
    }
}

void restoreListArea(Program& program) {
    const MenuState& menu = program.menu;
    restore_map_rect(program.screen, menu.listX1, menu.listY1, menu.listX2, menu.listY2);
}

}  // namespace tolvane
