// What the place text editor keeps for the whole run.
#pragma once

namespace tolvane {

// Insert or overwrite, as the user last left it (overwrite at start-up).
struct TextEditorState {
    bool insertMode = false;
};

}  // namespace tolvane
