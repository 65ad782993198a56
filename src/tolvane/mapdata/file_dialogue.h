// What the place and route file routines say to the user and ask: lines in
// the text window (LineWriter), the status line, a key wait, a yes/no
// question and a typed text. The program answers through its menus and text
// window; tests and tools use ScriptedDialogue.
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mapdata/line_writer.h"

namespace tolvane {

struct FileDialogue : LineWriter {
    // Blanks the status line.
    virtual void clearStatusLine() = 0;
    // Writes the text on the status line from column 0 in attribute 7,
    // without clearing it first (progress counts).
    virtual void statusText(std::string_view text) = 0;
    // Waits for a key: takes the next input event (the script advances and
    // its key is used up), unlike the timed strike-any-key wait.
    virtual void waitForKey() = 0;
    // A yes/no question on the status line; true for Yes.
    virtual bool yesNo(std::string_view question) = 0;
    // Clears the text window; writing starts again at its top.
    virtual void clearTextArea() = 0;
    // Reads a text of at most maxLength characters at the text cursor
    // (empty when cancelled).
    virtual std::string enterText(int maxLength) = 0;
    // Asks for a directory pattern (Ask directory pattern); empty when none.
    virtual std::string askDirectoryPattern() = 0;
};

// Keeps everything said and answers from prepared lists: yes/no answers
// (No when the list is empty), typed texts and directory patterns (empty
// when the list is empty).
struct ScriptedDialogue : FileDialogue {
    std::vector<std::string> lines;      // text-window lines
    std::vector<std::string> status;     // status-line texts
    std::vector<std::string> questions;  // yes/no questions asked
    int keyWaits = 0;
    std::deque<bool> answers;
    std::deque<std::string> texts;
    std::deque<std::string> patterns;

    void writeLine(std::string_view line) override { lines.emplace_back(line); }
    void clearStatusLine() override {}
    void statusText(std::string_view text) override { status.emplace_back(text); }
    void waitForKey() override { ++keyWaits; }
    bool yesNo(std::string_view question) override {
        questions.emplace_back(question);
        return take(answers, false);
    }
    void clearTextArea() override {}
    std::string enterText(int maxLength) override {
        return take(texts, std::string()).substr(0, static_cast<size_t>(maxLength));
    }
    std::string askDirectoryPattern() override { return take(patterns, std::string()); }

private:
    template <typename T>
    static T take(std::deque<T>& queue, T otherwise) {
        if (queue.empty()) return otherwise;
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};

}  // namespace tolvane
