// The two line lists behind the controls: list-box items and memo lines.
#include "platform/Strings.h"

#include "platform/Errors.h"
#include "platform/Peers.h"
#include "platform/TrainingText.h"

#include <QSignalBlocker>

#include <algorithm>

// --- list-box items -------------------------------------------------------------------------

const std::string& TListBoxStrings::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return m_items[static_cast<std::size_t>(index)];
}

void TListBoxStrings::Put(int index, const std::string& text) {
    if (index < 0 || index > Count())
        throw EListError(index);
    const QSignalBlocker programChange(m_peer.list);
    if (index == Count()) {
        m_items.push_back(text);
        m_peer.list->addItem(toQString(text));
    } else {
        m_items[static_cast<std::size_t>(index)] = text;
        m_peer.list->item(index)->setText(toQString(text));
    }
}

void TListBoxStrings::Clear() {
    const QSignalBlocker programChange(m_peer.list);
    m_items.clear();
    m_peer.list->clear();
}

void TListBoxStrings::Assign(const std::vector<std::string>& items) {
    BeginUpdate();
    Clear();
    for (const std::string& item : items)
        Add(item);
    EndUpdate();
}

void TListBoxStrings::BeginUpdate() {
    if (m_peer.updateDepth++ == 0)
        m_peer.list->setUpdatesEnabled(false);
}

void TListBoxStrings::EndUpdate() {
    if (m_peer.updateDepth > 0 && --m_peer.updateDepth == 0)
        m_peer.list->setUpdatesEnabled(true);
}

// --- memo lines ------------------------------------------------------------------------------

MemoPeer::MemoPeer(QPlainTextEdit* w) : ControlPeer(w), edit(w) {
    QObject::connect(edit->document(), &QTextDocument::contentsChanged, edit, [this] { linesStale = true; });
}

const std::vector<std::string>& TMemoStrings::lines() const {
    if (m_peer.linesStale) {
        m_peer.lines.clear();
        const QString text = m_peer.edit->toPlainText();
        if (!text.isEmpty()) {
            for (const QString& line : text.split(QChar('\n')))
                m_peer.lines.push_back(fromQString(line));
            // Like the memo of the original platform: a last empty line is no line.
            if (m_peer.lines.back().empty())
                m_peer.lines.pop_back();
        }
        m_peer.linesStale = false;
    }
    return m_peer.lines;
}

int TMemoStrings::Count() const {
    return static_cast<int>(lines().size());
}

const std::string& TMemoStrings::operator[](int index) const {
    static const std::string kNoLine;
    const std::vector<std::string>& all = lines();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : kNoLine;
}

std::string TMemoStrings::Text() const {
    std::string text;
    for (const std::string& line : lines())
        text += line + "\r\n";
    return text;
}

void TMemoStrings::SetText(const std::string& text) {
    std::string withoutCr = textfile::normaliseLineBreaks(text);
    withoutCr.erase(std::remove(withoutCr.begin(), withoutCr.end(), '\r'), withoutCr.end());
    m_peer.edit->setPlainText(toQString(withoutCr));
}

void TMemoStrings::Assign(const std::vector<std::string>& newLines) {
    std::string joined;
    for (std::size_t i = 0; i < newLines.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += newLines[i];
    }
    m_peer.edit->setPlainText(toQString(joined));
}

void TMemoStrings::Add(const std::string& line) {
    std::vector<std::string> all = lines();
    all.push_back(line);
    Assign(all);
}

void TMemoStrings::Clear() {
    m_peer.edit->clear();
}

void TMemoStrings::LoadFromFile(const std::string& fileName) {
    const textfile::ReadResult file = textfile::readRegularFile(cp1251::toUtf8(fileName));
    if (file.status == textfile::ReadStatus::CannotOpen)
        throw EFOpenError(fileName);
    if (file.status == textfile::ReadStatus::TooLarge)
        throw EInvalidOperation(kMemoCapacityMessage);
    const QString text = QString::fromUtf8(textfile::displayText(file.bytes));
    // An unchanged text leaves the memo alone, with its caret and scroll position.
    if (text == m_peer.edit->toPlainText())
        return;
    m_peer.edit->setPlainText(text);
}
