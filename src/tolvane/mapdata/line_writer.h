// Where the file routines write their progress and error lines: the text
// window in the program, a collecting writer in tests.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct LineWriter {
    virtual ~LineWriter() = default;
    virtual void writeLine(std::string_view line) = 0;
};

// Keeps every line written, in order.
struct CollectingLineWriter : LineWriter {
    std::vector<std::string> lines;
    void writeLine(std::string_view line) override { lines.emplace_back(line); }
};

}  // namespace tolvane
