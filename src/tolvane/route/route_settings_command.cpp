#include "route/route_settings_command.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "mapdata/format_text.h"
#include "program.h"
#include "ui/menu_line.h"
#include "ui/status_line.h"
#include "ui/text_entry.h"

namespace tolvane {

namespace {

constexpr int kEntryLength = 6;
constexpr double kSlowestSpeed = 1.0;

// The prompt, then at most six characters; a number read from them
// replaces the value, anything else keeps it. "nan" and "inf" read as
// numbers but are none that costs and times can be made of.
void askValue(Program& program, const char* prompt, double& value) {
    statusMessage(program, prompt);
    const std::string text = textEntry(program, kEntryLength);
    double entered = 0;
    if (!text.empty() && std::sscanf(text.c_str(), "%lf", &entered) == 1 && std::isfinite(entered)) value = entered;
}

void askSpeed(Program& program, const char* prompt, double& speed) {
    askValue(program, prompt, speed);
    if (speed < kSlowestSpeed) speed = kSlowestSpeed;
}

}  // namespace

void route_settings_menu(Program& program) {
    MapParameters& p = program.map.parameters;
    for (;;) {
        setMenuLine(program.menu,
                    formatText("Set: |Cost: $%-.2lf/mi |Mileage: %-.1lf mi/gal |Speed: %-.0lf, %-.0lf, %-.0lf |ESC ",
                               p.costPerMile, p.milesPerGallon, p.speedType0, p.speedType1, p.speedOther));
        drawMenuLine(program);
        switch (upperKey(menuAnswer(program))) {
            case 'C': askValue(program, "Enter new Travel Cost/mile or ESC to cancel: ", p.costPerMile); break;
            case 'M': askValue(program, "Enter new mileage or ESC to cancel: ", p.milesPerGallon); break;
            case 'S':
                askSpeed(program, "Enter new ave speed for type 0 (Highways) or ESC: ", p.speedType0);
                askSpeed(program, "Enter new ave speed for type 1 (minor streets) or ESC: ", p.speedType1);
                askSpeed(program, "Enter new ave speed for type 2 (all other) or ESC: ", p.speedOther);
                break;
            case Key::Esc: return;
            default: break;
        }
    }
}

}  // namespace tolvane
