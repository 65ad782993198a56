/*
 * Asks the user for a colour or for the look of the place tokens, by way of popup lists and menu
 * lines. chooseColour turns the key of a list item into an index into the screen's colour table
 * and returns the entry found there. choosePlaceToken asks for shape, size and colour in that
 * order and writes each answer into the settings at once, so a later ESC does not undo earlier
 * answers.
 */
#include "ui/choosers.h"

#include "program.h"
#include "ui/menu_line.h"
#include "ui/popup_list.h"

namespace tolvane {

namespace {

// The value of a hexadecimal digit key, or -1.
int hexDigit(KeyCode key) {
    // Digits map to 0 to 9 and letters of either case to 10 to 15: 'c' becomes 'C', which gives 2
    // + 10 = 12.
    if (key >= '0' && key <= '9') return key - '0';
    const KeyCode upper = upperKey(key);
    if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
    return -1;
}

KeyCode askMenu(Program& program, const char* line) {
    setMenuLine(program.menu, line);
    drawMenuLine(program);
    return menuAnswer(program);
}

}  // namespace

int chooseColour(Program& program, int current) {
    const Screen& screen = program.screen;
    if (!screen.ega()) return 1;
    const KeyCode answer = popupList(program, false, {" --- Color Select ---"},
                                     {"1. blue", "2. green", "3. cyan", "4. red", "5. dark blue", "6. brown",
                                      "7. white", "8. highlight color", "9. light blue", "A. light green",
                                      "B. light cyan", "C. pink", "D. gray", "E. yellow", "F. bright white", "ESC"});
    restoreListArea(program);
    const int n = hexDigit(answer);
    // hexDigit gives -1 for ESC, which lands here. `current` is a table entry like the value
    // returned below, not the number of a list item.
    if (n < 1) return current;  // ESC (the list has no other answers)
    // The table's entry 0 is white, which the list calls 7.
    return screen.colourTable[n == 7 ? 0 : n];
}

bool choosePlaceToken(Program& program) {
    Settings& settings = program.settings;
    const KeyCode shape = askMenu(program, "Token Select: |Box |Triangle |Inverted triangle |+ plus |ESC ");
    switch (upperKey(shape)) {
        case Key::Esc: return false;
        case '+': settings.placeTokenShape = kTokenPlus; break;
        case 'B':
            settings.placeTokenShape = yesNoQuestion(program, "Do you want a solid box? ") ? kTokenSolidBox : kTokenBox;
            break;
        case 'T':
            settings.placeTokenShape =
                yesNoQuestion(program, "Do you want a solid triangle? ") ? kTokenSolidTriangle : kTokenTriangle;
            break;
        case 'I':
            settings.placeTokenShape = yesNoQuestion(program, "Do you want a solid inverted triangle? ")
                                           ? kTokenSolidInvertedTriangle
                                           : kTokenInvertedTriangle;
            break;
        // A key that matches no item leaves the shape alone and still goes on to the size
        // question.
        default: break;  // the shape stays
    }
    const KeyCode size = askMenu(program, "Token Size: |1 small |2 medium |3 large |4 extra large |ESC ");
    if (size == Key::Esc) return false;
    // The digit is the stored size: '3' - '0' is 3. Other keys keep the old size and go on to the
    // colour.
    if (size >= '1' && size <= '4') settings.placeTokenSize = size - '0';
    // ESC in the colour list hands the old colour back, so it is stored unchanged and the chooser
    // still reports true.
    settings.placeTokenColour = chooseColour(program, settings.placeTokenColour);
    return true;
}

}  // namespace tolvane
