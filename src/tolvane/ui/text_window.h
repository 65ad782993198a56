// The text window: rows 1 to 23 of the text grid above the status line,
// where reports, help pages, file names and file messages are written.
// Every line written is first copied to the printer and the file-send file
// when those settings are on.
#pragma once
#include <string>
#include <string_view>

#include "mapdata/line_writer.h"

namespace tolvane {

struct Program;

struct TextWindowState {
    int currentRow = 1;  // 1..24, shared by both writers
    // Where File send appends the lines (start-up deletes it).
    std::string fileSendFile = "tolvane.txt";
};

inline constexpr int kTabWidth = 8;
inline constexpr size_t kPageLineWidth = 78;

// Clears the graphics screen; writing starts again on row 1.
void startTextPage(Program& program);
// Clears the graphics screen and draws the frame around the map area;
// writing starts on row 3.
void startFramedTextPage(Program& program);
// Tabs expanded to the next multiple of 8 columns, the result cut at 79.
std::string expandTabs(std::string_view text);
// For pages of text: shown in pieces of at most 78 characters from column
// 0, each on the next row; when the page is full, a strike-any-key wait
// and a fresh page from row 1.
void writePageLine(Program& program, std::string_view text);
// For running messages: written from column 1 on the next row; once row
// 21 is used, rows 1 to 22 scroll up for every line and it goes to row 21.
void writeLine(Program& program, std::string_view text);

// The text window as the line writer of the file readers and writers.
class TextWindowWriter : public LineWriter {
public:
    explicit TextWindowWriter(Program& program) : program_(program) {}
    void writeLine(std::string_view text) override;

private:
    Program& program_;
};

}  // namespace tolvane
