// A quick picture of the town for looking at it while it is made: streets,
// borders and places drawn into a PNG for a window of the world.
#pragma once
#include <filesystem>

#include "town.h"

namespace demodata {

struct PreviewWindow {
    int x1 = 0, y1 = 0, x2 = 32000, y2 = 32000;
};

// A window that makes a picture: X1 < X2, Y1 < Y2, at most 16 times as
// tall as it is wide.
bool previewWindowUsable(const PreviewWindow& window);

// False also for a window that is not usable.
[[nodiscard]] bool writeTownPreview(const Town& town, const PreviewWindow& window, int widthPixels,
                                    const std::filesystem::path& file);

}  // namespace demodata
