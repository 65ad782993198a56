// The file routines' dialogue held through the program's own screen: the
// text window, the status line, the timed waits, the yes/no question and
// text entry.
#pragma once
#include "mapdata/file_dialogue.h"

namespace tolvane {

struct Program;

class ProgramDialogue : public FileDialogue {
public:
    explicit ProgramDialogue(Program& program) : program_(program) {}
    void writeLine(std::string_view line) override;
    void clearStatusLine() override;
    void statusText(std::string_view text) override;
    void waitForKey() override;
    bool yesNo(std::string_view question) override;
    void clearTextArea() override;
    std::string enterText(int maxLength) override;
    std::string askDirectoryPattern() override;
    // How many waits for a key the routines have made so far.
    int keyWaits() const { return keyWaits_; }

private:
    Program& program_;
    int keyWaits_ = 0;
};

}  // namespace tolvane
