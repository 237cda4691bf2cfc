// The two line lists behind the controls: list-box items and memo lines.
#include "platform/Strings.h"

#include "platform/BoundedFile.h"
#include "platform/Errors.h"
#include "platform/Peers.h"
#include "text/Cp1251.h"

#include <utility>

// --- list-box items -------------------------------------------------------------------------

const std::string& TListBoxStrings::operator[](int index) const {
    // Tested while still signed: a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= Count())
        throw EListError(index);
    return m_items[static_cast<std::size_t>(index)];
}

void TListBoxStrings::Put(int index, const std::string& text) {
    // Count() itself passes, as the place to append: with three items, 3 appends and 4 raises.
    if (index < 0 || index > Count())
        throw EListError(index);
    // Both branches change the list and the widget alike, so an index means the same item in each.
    if (index == Count()) {
        m_items.push_back(text);
        m_peer.appendItem(text);
    } else {
        m_items[static_cast<std::size_t>(index)] = text;
        m_peer.setItem(index, text);
    }
}

void TListBoxStrings::Clear() {
    m_items.clear();
    m_peer.clearItems();
}

// Within a caller's own update the depth goes from 1 to 2 and back to 1, so the widget stays held
// until the caller ends it.
void TListBoxStrings::Assign(const std::vector<std::string>& items) {
    BeginUpdate();
    Clear();
    for (const std::string& item : items)
        Add(item);
    EndUpdate();
}

void TListBoxStrings::BeginUpdate() {
    // The old depth is tested, so just the outermost call reaches the widget.
    if (m_updateDepth++ == 0)
        m_peer.setUpdatesEnabled(false);
}

void TListBoxStrings::EndUpdate() {
    // An EndUpdate without its BeginUpdate does nothing: the depth is tested before it is lowered
    // and so never falls below zero.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        m_peer.setUpdatesEnabled(true);
}

// --- memo lines ------------------------------------------------------------------------------

namespace {
// operator[] returns a reference, so the empty line must outlive the call.
const std::string kNoLine;
} // namespace

int TMemoStrings::Count() const {
    return static_cast<int>(m_peer.lines().size());
}

// The readers call this for every line they pass.
const std::string& TMemoStrings::operator[](int index) const {
    const std::vector<std::string>& all = m_peer.lines();
    // A negative index gives the empty line too, where the list box would raise.
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)]
                                                              : kNoLine;
}

const std::vector<std::string>& TMemoStrings::AllLines() const {
    return m_peer.lines();
}

void TMemoStrings::Assign(std::vector<std::string> lines) {
    m_peer.setLines(std::move(lines));
}

std::string TMemoStrings::ShownTextUtf8() const {
    return m_peer.shownTextUtf8();
}

void TMemoStrings::Clear() {
    m_peer.clear();
}

// The name comes in Windows-1251 and is converted for the reader; the error carries it as given.
// Both status tests come before the peer is called, so a file that fails them leaves the memo's
// text alone.
void TMemoStrings::LoadFromFile(const std::string& fileName) {
    const textfile::ReadResult file = textfile::readBoundedFile(cp1251::toUtf8(fileName));
    if (file.status == textfile::ReadStatus::CannotOpen || file.status == textfile::ReadStatus::Missing)
        throw EFOpenError(fileName);
    if (file.status == textfile::ReadStatus::TooLarge)
        throw EInvalidOperation(kMemoCapacityMessage);
    // The peer may still refuse the text once it is read, which is reported like a file too large.
    if (!m_peer.showFileText(textfile::memoText(file.bytes)))
        throw EInvalidOperation(kMemoCapacityMessage);
}
