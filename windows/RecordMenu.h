// The one Copy / Save / Print / PDF block of a window whose content leaves it as a record.
//
// The owner gives `outgoing::Record record() const` and `bool hasRecord() const`; the rows go
// into its table of actions like any other, so their keys act window-wide and beep while
// there is no record.
#pragma once

#include "windows/Actions.h"
#include "windows/RecordOutput.h"

#include <vector>

namespace recordmenu {

// The help's words for each item, UTF-8; nullptr for an item the help does not describe.
struct Help {
    const char* copy = nullptr;
    const char* save = nullptr;
    const char* print = nullptr;
    const char* pdf = nullptr;
};

template <class Owner> std::vector<ActionRow<Owner>> rows(Help help = {}) {
    using texts::Text;
    bool (*const has)(const Owner&) = [](const Owner& owner) { return owner.hasRecord(); };
    return {
        {"copyRecord",
         Text::Copy,
         {"Ctrl+C"},
         0,
         has,
         [](Owner& owner) { outgoing::copy(owner.record()); },
         help.copy,
         nullptr,
         false},
        {"saveRecord",
         Text::Save,
         {"Ctrl+S"},
         0,
         has,
         [](Owner& owner) { outgoing::save(owner.record()); },
         help.save,
         nullptr,
         false},
        {"printRecord",
         Text::Print,
         {"Ctrl+P"},
         0,
         has,
         [](Owner& owner) { outgoing::print(owner.record()); },
         help.print,
         nullptr,
         false},
        {"exportRecordPdf",
         Text::ExportPdf,
         {},
         -1,
         has,
         [](Owner& owner) { outgoing::exportPdf(owner.record()); },
         help.pdf,
         nullptr,
         false},
    };
}

// The whole block as a menu shows it.
inline const std::vector<const char*> kItems = {"copyRecord", "-", "saveRecord", "printRecord",
                                                "exportRecordPdf"};

// The rows with those of the block appended.
template <class Owner>
std::vector<ActionRow<Owner>> with(std::vector<ActionRow<Owner>> own,
                                   const std::vector<ActionRow<Owner>>& block) {
    own.insert(own.end(), block.begin(), block.end());
    return own;
}

} // namespace recordmenu
