// What the windows that search share: their rows, and the words found marked in a text.
#include "windows/SearchParts.h"

#include "data/WordForms.h"

#include <algorithm>
#include <vector>

namespace searchparts {

// The row builders return the row by value, so a caller can go on chaining settings such as
// anchors or a tab position.
ControlRow fieldRow(const char* name, int left, int top, int width, int height, const char* placeholder,
                    const char* heading) {
    return ControlRow(name, ControlClass::Edit, left, top, width, height)
        .placeholder(placeholder)
        .heading(heading)
        .growsWide();
}

ControlRow foundRow(const char* name, int left, int top, int width, int height, const char* heading) {
    return ControlRow(name, ControlClass::ListBox, left, top, width, height)
        .heading(heading)
        .entryHeight(15)
        .colour(TColor::Window);
}

ControlRow readingRow(const char* name, int left, int top, int width, int height, const char* heading) {
    return ControlRow(name, ControlClass::Memo, left, top, width, height)
        .readOnlyText()
        .verticalScrollBar()
        .colour(TColor::Window)
        .heading(heading);
}

void markHits(TMemo& memo, std::string_view query) {
    std::vector<data::WordForm> words = data::wordForms(query);
    // Function words are dropped before the search: a query of "при" and one other word marks only
    // that other word.
    words.erase(std::remove_if(words.begin(), words.end(),
                               [](const data::WordForm& w) { return data::isFunctionWord(w.word); }),
                words.end());
    std::vector<TTextSpan> spans;
    // With no words left the spans stay empty, and SetHighlights still runs, so the marks of the
    // previous query go away.
    if (!words.empty()) {
        const TMemoStrings& lines = memo.Lines();
        // Hits are found line by line, so a span never crosses a line; its position counts from
        // the start of its own line.
        for (int line = 0; line < lines.Count(); ++line)
            for (const data::TextRange& hit : data::wordFormHits(lines[line], words))
                spans.push_back({line, static_cast<int>(hit.position), static_cast<int>(hit.length)});
    }
    memo.SetHighlights(spans);
}

} // namespace searchparts
